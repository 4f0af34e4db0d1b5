// The program's worker: it runs the compiled program, whose message loop
// blocks here, and links it to the page (self.pageLink, used by its imports).
importScripts('shared_queue.js');

self.onmessage = (start) => {
  self.onmessage = null;
  const { events, bench, serial, lineDriver } = start.data;
  const eventQueue = new SharedQueue(events);
  const benchQueue = new SharedQueue(bench);
  const serialAnswer = new Int32Array(serial); // [answered, result]
  const pause = new Int32Array(new SharedArrayBuffer(4)); // never notified: a wait is a pause
  self.pageLink = {
    lineDriver,
    pending: null,
    idle: null, // what the line driver does while the program waits
    takeEvent(timeoutMs) {
      this.idle?.();
      return eventQueue.take(timeoutMs);
    },
    takeBenchRequest: () => benchQueue.take(0),
    pause: (milliseconds) => Atomics.wait(pause, 0, 0, milliseconds),
    // Web Serial lives on the page's main thread; the worker waits for each answer.
    serialCall(call, numbers, text) {
      Atomics.store(serialAnswer, 0, 0);
      postMessage({ op: 'serial', call, numbers, text });
      Atomics.wait(serialAnswer, 0, 0);
      return Atomics.load(serialAnswer, 1);
    },
  };
  importScripts('i2cbuscheck.js');
  createProgram({
    thisProgram: 'i2cbuscheck',
    print: (text) => postMessage({ op: 'stdout', text }),
    printErr: (text) => postMessage({ op: 'stderr', text }),
  });
};

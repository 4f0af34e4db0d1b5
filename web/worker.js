// The program's worker: it runs the compiled program, whose message loop
// blocks here, and links it to the page (self.pageLink, used by its imports).
importScripts('shared_queue.js', 'serial_link.js');

self.onmessage = (start) => {
  self.onmessage = null;
  const { events, bench, serial, lineDriver } = start.data;
  const eventQueue = new SharedQueue(events);
  const benchQueue = new SharedQueue(bench);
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
    serialCall: serialCaller(serial),
  };
  importScripts('i2cbuscheck.js');
  createProgram({
    thisProgram: 'i2cbuscheck',
    print: (text) => postMessage({ op: 'stdout', text }),
    printErr: (text) => postMessage({ op: 'stderr', text }),
  });
};

// The program's worker: it runs the compiled program, whose message loop
// blocks here, and links it to the page (self.pageLink, used by its imports).
// However the program fails (a script or its .wasm missing, a module that
// does not compile or start, an abort while it runs), the page hears it once.
let failed = false;
function fail(text) {
  if (failed) return;
  failed = true;
  postMessage({ op: 'failed', text: String(text) });
}
self.onerror = (message) => fail(message);
self.onunhandledrejection = (event) => fail(event.reason?.message ?? event.reason);

self.onmessage = (start) => {
  self.onmessage = null;
  try {
    importScripts('page_protocol.js', 'shared_queue.js', 'bench_requests.js', 'serial_link.js');
    const { events, bench, serial, pauses, lineDriver } = start.data;
    const eventQueue = new SharedQueue(events);
    const benchRequests = new BenchRequests(bench);
    const pause = new Int32Array(new SharedArrayBuffer(4)); // never notified: a wait is a pause
    const pausedMs = new Float64Array(pauses); // what the program asked to pause, in all; read by tests
    self.pageLink = {
      lineDriver,
      pending: null,
      idle: null, // what the line driver does while the program waits
      takeEvent(timeoutMs) {
        this.idle?.(timeoutMs);
        return eventQueue.take(timeoutMs);
      },
      benchRequests: [],
      takeBenchRequest() {
        if (!this.benchRequests.length) this.benchRequests = benchRequests.take();
        return this.benchRequests.shift() ?? null;
      },
      benchLookedAt: () => benchRequests.lookedAtWord(),
      // A wait may end a little early by this clock: it goes on to the end.
      pause(milliseconds) {
        pausedMs[0] += milliseconds;
        const end = performance.now() + milliseconds;
        for (let now = performance.now(); now < end; now = performance.now()) Atomics.wait(pause, 0, 0, end - now);
      },
      serialCall: serialCaller(serial),
    };
    importScripts('i2cbuscheck.js');
    createProgram({
      thisProgram: 'i2cbuscheck',
      print: (text) => postMessage({ op: 'stdout', text }),
      printErr: (text) => postMessage({ op: 'stderr', text }),
      onAbort: (what) => fail(what),
    }).catch((error) => fail(error?.message ?? error));
  } catch (error) {
    fail(error?.message ?? error);
  }
};

// Stands in for navigator.serial before the page's scripts run (a real
// requestPort() never settles in headless Chromium) and records every call
// in window.fakeSerialLog as the desktop tests spell line calls, with the
// program's pauses between them ("pause" for each millisecond it asked for).
//   dsr: what every DSR reading gives: a level (0: a device holds SDA low;
//     a level that never changes is a stuck DSR); a text of levels ("0110…")
//     that the readings give in turn, then 1; or an adapter model
//     { follows: 'DTR' or 'RTS', inverted, lagReadings }: DSR shows that
//     line, inverted or not, and after a change the first lagReadings
//     readings still give the level from before it (a status that arrives late).
//     The other input signals always read the opposite of DSR.
//   cancel: the chooser is cancelled
//   failAfter, failure: after this many line calls the next one fails, and
//     every one after it: 'lost' (the port is unplugged), 'stall' (the call
//     never settles), or a rejection with a value that is no Error
//     ('undefined', 'text', 'symbol', 'bare object')
//   unplugged: the names of granted ports that are no longer there
// Both ports have the same USB identity, as two adapters of one kind. The
// ports the chooser has granted outlive a reload, as the browser's grants do,
// and a port open in one tab cannot be opened in another.
export function installFakeSerial({ dsr = 0, cancel = false, failAfter = Infinity, failure = 'lost', unplugged = [] } = {}) {
  const log = [];
  window.fakeSerialLog = log;
  // The worker is waiting for this call's answer, so its pauses are all counted.
  let pausesLogged = 0;
  const logPauses = () => {
    const paused = Math.round(window.program?.pausedMs[0] ?? 0);
    for (; pausesLogged < paused; ++pausesLogged) log.push('pause');
  };
  window.fakeSerialLogPauses = logPauses;
  let readings = 0;
  let lineCalls = 0;
  const failures = {
    lost: () => Promise.reject(new DOMException('The device has been lost.', 'NetworkError')),
    stall: () => new Promise(() => {}),
    undefined: () => Promise.reject(undefined),
    text: () => Promise.reject('device stalled'),
    symbol: () => Promise.reject(Symbol('stalled')),
    'bare object': () => Promise.reject(Object.create(null)),
  };
  const failing = () => ++lineCalls > failAfter;

  const lines = { dtr: 1, rts: 1 }; // asserted on open, as the kernel does
  let shownDsr = null;
  let readingsSinceChange = 0;
  const readDsr = () => {
    if (typeof dsr === 'number') return dsr;
    if (typeof dsr === 'string') return Number(dsr[readings++] ?? 1);
    const level = dsr.follows === 'RTS' ? lines.rts : lines.dtr;
    const now = dsr.inverted ? 1 - level : level;
    if (shownDsr === null || readingsSinceChange++ >= (dsr.lagReadings ?? 0)) shownDsr = now;
    return shownDsr;
  };

  const stored = (key) => JSON.parse(localStorage.getItem(key) ?? '[]');
  const store = (key, names) => localStorage.setItem(key, JSON.stringify(names));
  const heldHere = new Set();
  const release = (name) => {
    heldHere.delete(name);
    store('fake-serial-open', stored('fake-serial-open').filter((other) => other !== name));
  };
  // The browser closes a tab's ports when the tab goes.
  window.addEventListener('pagehide', () => [...heldHere].forEach(release));

  class FakePort {
    constructor(name) {
      this.name = name;
    }
    getInfo() {
      return { usbVendorId: 0x0403, usbProductId: 0x6001 };
    }
    async open(options) {
      if (unplugged.includes(this.name)) throw new DOMException('The device has been lost.', 'NetworkError');
      if (heldHere.has(this.name)) throw new DOMException('The port is already open.', 'InvalidStateError');
      if (stored('fake-serial-open').includes(this.name)) {
        throw new DOMException('Failed to open serial port.', 'NetworkError');
      }
      store('fake-serial-open', [...stored('fake-serial-open'), this.name]);
      heldHere.add(this.name);
      log.push(`open ${this.name} ${options.baudRate},${options.parity},${options.dataBits},${options.stopBits}`);
    }
    async close() {
      release(this.name);
      log.push(`close ${this.name}`);
    }
    setSignals(signals) {
      logPauses();
      if (failing()) return failures[failure]();
      if ('dataTerminalReady' in signals) {
        lines.dtr = signals.dataTerminalReady ? 1 : 0;
        readingsSinceChange = 0;
        log.push(`DTR(${lines.dtr})`);
      }
      if ('requestToSend' in signals) {
        lines.rts = signals.requestToSend ? 1 : 0;
        readingsSinceChange = 0;
        log.push(`RTS(${lines.rts})`);
      }
      return Promise.resolve();
    }
    getSignals() {
      logPauses();
      if (failing()) return failures[failure]();
      const level = readDsr();
      log.push(`DSR()=${level}`);
      return Promise.resolve({ dataSetReady: !!level, clearToSend: !level, dataCarrierDetect: !level, ringIndicator: !level });
    }
  }
  const ports = ['port A', 'port B'].map((name) => new FakePort(name));
  const serial = {
    async requestPort() {
      log.push('requestPort');
      if (cancel) throw new DOMException('No port selected by the user.', 'NotFoundError');
      // The operator picks a port not granted yet, else the first one there.
      const there = ports.filter((port) => !unplugged.includes(port.name));
      const port = there.find((candidate) => !stored('fake-serial-granted').includes(candidate.name)) ?? there[0];
      if (!stored('fake-serial-granted').includes(port.name)) {
        store('fake-serial-granted', [...stored('fake-serial-granted'), port.name]);
      }
      return port;
    },
    async getPorts() {
      return stored('fake-serial-granted')
        .filter((name) => !unplugged.includes(name))
        .map((name) => ports.find((port) => port.name === name));
    },
  };
  Object.defineProperty(Navigator.prototype, 'serial', { get: () => serial, configurable: true });
}

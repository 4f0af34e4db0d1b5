// Stands in for navigator.serial before the page's scripts run (a real
// requestPort() never settles in headless Chromium) and records every call
// in window.fakeSerialLog as the desktop tests spell line calls, with the
// program's pauses between them ("pause" for each millisecond it asked for).
//   dsr: the DSR level every reading gives (0: a device holds SDA low), or
//        a text of levels ("0110…") that the readings give in turn, then 1;
//        the other input signals always read the opposite of DSR
//   cancel: the chooser is cancelled
//   lostAfter: the port is unplugged after this many line calls
// The ports the chooser has granted outlive a reload, as the browser's grants do.
export function installFakeSerial({ dsr = 0, cancel = false, lostAfter = Infinity } = {}) {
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
  const dsrLevel = () => (typeof dsr === 'string' ? Number(dsr[readings++] ?? 1) : dsr);
  let lineCalls = 0;
  const lost = () => ++lineCalls > lostAfter;
  const lostError = () => new DOMException('The device has been lost.', 'NetworkError');
  class FakePort {
    constructor(name) {
      this.name = name;
    }
    getInfo() {
      return { usbVendorId: 0x0403, usbProductId: 0x6001 };
    }
    async open(options) {
      log.push(`open ${this.name} ${options.baudRate},${options.parity},${options.dataBits},${options.stopBits}`);
    }
    async close() {
      log.push(`close ${this.name}`);
    }
    async setSignals(signals) {
      logPauses();
      if (lost()) throw lostError();
      if ('dataTerminalReady' in signals) log.push(`DTR(${signals.dataTerminalReady ? 1 : 0})`);
      if ('requestToSend' in signals) log.push(`RTS(${signals.requestToSend ? 1 : 0})`);
    }
    async getSignals() {
      logPauses();
      if (lost()) throw lostError();
      const level = dsrLevel();
      log.push(`DSR()=${level}`);
      return { dataSetReady: !!level, clearToSend: !level, dataCarrierDetect: !level, ringIndicator: !level };
    }
  }
  const ports = ['port A', 'port B'].map((name) => new FakePort(name));
  const granted = () => JSON.parse(localStorage.getItem('fake-serial-granted') ?? '[]');
  const serial = {
    async requestPort() {
      log.push('requestPort');
      if (cancel) throw new DOMException('No port selected by the user.', 'NotFoundError');
      const port = ports.find((candidate) => !granted().includes(candidate.name));
      localStorage.setItem('fake-serial-granted', JSON.stringify([...granted(), port.name]));
      return port;
    },
    async getPorts() {
      return granted().map((name) => ports.find((port) => port.name === name));
    },
  };
  Object.defineProperty(Navigator.prototype, 'serial', { get: () => serial, configurable: true });
}

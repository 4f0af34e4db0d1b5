// Stands in for navigator.serial before the page's scripts run (a real
// requestPort() never settles in headless Chromium) and records every call
// in window.fakeSerialLog as the desktop tests spell line calls.
//   dsr: the DSR level every reading gives (0: a device holds SDA low)
//   cancel: the chooser is cancelled
//   lostAfter: the port is unplugged after this many line calls
// The ports the chooser has granted outlive a reload, as the browser's grants do.
export function installFakeSerial({ dsr = 0, cancel = false, lostAfter = Infinity } = {}) {
  const log = [];
  window.fakeSerialLog = log;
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
      if (lost()) throw lostError();
      if ('dataTerminalReady' in signals) log.push(`DTR(${signals.dataTerminalReady ? 1 : 0})`);
      if ('requestToSend' in signals) log.push(`RTS(${signals.requestToSend ? 1 : 0})`);
    }
    async getSignals() {
      if (lost()) throw lostError();
      log.push(`DSR()=${dsr}`);
      return { dataSetReady: !!dsr, clearToSend: false, dataCarrierDetect: false, ringIndicator: false };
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

// The serial line driver's page side: every call of the program's driver
// becomes one Web Serial call, made here on the main thread in the program's
// order (the worker waits for each answer). A failure, or a call that does
// not settle within a bound, is reported once and the port is dropped: until
// the next open the outputs do nothing and DSR reads 1 (no device answers),
// as with the desktop's serial driver.
class SerialLines {
  constructor(serial, report) {
    this.serial = serial;
    this.report = report; // (one line for the operator) => void
    this.memory = new PortMemory(serial);
    this.ports = new Map(); // COM number -> the port chosen for it
    this.port = null;
    this.options = null; // the port's open() options
    this.name = '';
    this.calls = Promise.resolve();
  }

  static parity = ['none', 'even', 'odd'];
  // A stalled device or browser must not hold the program: a call longer
  // than this counts as a lost port.
  static boundMs = 1000;

  // Makes the worker's call after the ones before it and puts the result
  // into `answer` ([answered, result]), where the worker waits for it.
  answer({ call, numbers, text }, answer) {
    const give = (result) => {
      Atomics.store(answer, 1, result);
      Atomics.store(answer, 0, 1);
      Atomics.notify(answer, 0);
    };
    // An answer whatever happens: the worker waits for it.
    this.calls = this.calls
      .then(() => this.call(call, numbers, text))
      .then(give, () => give(call === 'dsr' ? 1 : 0));
  }

  async call(call, [a, b, c, d], text) {
    switch (call) {
      case 'open':
        return this.open(a, b, Math.floor(c / 10), c % 10, SerialLines.parity[d]);
      case 'invalid':
        await this.close();
        this.report(`port.dll: invalid mode text "${text}" (expected e.g. com1:9600,N,8,1)`);
        return 0;
      case 'dtr':
        return this.setSignals({ dataTerminalReady: !!a }, 'DTR');
      case 'rts':
        return this.setSignals({ requestToSend: !!a }, 'RTS');
      case 'dsr':
        return this.dsr();
    }
    return 0;
  }

  // A port that is open with these settings stays open: closing it would drop
  // DTR and RTS (see close()).
  async open(number, baudRate, dataBits, stopBits, parity) {
    const options = { baudRate, dataBits, stopBits, parity, flowControl: 'none' };
    if (this.port && this.name === `COM${number}` && JSON.stringify(options) === JSON.stringify(this.options)) {
      return 1;
    }
    await this.close();
    this.name = `COM${number}`;
    let port;
    try {
      port = await this.chosenPort(number);
    } catch (error) {
      return this.fail('no port chosen', error);
    }
    try {
      await SerialLines.bounded(port.open(options));
    } catch (error) {
      return this.fail('cannot open', error);
    }
    this.port = port;
    this.options = options;
    return 1;
  }

  // The open port's USB vendor and product, as the operator can look them up.
  usbIdentity() {
    const { usbVendorId, usbProductId } = this.port?.getInfo() ?? {};
    const hex = (id) => id.toString(16).padStart(4, '0');
    return usbVendorId === undefined ? null : `${hex(usbVendorId)}:${hex(usbProductId)}`;
  }

  async chosenPort(number) {
    if (!this.ports.has(number)) {
      const stale = () => this.report(`port.dll: COM${number}: a port of its kind came or went since it was chosen: choose it again`);
      const port = (await this.memory.recall(number, stale)) ?? (await this.serial.requestPort());
      await this.memory.remember(number, port);
      this.ports.set(number, port);
    }
    return this.ports.get(number);
  }

  async setSignals(signals, line) {
    if (!this.port) return 0;
    try {
      await SerialLines.bounded(this.port.setSignals(signals));
      return 1;
    } catch (error) {
      return this.fail(`cannot set ${line}`, error);
    }
  }

  async dsr() {
    if (!this.port) return 1;
    try {
      return (await SerialLines.bounded(this.port.getSignals())).dataSetReady ? 1 : 0;
    } catch (error) {
      await this.fail('cannot read DSR', error);
      return 1;
    }
  }

  // The program has ended: the port goes, after the calls already asked for,
  // so that another tab can open it.
  end() {
    this.calls = this.calls.then(() => this.close());
  }

  async fail(what, error) {
    this.report(`port.dll: ${this.name}: ${what}: ${SerialLines.reason(error)}`);
    await this.drop();
    return 0;
  }

  // Web Serial rejects with a DOMException; a browser or a wrapper may reject
  // with anything, which must still make a line for the operator.
  static reason(error) {
    if (typeof error === 'string') return error;
    if (typeof error?.message === 'string') return error.message;
    return 'no reason given';
  }

  static bounded(call) {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`no answer within ${SerialLines.boundMs / 1000} s`)), SerialLines.boundMs);
    });
    return Promise.race([call, late]).finally(() => clearTimeout(timer));
  }

  // Closing drops DTR and RTS at once (on Linux the kernel hangs up the line,
  // which Web Serial cannot switch off), and the data line falling while the
  // clock is high is a START: so the clock goes low first, then the data line,
  // and the close changes nothing.
  async close() {
    await this.setSignals({ requestToSend: false }, 'RTS');
    await this.setSignals({ dataTerminalReady: false }, 'DTR');
    await this.drop();
  }

  // Without touching the lines: after a failure, they do not answer.
  async drop() {
    const port = this.port;
    this.port = null;
    if (!port) return;
    try {
      await SerialLines.bounded(port.close());
    } catch {
      // A port that is gone or stalled is as closed as it gets.
    }
  }
}

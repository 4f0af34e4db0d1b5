// The serial line driver's page side: every call of the program's driver
// becomes one Web Serial call, made here on the main thread in the program's
// order (the worker waits for each answer). A failure is reported once, the
// port is closed, and until the next open the outputs do nothing and DSR
// reads 1 (no device answers), as with the desktop's serial driver.
class SerialLines {
  constructor(serial, report) {
    this.serial = serial;
    this.report = report; // (one line for the operator) => void
    this.ports = new Map(); // COM number -> the port chosen for it
    this.port = null;
    this.name = '';
  }

  static parity = ['none', 'even', 'odd'];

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

  async open(number, baudRate, dataBits, stopBits, parity) {
    await this.close();
    this.name = `COM${number}`;
    let port;
    try {
      port = await this.chosenPort(number);
    } catch (error) {
      return this.fail('no port chosen', error);
    }
    try {
      await port.open({ baudRate, dataBits, stopBits, parity, flowControl: 'none' });
    } catch (error) {
      return this.fail('cannot open', error);
    }
    this.port = port;
    return 1;
  }

  // A COM number keeps its port, across reloads too: the browser keeps the
  // permission (getPorts()), the page the port's USB identity and its place
  // among the granted ports of that identity.
  async chosenPort(number) {
    if (this.ports.has(number)) return this.ports.get(number);
    const key = `i2cbuscheck.com${number}`;
    const identity = (port) => JSON.stringify(port.getInfo());
    const sameKind = async (port) => (await this.serial.getPorts()).filter((other) => identity(other) === identity(port));
    const remembered = JSON.parse(localStorage.getItem(key) ?? 'null');
    let port = null;
    if (remembered) {
      const candidates = (await this.serial.getPorts()).filter((other) => identity(other) === remembered.identity);
      port = candidates[remembered.place] ?? null;
    }
    port ??= await this.serial.requestPort();
    const place = (await sameKind(port)).indexOf(port);
    if (place >= 0) localStorage.setItem(key, JSON.stringify({ identity: identity(port), place }));
    this.ports.set(number, port);
    return port;
  }

  async setSignals(signals, line) {
    if (!this.port) return 0;
    try {
      await this.port.setSignals(signals);
      return 1;
    } catch (error) {
      return this.fail(`cannot set ${line}`, error);
    }
  }

  async dsr() {
    if (!this.port) return 1;
    try {
      return (await this.port.getSignals()).dataSetReady ? 1 : 0;
    } catch (error) {
      await this.fail('cannot read DSR', error);
      return 1;
    }
  }

  async fail(what, error) {
    this.report(`port.dll: ${this.name}: ${what}: ${error?.message ?? error}`);
    await this.close();
    return 0;
  }

  async close() {
    const port = this.port;
    this.port = null;
    if (!port) return;
    try {
      await port.close();
    } catch {
      // A port that is gone is closed.
    }
  }
}

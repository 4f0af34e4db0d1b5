// The check of a Web Serial port's lines, beside the driver choice, before
// the program starts: the core's line check compiled into a worker of its
// own (line_check_worker.js), on the port that COM1 or COM2 stands for. It
// addresses no device and leaves the bus idle; the port stays open, and the
// program then uses it as it is.
class LineCheckView {
  // serialLines: () => the page's SerialLines; busy: (checking) => void
  constructor(host, serialLines, busy) {
    this.serialLines = serialLines;
    this.busy = busy;
    const { make } = LineCheckView;
    const row = make('p', 'line-check-row');
    const label = make('label', '', 'Check the lines of ');
    this.port = make('select');
    this.port.id = 'line-check-port';
    for (const number of [1, 2]) this.port.append(new Option(`COM${number}`, String(number), false, number === 2));
    label.append(this.port);
    this.button = make('button', '', 'Check the lines');
    this.button.type = 'button';
    this.button.id = 'line-check';
    this.button.addEventListener('click', () => this.run());
    row.append(label, ' ', this.button);
    this.result = make('div', 'line-check-result');
    this.result.setAttribute('role', 'status');
    host.append(row, this.result);
  }

  static make(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text) node.textContent = text;
    return node;
  }

  disable() {
    this.port.disabled = true;
    this.button.disabled = true;
  }

  run() {
    const serial = this.serialLines();
    const answer = new Int32Array(new SharedArrayBuffer(8));
    const worker = new Worker('line_check_worker.js');
    const finish = () => {
      worker.terminate();
      this.button.disabled = false;
      this.busy(false);
    };
    this.button.disabled = true;
    this.busy(true);
    delete this.result.dataset.verdict;
    this.result.replaceChildren(LineCheckView.make('p', '', 'Checking the lines …'));
    worker.onmessage = ({ data: message }) => {
      if (message.op === 'serial') serial.answer(message, answer);
      if (message.op === 'checked') {
        this.show(message, serial.usbIdentity());
        finish();
      }
    };
    worker.onerror = (error) => {
      this.result.replaceChildren(LineCheckView.make('p', 'notice', `The line check failed: ${error.message}`));
      finish();
    };
    worker.postMessage({ serial: answer.buffer, port: Number(this.port.value) });
  }

  show(result, usbIdentity) {
    const { make } = LineCheckView;
    this.result.dataset.verdict = result.verdict ?? '';
    const unchecked = {
      unopened: 'The port did not open, so its lines were not checked.',
      lost: 'The port was lost during the check, so there is no verdict.',
    };
    if (result.unchecked) {
      this.result.replaceChildren(make('p', 'notice', unchecked[result.unchecked]));
      return;
    }
    const ms = (value) => value.toFixed(2);
    const verdict = make('p', 'line-check-verdict');
    verdict.append(make('strong', '', result.verdict), `: ${result.causes}`);
    const right = Math.round(result.firstRight * result.dataChanges);
    const lag = `(lag: median ${ms(result.lagMedian)} ms, at most ${ms(result.lagMax)} ms)`;
    let carries;
    if (result.carries) {
      carries = "The lines can carry the bus at the window's pace: after every change of the data line the first " +
        'DSR reading was right.';
    } else if (result.verdict === 'follows') {
      carries = 'The lines cannot carry the bus at the window\'s pace: DSR follows the data line late, the first ' +
        `reading after a change was right ${right} times in ${result.dataChanges} ${lag}; acknowledges and read ` +
        'bits would be read from before the clock pulse.';
    } else {
      carries = 'The lines cannot carry the bus: DSR does not follow the data line.';
    }
    const times = make('table', 'line-check-times');
    const head = times.createTHead().insertRow();
    for (const text of ['call', 'median', '95th percentile', 'maximum']) head.append(make('th', '', text));
    const names = { dtr: 'DTR change', rts: 'RTS change', dsr: 'DSR reading' };
    for (const [call, name] of Object.entries(names)) {
      const row = times.insertRow();
      row.append(make('th', '', name));
      for (const figure of ['median', 'p95', 'max']) row.insertCell().textContent = `${ms(result.calls[call][figure])} ms`;
    }
    const cycles = make('p', '', `At these call times a write cycle takes about ${Math.round(result.writeCycleMs)} ms, ` +
      `a read cycle about ${Math.round(result.readCycleMs)} ms.`);
    const port = make('p', 'line-check-port', usbIdentity
      ? `The port: USB vendor:product ${usbIdentity}.`
      : 'The port: no USB identity (a native port, or the browser does not say).');
    this.result.replaceChildren(port, verdict, make('p', 'line-check-carries', carries), times, cycles);
  }
}

// The page: the operator picks the line driver, then the program starts in
// its worker and the page mirrors its window, shows its boxes, makes its Web
// Serial calls and hosts the bench of the simulated expander.
const page = {
  notices: document.getElementById('notices'),
  chooser: document.getElementById('chooser'),
  desk: document.getElementById('desk'),
  serial: null, // the page's SerialLines, made when first needed

  notice(text) {
    const line = document.createElement('p');
    line.className = 'notice';
    line.textContent = text;
    this.notices.append(line);
    console.error(text);
  },

  // One for the line check and the program, so the port the check opened stays open.
  serialLines() {
    this.serial ??= new SerialLines(navigator.serial, (text) => this.notice(text));
    return this.serial;
  },
};

function webSerialMissingText() {
  return 'This browser has no Web Serial, so the page cannot reach a serial port. Web Serial needs Chrome or Edge ' +
    'on a desktop computer and a page served over https or from this computer (http://127.0.0.1). ' +
    'The simulated expander works everywhere.';
}

function start(lineDriver) {
  if (!crossOriginIsolated) {
    page.notice('The page is not cross-origin isolated, so the program cannot run: serve it with the headers ' +
      '"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp".');
    return;
  }
  if (lineDriver === 'serial' && !('serial' in navigator)) {
    page.notice(webSerialMissingText());
    return;
  }
  page.chooser.hidden = true;
  const events = SharedQueue.create();
  const benchRequests = SharedQueue.create(1 << 12);
  const serialAnswer = new Int32Array(new SharedArrayBuffer(8));
  const send = (text) => events.push(text);
  const windowHost = document.createElement('div');
  windowHost.className = 'window-host';
  page.desk.append(windowHost);
  const form = new FormView(windowHost, send);
  const boxes = new MessageBoxes(windowHost, send);
  const bench = lineDriver === 'sim' ? new BenchView(page.desk, (text) => benchRequests.push(text)) : null;
  const serial = lineDriver === 'serial' ? page.serialLines() : null;

  const worker = new Worker('worker.js');
  worker.onmessage = ({ data: message }) => {
    switch (message.op) {
      case 'icon':
        form.setIcon(message.text);
        break;
      case 'boxcaption':
        boxes.setCaption(message.id, message.text);
        break;
      case 'box':
        boxes.show(message.id, message.text, !!message.a);
        break;
      case 'bench':
        bench?.show(message.text);
        break;
      case 'diagram':
        bench?.showDiagram(message.text);
        break;
      case 'serial':
        serial.answer(message, serialAnswer);
        break;
      case 'ended':
        serial?.end();
        windowHost.classList.add('ended');
        page.notice('The program has ended. Reload the page to start it again.');
        break;
      case 'stdout':
        console.log(message.text);
        break;
      case 'stderr':
        console.error(message.text);
        break;
      default:
        form.apply(message);
        if (message.op === 'visible' && message.a) {
          window.programShownAt = performance.now();
        }
    }
  };
  worker.onerror = (error) => page.notice(`The program failed: ${error.message}`);
  worker.postMessage({ events: events.buffer, bench: benchRequests.buffer, serial: serialAnswer.buffer, lineDriver });
  window.program = { form, boxes, bench, worker };
}

function offerChoice() {
  const serialOption = document.getElementById('driver-serial');
  const startButton = document.getElementById('start');
  const lineCheck = new LineCheckView(document.getElementById('line-check-host'), () => page.serialLines(),
    (checking) => (startButton.disabled = checking));
  // The check's worker waits for the page's answers in shared memory.
  if (!crossOriginIsolated) lineCheck.disable();
  if (!('serial' in navigator)) {
    serialOption.disabled = true;
    lineCheck.disable();
    document.getElementById('serial-missing').textContent = webSerialMissingText();
  }
  startButton.addEventListener('click', () => {
    start(document.querySelector('input[name=driver]:checked').value);
  });
  const asked = new URLSearchParams(location.search).get('driver');
  if (asked === 'sim' || asked === 'serial') start(asked);
}

offerChoice();

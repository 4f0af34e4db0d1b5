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
  const benchRequests = BenchRequests.create();
  const serialAnswer = new Int32Array(new SharedArrayBuffer(8));
  const pausedMs = new Float64Array(new SharedArrayBuffer(8)); // what the program paused in all
  const send = (kind, id, values) => events.push(pageMessages.event(kind, id, values));
  const windowHost = document.createElement('div');
  windowHost.className = 'window-host';
  page.desk.append(windowHost);
  const form = new FormView(windowHost, send);
  const boxes = new MessageBoxes(windowHost, send);
  const bench = lineDriver === 'sim' ? new BenchView(page.desk, benchRequests, send) : null;
  const serial = lineDriver === 'serial' ? page.serialLines() : null;

  const worker = new Worker('worker.js');
  // The program is over, ended or failed: its window takes nothing more.
  let over = false;
  const end = (text) => {
    if (over) return;
    over = true;
    serial?.end();
    windowHost.classList.add('ended');
    windowHost.setAttribute('inert', '');
    page.notice(text);
  };
  const fail = (reason) => end(`The program failed and has stopped: ${reason}. Reload the page to start it again.`);
  worker.onmessage = ({ data }) => {
    switch (data.op) {
      case 'serial':
        serial.answer(data, serialAnswer);
        return;
      case 'stdout':
        console.log(data.text);
        return;
      case 'stderr':
        console.error(data.text);
        return;
      case 'failed':
        fail(data.text);
        return;
    }
    const message = pageMessages.read(data);
    if (!message) {
      page.notice(`The page does not know the program's message "${data.op}"; the program may be of another version.`);
      return;
    }
    switch (message.op) {
      case 'icon':
        form.setIcon(message.picture);
        break;
      case 'boxcaption':
        boxes.setCaption(message.id, message.caption);
        break;
      case 'box':
        boxes.show(message.id, message.text, !!message.stopIcon);
        break;
      case 'bench':
        bench?.show(message.lines);
        break;
      case 'diagram':
        bench?.showDiagram(message.lines);
        break;
      case 'ended':
        end('The program has ended. Reload the page to start it again.');
        break;
      case 'rejected':
        page.notice(`The program refused the page's event "${message.event.slice(0, 80)}"`);
        break;
      default:
        form.apply(message);
        if (message.op === 'visible' && message.visible) {
          window.programShownAt = performance.now();
        }
    }
  };
  worker.onerror = (error) => {
    error.preventDefault();
    fail(error.message || 'its worker did not start');
  };
  worker.onmessageerror = () => fail('a message from it could not be read');
  worker.postMessage({
    events: events.buffer,
    bench: benchRequests.buffer,
    serial: serialAnswer.buffer,
    pauses: pausedMs.buffer,
    lineDriver,
  });
  window.program = { form, boxes, bench, worker, events, pausedMs };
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

// The program's message boxes: modal over its window (the bench beside it
// stays usable, as the desktop's bench is another program), the text shown as
// plain text, one OK button. Boxes opened while one is open stack on top.
class MessageBoxes {
  constructor(windowHost, send) {
    this.windowHost = windowHost; // the element that holds the program's window
    this.send = send;
    this.captions = new Map();
    this.open = [];
  }

  setCaption(box, caption) {
    this.captions.set(box, caption);
  }

  show(box, text, stopIcon) {
    const overlay = document.createElement('div');
    overlay.className = 'box-overlay';
    const dialog = document.createElement('div');
    dialog.className = 'box';
    dialog.setAttribute('role', 'alertdialog');
    dialog.dataset.box = box;
    const title = document.createElement('div');
    title.className = 'titlebar';
    const caption = document.createElement('span');
    caption.className = 'window-caption';
    caption.textContent = this.captions.get(box) ?? '';
    this.captions.delete(box);
    title.append(caption);
    const body = document.createElement('div');
    body.className = 'box-body';
    if (stopIcon) {
      const icon = document.createElement('span');
      icon.className = 'box-stop';
      icon.textContent = '✕';
      body.append(icon);
    }
    const message = document.createElement('p');
    message.className = 'box-text';
    message.textContent = text; // never markup: the text may hold what the operator typed
    body.append(message);
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'box-ok';
    ok.textContent = 'OK';
    ok.addEventListener('click', () => this.answer(box));
    ok.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.answer(box);
      if (event.key === 'Tab') event.preventDefault();
    });
    dialog.append(title, body, ok);
    overlay.append(dialog);
    // A click anywhere on the box or beside it leaves the focus on OK, so that
    // Enter and Escape still answer it.
    overlay.addEventListener('mousedown', (event) => {
      if (event.target !== ok) event.preventDefault();
    });
    this.windowHost.append(overlay);
    this.open.push({ box, overlay });
    this.windowHost.querySelector('.window')?.setAttribute('inert', '');
    for (const earlier of this.open.slice(0, -1)) earlier.overlay.setAttribute('inert', '');
    ok.focus();
  }

  answer(box) {
    const at = this.open.findIndex((entry) => entry.box === box);
    if (at < 0) return;
    const [entry] = this.open.splice(at, 1);
    entry.overlay.remove();
    const top = this.open.at(-1);
    if (top) {
      top.overlay.removeAttribute('inert');
      top.overlay.querySelector('.box-ok').focus();
    } else {
      this.windowHost.querySelector('.window')?.removeAttribute('inert');
    }
    this.send('box', box);
  }
}

// The program's window on the page: the elements that the program's worker
// creates and changes, placed in pixels as the form description gives them.
// What the operator does to them goes back to the program as events.
class FormView {
  constructor(host, send) {
    this.host = host; // where windows go
    this.send = send; // (event kind, element id, its values by name) => void
    this.elements = new Map(); // id -> { kind, node, input, ... }
  }

  // "S&chließen": the letter after "&" is the access key (Alt+C), shown underlined.
  static setCaption(node, caption, keyTarget) {
    node.textContent = '';
    const at = caption.search(/&[^&]/);
    const plain = (text) => text.replaceAll('&&', '&');
    if (keyTarget) keyTarget.accessKey = at < 0 ? '' : caption[at + 1].toLowerCase();
    if (at < 0) {
      node.append(plain(caption));
      return;
    }
    const key = document.createElement('u');
    key.textContent = caption[at + 1];
    node.append(plain(caption.slice(0, at)), key, plain(caption.slice(at + 2)));
  }

  // A message of the program's, its fields named by the protocol's table.
  apply(message) {
    const { op, id } = message;
    if (op === 'create') return this.create(id, message.kind, message.parent);
    const element = this.elements.get(id);
    if (!element) return;
    switch (op) {
      case 'name':
        element.node.dataset.name = message.name;
        break;
      case 'bounds':
        this.place(element, message.left, message.top, message.width, message.height);
        break;
      case 'text':
        this.setText(element, message.text);
        break;
      case 'enabled':
        element.enabled = !!message.enabled;
        if (element.input) element.input.disabled = !message.enabled;
        element.node.classList.toggle('disabled', !message.enabled);
        break;
      case 'checked':
        element.input.checked = !!message.checked;
        break;
      case 'readonly':
        element.input.readOnly = !!message.readOnly;
        break;
      case 'hint':
        element.node.title = message.hint;
        break;
      case 'font':
        if (message.family) element.fontTarget.style.fontFamily = message.family;
        if (message.pixelHeight) element.fontTarget.style.fontSize = `${message.pixelHeight}px`;
        if (message.bold >= 0) element.fontTarget.style.fontWeight = message.bold ? 'bold' : 'normal';
        break;
      case 'items':
        this.setItems(element, message.items.split('\n').slice(0, -1));
        break;
      case 'tab':
        if (element.input) element.input.tabIndex = message.position;
        break;
      case 'visible':
        element.node.hidden = !message.visible;
        break;
      case 'glyph': {
        const glyph = document.createElement('img');
        glyph.src = xpmToDataUrl(message.picture);
        glyph.className = 'glyph';
        element.input.prepend(glyph);
        break;
      }
      case 'remove':
        element.node.remove();
        this.elements.delete(id);
        break;
    }
  }

  create(id, kind, parentId) {
    const parent = this.elements.get(parentId);
    const element = { kind, id, enabled: true };
    const make = (tag, className) => {
      const node = document.createElement(tag);
      if (className) node.className = className;
      return node;
    };
    switch (kind) {
      case 'form': {
        element.node = make('div', 'window');
        element.node.hidden = true;
        const title = make('div', 'titlebar');
        element.icon = make('img', 'window-icon');
        if (this.iconUrl) element.icon.src = this.iconUrl;
        element.caption = make('span', 'window-caption');
        const close = make('button', 'window-close');
        close.type = 'button';
        close.title = 'Close';
        close.textContent = '×';
        close.tabIndex = -1;
        close.addEventListener('click', () => this.send('close', id));
        title.append(element.icon, element.caption, close);
        element.client = make('div', 'client');
        element.node.append(title, element.client);
        element.node.addEventListener('keydown', (event) => this.wrapTab(event));
        document.addEventListener('keydown', (event) => this.accessKey(event));
        element.fontTarget = element.client;
        this.host.append(element.node);
        this.window = element;
        break;
      }
      case 'button':
        element.node = element.input = make('button', 'control button');
        element.node.type = 'button';
        element.label = make('span');
        element.node.append(element.label);
        element.node.addEventListener('click', () => this.send('click', id));
        break;
      case 'checkbox':
      case 'radio': {
        element.node = make('label', `control ${kind}`);
        element.input = make('input');
        element.input.type = kind;
        element.input.tabIndex = -1;
        if (kind === 'radio') element.input.name = `group-${parentId}`;
        element.label = make('span');
        element.node.append(element.input, element.label);
        // The program checks it, from its own state when it takes the click:
        // the page's copy lags while a bus cycle runs.
        element.input.addEventListener('click', (event) => {
          event.preventDefault();
          this.send('click', id);
        });
        break;
      }
      case 'edit':
        element.node = element.input = make('input', 'control edit');
        element.node.type = 'text';
        element.node.spellcheck = false;
        element.node.addEventListener('input', () => this.send('text', id, { text: element.node.value }));
        break;
      case 'combo': {
        element.node = make('div', 'control combo');
        element.list = make('select');
        element.list.tabIndex = -1;
        element.input = make('input');
        element.input.type = 'text';
        element.input.spellcheck = false;
        element.node.append(element.list, element.input);
        element.input.addEventListener('input', () => this.send('text', id, { text: element.input.value }));
        const pick = (index) => {
          element.input.value = element.list.options[index].text;
          element.list.selectedIndex = -1; // so that picking the same item again is a change too
          element.picked = index;
          this.send('select', id, { index });
        };
        element.list.addEventListener('change', () => pick(element.list.selectedIndex));
        // The arrow keys step through the items, as in a desktop combo box.
        element.input.addEventListener('keydown', (event) => {
          const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
          const index = (element.picked ?? -1) + (step ?? 0);
          if (!step || index < 0 || index >= element.list.options.length) return;
          event.preventDefault();
          pick(index);
        });
        break;
      }
      case 'label':
        element.node = element.label = make('span', 'control label');
        break;
      case 'group': // the title above its frame, as Qt's Fusion style draws it
        element.node = make('div', 'control group');
        element.label = make('span', 'group-title');
        element.node.append(make('div', 'group-frame'), element.label);
        break;
      case 'statusbar':
        element.node = make('div', 'control statusbar');
        element.label = make('span', 'status-text');
        element.node.append(element.label, make('span', 'size-grip'));
        break;
      default: // the timer: nothing to see
        element.node = make('span');
        element.node.hidden = true;
    }
    element.fontTarget ??= element.node;
    element.node.dataset.id = id;
    if (parent && kind !== 'form') parent.client.append(element.node);
    this.elements.set(id, element);
  }

  // Alt and a caption's underlined letter clicks it, in any browser (each has
  // its own keys for accessKey, and some none).
  accessKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || this.window?.node.hasAttribute('inert')) return;
    const target = [...this.elements.values()].find(
      (element) => element.input?.accessKey && element.input.accessKey === event.key.toLowerCase() && element.enabled);
    if (!target) return;
    event.preventDefault();
    target.input.click();
  }

  // Tab goes round the window's controls, as in a desktop window, instead of
  // leaving for the rest of the page.
  wrapTab(event) {
    if (event.key !== 'Tab') return;
    const stops = [...this.elements.values()]
      .map((element) => element.input)
      .filter((input) => input && input.tabIndex > 0 && !input.disabled && (input.type !== 'radio' || input.checked))
      .sort((a, b) => a.tabIndex - b.tabIndex);
    const at = stops.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? stops.at(-1) : null) : at === stops.length - 1 ? stops[0] : null;
    if (!next) return;
    event.preventDefault();
    next.focus();
  }

  place(element, left, top, width, height) {
    if (element.kind === 'form') {
      element.client.style.width = `${width}px`;
      element.client.style.height = `${height}px`;
      return;
    }
    Object.assign(element.node.style, { left: `${left}px`, top: `${top}px` });
    // A label sizes itself to its caption.
    if (element.kind === 'label') return;
    Object.assign(element.node.style, { width: `${width}px`, height: `${height}px` });
  }

  setText(element, text) {
    switch (element.kind) {
      case 'form':
        element.caption.textContent = text;
        document.title = text;
        break;
      case 'edit':
        if (element.input.value !== text) element.input.value = text;
        break;
      case 'combo':
        if (element.input.value !== text) element.input.value = text;
        break;
      default:
        if (element.label) FormView.setCaption(element.label, text, element.input);
    }
  }

  setItems(element, items) {
    element.list.replaceChildren(...items.map((item, index) => new Option(item, String(index))));
    element.list.selectedIndex = -1;
  }

  // It comes before the window: the application object shows it on every window.
  setIcon(picture) {
    const url = xpmToDataUrl(picture);
    this.iconUrl = url;
    if (this.window) this.window.icon.src = url;
    let link = document.querySelector('link[rel=icon]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.append(link);
    }
    link.href = url;
  }
}

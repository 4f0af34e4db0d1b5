// The bench beside the window, for the simulated expander: each device's pins
// as lamps (lit while high), switches that pull a pin low from outside,
// devices added and removed, and the timing diagram of the last cycle.
// Requests go to the simulated bus, which takes the latest of each device at
// its next line call; the bus hears whether the bench can be seen at all.
class BenchView {
  constructor(host, requests, send) {
    this.requests = requests; // BenchRequests
    this.node = document.createElement('section');
    this.node.className = 'bench';
    const heading = document.createElement('h2');
    heading.textContent = 'Bench';
    this.rows = document.createElement('div');
    this.rows.className = 'bench-rows';
    const adding = document.createElement('div');
    adding.className = 'bench-add';
    this.free = document.createElement('select');
    this.free.className = 'bench-free';
    const add = document.createElement('button');
    add.type = 'button';
    add.textContent = 'Add device';
    add.className = 'bench-add-button';
    add.addEventListener('click', () => {
      if (this.free.value) this.requests.setPresence(Number(this.free.value), true);
    });
    adding.append(this.free, add);
    this.diagram = document.createElement('canvas');
    this.diagram.className = 'timing-diagram';
    this.diagram.width = 460;
    this.diagram.height = 124;
    this.node.append(heading, this.rows, adding, this.diagram);
    host.append(this.node);
    this.asked = new Map(); // address -> levels asked for and not yet shown
    this.outside = new Map(); // address -> levels the bus last showed
    // Coming into view wakes the program, which shows the bench afresh.
    let inView = false;
    const lookedAt = () => {
      const shown = inView && document.visibilityState === 'visible';
      this.requests.setLookedAt(shown);
      if (shown) send('looked', 0);
    };
    new IntersectionObserver(([entry]) => {
      inView = entry.isIntersecting;
      lookedAt();
    }).observe(this.node);
    document.addEventListener('visibilitychange', lookedAt);
  }

  // A line per expander address, a device or a free place (page_protocol.json's benchLines).
  show(text) {
    const lines = text
      .split('\n')
      .filter((line) => line)
      .map((line) => pageMessages.line(pageProtocol.benchLines, line));
    const devices = lines.filter((line) => line?.kind === 'device');
    const free = lines.filter((line) => line?.kind === 'free');
    // Rows are rebuilt only when devices come or go; otherwise their lamps
    // and switches change in place, which keeps the page's work per cycle small.
    const layout = devices.map((device) => device.address).join() + '|' + free.map((slot) => slot.address).join();
    if (layout !== this.layout) {
      this.layout = layout;
      this.rows.replaceChildren(...devices.map((device) => this.row(device)));
      const chosen = this.free.value;
      this.free.replaceChildren(...free.map((slot) => new Option(slot.name, slot.address)));
      if (free.some((slot) => String(slot.address) === chosen)) this.free.value = chosen;
    }
    devices.forEach((device, i) => this.update(this.rows.children[i], device));
  }

  // The last cycle as the bench model laid it out (page_sim_driver.cpp): the
  // protocol's diagram header (summary, duration, SCL and SDA over time), then
  // the bytes and bits decoded from them, a label line each.
  showDiagram(text) {
    const lines = text.split('\n');
    const header = Object.fromEntries(pageProtocol.diagramHeader.map((name, i) => [name, lines[i]]));
    const { summary, durationNs, scl, sda } = header;
    const steps = (line) => {
      const numbers = line.trim().split(' ').map(Number);
      const result = [];
      for (let i = 0; i + 1 < numbers.length; i += 2) result.push({ x: numbers[i], level: numbers[i + 1] === 1 });
      return result;
    };
    const labels = lines
      .slice(pageProtocol.diagramHeader.length)
      .map((line) => pageMessages.line(pageProtocol.diagramLines, line))
      .filter((label) => label)
      .map((label) => ({ ...label, bits: label.bits === 1, warning: label.warning === 1 }));
    this.diagram.dataset.summary = summary;
    this.diagram.dataset.durationMs = Number(durationNs) / 1e6;
    const context = this.diagram.getContext('2d');
    const { width, height } = this.diagram;
    const left = 36;
    const span = width - left - 8;
    const xAt = (x) => left + x * span;
    context.fillStyle = '#fafaf5';
    context.fillRect(0, 0, width, height);
    context.font = '11px "Liberation Sans", Arial, sans-serif';
    context.textBaseline = 'middle';
    const trace = (line, top, color) => {
      context.fillStyle = '#000';
      context.textAlign = 'left';
      context.fillText(line === scl ? 'SCL' : 'SDA', 4, top + 8);
      context.strokeStyle = color;
      context.lineWidth = 1.5;
      context.beginPath();
      let y = null;
      for (const step of steps(line)) {
        const next = top + (step.level ? 0 : 16);
        if (y === null) context.moveTo(xAt(step.x), next);
        else context.lineTo(xAt(step.x), y), context.lineTo(xAt(step.x), next);
        y = next;
      }
      if (y !== null) context.lineTo(xAt(1), y);
      context.stroke();
    };
    trace(scl, 8, '#1a5fb4');
    trace(sda, 36, '#c01c28');
    context.textAlign = 'center';
    for (const label of labels) {
      const top = label.bits ? 64 : 84;
      if (!label.bits) {
        context.fillStyle = label.warning ? '#ffc8be' : '#e1e8f5';
        context.fillRect(xAt(label.x0), top, xAt(label.x1) - xAt(label.x0), 18);
      }
      context.fillStyle = label.warning ? '#b41400' : '#000';
      context.fillText(label.text, (xAt(label.x0) + xAt(label.x1)) / 2, top + 9);
    }
    context.fillStyle = '#000';
    context.textAlign = 'left';
    context.fillText(summary, 4, height - 8);
  }

  row(device) {
    const row = document.createElement('div');
    row.className = 'bench-row';
    row.dataset.address = device.address;
    const name = document.createElement('span');
    name.className = 'bench-name';
    name.textContent = device.name;
    row.append(name);
    for (let bit = 7; bit >= 0; --bit) {
      const lamp = document.createElement('span');
      lamp.className = 'lamp';
      lamp.dataset.bit = bit;
      lamp.title = `P${bit} level`;
      row.append(lamp);
    }
    for (let bit = 7; bit >= 0; --bit) {
      const pull = document.createElement('button');
      pull.type = 'button';
      pull.className = 'pull';
      pull.dataset.bit = bit;
      pull.textContent = bit;
      pull.title = `Pull P${bit} low from outside`;
      pull.addEventListener('click', () => {
        const levels = (this.asked.get(device.address) ?? this.outside.get(device.address)) ^ (1 << bit);
        this.asked.set(device.address, levels);
        this.showSwitches(row, levels);
        this.requests.setOutside(device.address, levels);
      });
      row.append(pull);
    }
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'bench-remove';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => this.requests.setPresence(device.address, false));
    row.append(remove);
    return row;
  }

  update(row, device) {
    this.outside.set(device.address, device.outside);
    if (this.asked.get(device.address) === device.outside) this.asked.delete(device.address);
    for (const lamp of row.querySelectorAll('.lamp')) {
      const lit = ((device.pins >> lamp.dataset.bit) & 1) === 1;
      if (lamp.classList.contains('lit') !== lit) lamp.classList.toggle('lit', lit);
    }
    this.showSwitches(row, this.asked.get(device.address) ?? device.outside);
  }

  showSwitches(row, levels) {
    for (const pull of row.querySelectorAll('.pull')) {
      const pulled = ((levels >> pull.dataset.bit) & 1) === 0;
      if (pull.classList.contains('pulled') === pulled) continue;
      pull.classList.toggle('pulled', pulled);
      pull.setAttribute('aria-pressed', pulled);
    }
  }
}

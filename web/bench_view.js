// The bench beside the window, for the simulated expander: each device's pins
// as lamps (lit while high), switches that pull a pin low from outside,
// devices added and removed, and the timing diagram of the last cycle.
// Requests go to the simulated bus, which takes them at its next line call.
class BenchView {
  constructor(host, request) {
    this.request = request; // (text) => void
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
      if (this.free.value) this.request(`add ${this.free.value}`);
    });
    adding.append(this.free, add);
    this.diagram = document.createElement('canvas');
    this.diagram.className = 'timing-diagram';
    this.diagram.width = 460;
    this.diagram.height = 120;
    this.node.append(heading, this.rows, adding, this.diagram);
    host.append(this.node);
    this.asked = new Map(); // address -> levels asked for and not yet shown
  }

  // "device 64 255 255 255 PCF8574 0x40" / "free 66 PCF8574 0x42", one a line.
  show(text) {
    const lines = text.split('\n').filter((line) => line);
    const devices = [];
    const free = [];
    for (const line of lines) {
      const parts = line.split(' ');
      if (parts[0] === 'device') {
        const [, address, latch, outside, pins] = parts.slice(0, 5).map(Number);
        devices.push({ address, latch, outside, pins, name: parts.slice(5).join(' ') });
      } else {
        free.push({ address: Number(parts[1]), name: parts.slice(2).join(' ') });
      }
    }
    this.rows.replaceChildren(...devices.map((device) => this.row(device)));
    const chosen = this.free.value;
    this.free.replaceChildren(...free.map((slot) => new Option(slot.name, slot.address)));
    if (free.some((slot) => String(slot.address) === chosen)) this.free.value = chosen;
  }

  row(device) {
    if (this.asked.get(device.address) === device.outside) this.asked.delete(device.address);
    const switches = this.asked.get(device.address) ?? device.outside;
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
      lamp.classList.toggle('lit', ((device.pins >> bit) & 1) === 1);
      row.append(lamp);
    }
    for (let bit = 7; bit >= 0; --bit) {
      const pull = document.createElement('button');
      pull.type = 'button';
      pull.className = 'pull';
      pull.dataset.bit = bit;
      pull.textContent = bit;
      pull.title = `Pull P${bit} low from outside`;
      const pulled = ((switches >> bit) & 1) === 0;
      pull.classList.toggle('pulled', pulled);
      pull.setAttribute('aria-pressed', pulled);
      pull.addEventListener('click', () => {
        const levels = (this.asked.get(device.address) ?? device.outside) ^ (1 << bit);
        this.asked.set(device.address, levels);
        pull.classList.toggle('pulled', ((levels >> bit) & 1) === 0);
        pull.setAttribute('aria-pressed', ((levels >> bit) & 1) === 0);
        this.request(`inputs ${device.address} ${levels}`);
      });
      row.append(pull);
    }
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'bench-remove';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => this.request(`remove ${device.address}`));
    row.append(remove);
    return row;
  }
}

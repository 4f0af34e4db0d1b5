// Which granted port each COM number stands for, across reloads. Web Serial
// tells two adapters of one kind (one USB identity) apart only by their place
// among the granted ports of that kind, and a place means something only
// while the same ports are there: once a port of the kind came or went, each
// COM on that kind is asked for again instead of given whichever port now
// holds its place.
class PortMemory {
  constructor(serial, storage = localStorage) {
    this.serial = serial;
    this.storage = storage;
  }

  static key = 'i2cbuscheck.ports';

  static identity(port) {
    return JSON.stringify(port.getInfo());
  }

  async sameKind(identity) {
    return (await this.serial.getPorts()).filter((port) => PortMemory.identity(port) === identity);
  }

  // { coms: { number: { identity, place, stale } }, kinds: { identity: how many were granted } }
  load() {
    return JSON.parse(this.storage.getItem(PortMemory.key) ?? 'null') ?? { coms: {}, kinds: {} };
  }

  save(state) {
    this.storage.setItem(PortMemory.key, JSON.stringify(state));
  }

  // The port remembered for the COM number; null when there is none or it can
  // no longer be told apart (then `stale` is called).
  async recall(number, stale) {
    const state = this.load();
    const record = state.coms[number];
    if (!record) return null;
    const kind = await this.sameKind(record.identity);
    if (kind.length !== state.kinds[record.identity]) {
      for (const other of Object.values(state.coms)) {
        if (other.identity === record.identity) other.stale = true;
      }
      this.save(state);
    }
    if (record.stale) {
      stale();
      return null;
    }
    return kind[record.place];
  }

  async remember(number, port) {
    const state = this.load();
    const identity = PortMemory.identity(port);
    const kind = await this.sameKind(identity);
    const place = kind.indexOf(port);
    if (place < 0) {
      delete state.coms[number];
    } else {
      state.coms[number] = { identity, place };
      state.kinds[identity] = kind.length;
    }
    this.save(state);
  }
}

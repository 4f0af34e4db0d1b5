// The bench's requests to the simulated bus, kept as the latest one per
// device, as the desktop's bench keeps them in its shared region: a word per
// address for its presence and one for its outside levels, each with a serial
// number above the low byte, and a generation that says something changed.
// Nothing queues up, so nothing can overflow; the bus takes the latest state.
// One more word says whether the operator can see the bench at all.
class BenchRequests {
  static create() {
    return new BenchRequests(new SharedArrayBuffer(4 * (BenchRequests.lookedAt + 1)));
  }

  constructor(buffer) {
    this.buffer = buffer;
    this.words = new Int32Array(buffer);
    this.seen = new Int32Array(this.words.length);
  }

  static presence = 1;
  static outside = 1 + 256;
  static lookedAt = 1 + 2 * 256; // odd while the bench is in view; it grows each time it comes into view

  setLookedAt(shown) {
    const word = Atomics.load(this.words, BenchRequests.lookedAt);
    if ((word & 1) !== (shown ? 1 : 0)) Atomics.store(this.words, BenchRequests.lookedAt, word + 1);
  }

  lookedAtWord() {
    return Atomics.load(this.words, BenchRequests.lookedAt);
  }

  // The page's side: present (1 add, 0 remove) or the outside levels of a device.
  setPresence(address, present) {
    this.set(BenchRequests.presence + address, present ? 1 : 0);
  }

  setOutside(address, levels) {
    this.set(BenchRequests.outside + address, levels);
  }

  set(at, value) {
    const serial = ((Atomics.load(this.words, at) >>> 8) + 1) & 0xffffff;
    Atomics.store(this.words, at, (serial << 8) | (value & 0xff));
    Atomics.add(this.words, 0, 1);
  }

  // The bus's side: what changed since the last look, presence before levels,
  // as [kind (its place in the protocol's benchRequests), address, levels].
  take() {
    const generation = Atomics.load(this.words, 0);
    if (generation === this.seen[0]) return [];
    this.seen[0] = generation;
    const changed = [];
    const kind = (name) => pageProtocol.benchRequests.indexOf(name);
    for (let address = 0; address < 256; ++address) {
      for (const at of [BenchRequests.presence + address, BenchRequests.outside + address]) {
        const word = Atomics.load(this.words, at);
        if (word === this.seen[at]) continue;
        this.seen[at] = word;
        const value = word & 0xff;
        if (at === BenchRequests.presence + address) changed.push([kind(value ? 'add' : 'remove'), address, 0]);
        else changed.push([kind('inputs'), address, value]);
      }
    }
    return changed;
  }
}

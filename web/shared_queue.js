// Texts from one writer (the page's main thread) to one reader (the worker)
// through shared memory, so that the worker can wait for them while it
// blocks, which postMessage cannot do. A ring of records: length, UTF-8 bytes.
class SharedQueue {
  static create(bytes = 1 << 16) {
    return new SharedQueue(new SharedArrayBuffer(8 + bytes));
  }

  constructor(buffer) {
    this.buffer = buffer;
    this.counts = new Int32Array(buffer, 0, 2); // bytes written, bytes read; both wrap
    this.data = new Uint8Array(buffer, 8);
  }

  // False when the reader is so far behind that the text does not fit.
  push(text) {
    const bytes = new TextEncoder().encode(text);
    const written = Atomics.load(this.counts, 0) >>> 0;
    const used = (written - (Atomics.load(this.counts, 1) >>> 0)) >>> 0;
    if (used + 4 + bytes.length > this.data.length) return false;
    const record = new Uint8Array(4 + bytes.length);
    new DataView(record.buffer).setUint32(0, bytes.length, true);
    record.set(bytes, 4);
    for (let i = 0; i < record.length; ++i) this.data[(written + i) % this.data.length] = record[i];
    Atomics.add(this.counts, 0, record.length);
    Atomics.notify(this.counts, 0);
    return true;
  }

  // The next text, or null when none came within timeoutMs (0: do not wait).
  take(timeoutMs) {
    let written = Atomics.load(this.counts, 0);
    const read = Atomics.load(this.counts, 1) >>> 0;
    if (written >>> 0 === read) {
      if (!(timeoutMs > 0)) return null;
      Atomics.wait(this.counts, 0, written, timeoutMs);
      written = Atomics.load(this.counts, 0);
      if (written >>> 0 === read) return null;
    }
    const byteAt = (offset) => this.data[(read + offset) % this.data.length];
    const length = byteAt(0) | (byteAt(1) << 8) | (byteAt(2) << 16) | (byteAt(3) << 24);
    const bytes = new Uint8Array(length);
    for (let i = 0; i < length; ++i) bytes[i] = byteAt(4 + i);
    Atomics.add(this.counts, 1, 4 + length);
    return new TextDecoder().decode(bytes);
  }
}

// Texts from one writer (the page's main thread) to one reader (the worker)
// through shared memory, so that the worker can wait for them while it
// blocks, which postMessage cannot do. A ring of records: length, UTF-8 bytes.
// A record longer than the free space goes in as the reader makes room: the
// writer keeps the rest and goes on when the reader says it took bytes, so
// every text arrives whole and in order, whatever its length.
class SharedQueue {
  static create(bytes = 1 << 16) {
    return new SharedQueue(new SharedArrayBuffer(8 + bytes));
  }

  constructor(buffer) {
    this.buffer = buffer;
    this.counts = new Int32Array(buffer, 0, 2); // bytes written, bytes read; both wrap
    this.data = new Uint8Array(buffer, 8);
    this.waiting = []; // the writer's bytes that did not fit yet
    this.waitingLength = 0;
  }

  push(text) {
    const bytes = new TextEncoder().encode(text);
    const length = new Uint8Array(4);
    new DataView(length.buffer).setUint32(0, bytes.length, true);
    this.waiting.push(length, bytes);
    this.waitingLength += 4 + bytes.length;
    this.flush();
  }

  // Bytes not yet in the ring, for whoever watches the writer.
  get backlog() {
    return this.waitingLength;
  }

  flush() {
    while (this.waiting.length) {
      const written = Atomics.load(this.counts, 0) >>> 0;
      const read = Atomics.load(this.counts, 1);
      const free = this.data.length - ((written - (read >>> 0)) >>> 0);
      if (free === 0) {
        this.flushWhenRead(read);
        return;
      }
      const chunk = this.waiting[0];
      const part = Math.min(free, chunk.length);
      for (let i = 0; i < part; ++i) this.data[(written + i) % this.data.length] = chunk[i];
      if (part === chunk.length) this.waiting.shift();
      else this.waiting[0] = chunk.subarray(part);
      this.waitingLength -= part;
      Atomics.add(this.counts, 0, part);
      Atomics.notify(this.counts, 0);
    }
  }

  // The main thread cannot block: it is called back once the reader moved on.
  flushWhenRead(read) {
    if (this.flushing) return;
    this.flushing = true;
    const { async, value } = Atomics.waitAsync(this.counts, 1, read);
    const again = () => {
      this.flushing = false;
      this.flush();
    };
    if (async) value.then(again);
    else queueMicrotask(again);
  }

  // The next text, or null when none began within timeoutMs (0: do not wait).
  // Once a record has begun, the reader waits for the rest of it.
  take(timeoutMs) {
    const read = Atomics.load(this.counts, 1) >>> 0;
    if (!this.waitFor(read, 1, timeoutMs > 0 ? timeoutMs : 0)) return null;
    const length = new DataView(this.takeBytes(4).buffer).getUint32(0, true);
    return new TextDecoder().decode(this.takeBytes(length));
  }

  // True once the ring holds `count` bytes from `read` on (at most the ring's size).
  waitFor(read, count, timeoutMs) {
    for (;;) {
      const written = Atomics.load(this.counts, 0);
      if (((written >>> 0) - read) >>> 0 >= count) return true;
      if (timeoutMs === 0) return false;
      if (Atomics.wait(this.counts, 0, written, timeoutMs) === 'timed-out') return false;
    }
  }

  takeBytes(length) {
    const bytes = new Uint8Array(length);
    for (let done = 0; done < length;) {
      const read = Atomics.load(this.counts, 1) >>> 0;
      const wanted = Math.min(length - done, this.data.length);
      // The writer may be handing over the rest in parts: take what is there.
      this.waitFor(read, 1, Infinity);
      const available = Math.min(wanted, ((Atomics.load(this.counts, 0) >>> 0) - read) >>> 0);
      for (let i = 0; i < available; ++i) bytes[done + i] = this.data[(read + i) % this.data.length];
      done += available;
      Atomics.add(this.counts, 1, available);
      Atomics.notify(this.counts, 1);
    }
    return bytes;
  }
}

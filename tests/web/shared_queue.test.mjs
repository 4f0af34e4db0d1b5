// The page's queue to the worker (web/shared_queue.js) under Node: the
// writer here, the reader in a thread of its own that blocks as the worker does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { Worker } from 'node:worker_threads';

const source = readFileSync(path.resolve('web/shared_queue.js'), 'utf8');
const SharedQueue = vm.runInThisContext(`${source}\nSharedQueue`);

// A reader thread that takes `count` texts and hands them back.
function readInThread(buffer, count) {
  const reader = new Worker(
    `const { workerData, parentPort } = require('node:worker_threads');
     const Queue = require('node:vm').runInThisContext(workerData.source + '\\nSharedQueue');
     const queue = new Queue(workerData.buffer);
     const texts = [];
     while (texts.length < workerData.count) {
       const text = queue.take(10000);
       if (text === null) break;
       texts.push(text);
     }
     parentPort.postMessage(texts);`,
    { eval: true, workerData: { source, buffer, count } });
  return new Promise((resolve, reject) => {
    reader.once('message', resolve);
    reader.once('error', reject);
  });
}

const texts = (count, make) => Array.from({ length: count }, (_, i) => make(i));

test('texts come out whole and in order as the ring wraps, its counters too', () => {
  for (const startCount of [0, 2 ** 31 - 7, -9]) {
    const queue = SharedQueue.create(16);
    Atomics.store(queue.counts, 0, startCount);
    Atomics.store(queue.counts, 1, startCount);
    const sent = texts(40, (i) => `t${i}${'€'.repeat(i % 3)}`);
    for (const text of sent) {
      queue.push(text);
      assert.equal(queue.take(0), text, `from count ${startCount}`);
    }
    assert.equal(queue.take(0), null);
  }
});

test('an empty text and one of many bytes each stay one text', () => {
  const queue = SharedQueue.create(1 << 10);
  for (const text of ['', 'x', `${'0'.repeat(700)}85`]) {
    queue.push(text);
    assert.equal(queue.take(0), text);
  }
});

test('a text far longer than the ring arrives whole, with the texts around it', async () => {
  const queue = SharedQueue.create(64);
  const sent = ['before', `${'0'.repeat(65600)}85`, '€'.repeat(22000), 'after'];
  const received = readInThread(queue.buffer, sent.length);
  for (const text of sent) queue.push(text);
  assert.deepEqual(await received, sent);
  assert.equal(queue.backlog, 0);
});

test('a full queue keeps what comes next until the reader takes it, losing nothing', async () => {
  const queue = SharedQueue.create(32);
  const sent = texts(200, (i) => `click ${i}`);
  for (const text of sent) queue.push(text);
  assert.ok(queue.backlog > 0, 'the ring is full and the writer holds the rest');
  assert.deepEqual(await readInThread(queue.buffer, sent.length), sent);
  assert.equal(queue.backlog, 0);
});

test('a reader with nothing to take gets null, at once or after waiting', () => {
  const queue = SharedQueue.create(16);
  assert.equal(queue.take(0), null);
  assert.equal(queue.take(5), null);
});

// The bus engine on the simulated expander, both compiled to WebAssembly as
// the page runs them.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadCompiledEngine } from './compiled_engine.mjs';

const engine = await loadCompiledEngine();

test('a write cycle to the PCF8574 latches the value and makes the desktop line calls', () => {
  assert.equal(engine.writeCycle(0x40, 85), 'Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende');
  assert.deepEqual(engine.lineCalls(), engine.expectedWriteCycle(0x40, 85));
  assert.equal(engine.outputLatch(0x40), 85);
  assert.equal(engine.outputLatch(0x70), 255, 'the PCF8574A keeps its power-on outputs');
});

test('a read cycle returns the pins, the latch and what the outside pulls low', () => {
  const cases = [
    { address: 0x40, latch: 255, pulled: 255, shown: '11111111 -> 255' },
    { address: 0x40, latch: 255, pulled: 0b11111011, shown: '11111011 -> 251' },
    { address: 0x70, latch: 0x0f, pulled: 0b01111111, shown: '00001111 -> 15' },
  ];
  for (const { address, latch, pulled, shown } of cases) {
    engine.writeCycle(address, latch);
    engine.pullInputs(address, pulled);
    assert.deepEqual(engine.readCycle(address), [
      `Start${(address | 1).toString(2).padStart(8, '0')}ACK->c =0<-Adr:DatareadEnde`,
      shown,
    ]);
    assert.deepEqual(engine.lineCalls(), engine.expectedReadCycle(address, latch & pulled));
    engine.pullInputs(address, 255);
  }
});

test('without a device at the address every acknowledge counts to ten and a read gives 255', () => {
  assert.equal(engine.writeCycle(0x42, 0), 'Start01000010ACK->c =10<-Adr:00000000ACK->c =10<-Data:Ende');
  assert.equal(engine.removeDevice(0x70), 1);
  assert.deepEqual(engine.readCycle(0x70), ['Start01110001ACK->c =10<-Adr:DatareadEnde', '11111111 -> 255']);
});

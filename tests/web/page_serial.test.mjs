// The page on Web Serial, with a recording stand-in for navigator.serial:
// the line calls of the cycles, the port each COM remembers, and the ways
// the port can fail.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';

import { loadCompiledEngine } from './compiled_engine.mjs';
import { PageSession, pageAndBrowser } from './page_session.mjs';

// Each test in a profile of its own.
const site = pageAndBrowser();
const { freshProfile } = site;
let engine;
before(async () => {
  engine = await loadCompiledEngine();
});

const lineCalls = (log) => log.filter((entry) => entry !== 'pause');
const opening = (port) => ['requestPort', `open ${port} 9600,none,8,1`, 'DTR(1)', 'RTS(1)'];
const dsrReadings = (calls) => calls.filter((call) => call.startsWith('DSR')).map((call) => call.at(-1)).join('');

test('the write and read cycles make the desktop line calls, pauses and DSR readings, entry for entry', async () => {
  const session = await PageSession.open(await freshProfile(), site.url, { driver: 'serial', serial: { dsr: 0 } });
  await session.setText('Edit2', '85');
  await session.click('ButtonWrite');
  await session.waitForText('StatusBar1', 'Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende');
  const write = [...opening('port A'), ...engine.expectedWriteCycle(0x40, 85)];
  assert.deepEqual(await session.serialLog(), write);

  await session.page.select(`${session.control('ComboBox2')} select`, '7');
  await session.click('ButtonRead');
  // The trace comes last, after the read display and the cycle's last pause.
  await session.waitForText('StatusBar1', 'Start01001111ACK->c =0<-Adr:DatareadEnde');
  assert.equal(await session.text('Edit1'), '00000000 -> 0');
  assert.deepEqual((await session.serialLog()).slice(write.length), [
    ...engine.expectedWriteCycle(0x4e, 255),
    ...engine.expectedReadCycle(0x4e, 0),
  ]);
  assert.deepEqual(await session.notices(), []);
  await session.close();
});

test('a read takes its bits from DSR alone, while the other inputs read the opposite', async () => {
  const expected = [...engine.expectedWriteCycle(0x40, 255), ...engine.expectedReadCycle(0x40, 0b10100101)];
  const session = await PageSession.open(await freshProfile(), site.url, {
    driver: 'serial',
    serial: { dsr: dsrReadings(expected) },
  });
  await session.click('ButtonRead');
  await session.waitForText('StatusBar1', 'Start01000001ACK->c =0<-Adr:DatareadEnde');
  assert.equal(await session.text('Edit1'), '10100101 -> 165');
  assert.deepEqual(await session.serialLog(), [...opening('port A'), ...expected]);
  await session.close();
});

test('COM1 and COM2 each keep the port chosen for them, across a reload', async () => {
  const profile = await freshProfile();
  const openWith = async (radio) => {
    const session = await PageSession.open(profile, site.url, { driver: 'serial' });
    if (radio) await session.click(radio);
    await session.click('Button1');
    await session.waitFor(() => session.enabled('Button1'), (enabled) => !enabled);
    const log = await session.waitFor(() => session.serialLog(), (entries) => entries.includes('RTS(1)'));
    await session.close();
    return log;
  };
  assert.deepEqual(await openWith('RadioCom1'), opening('port A'));
  assert.deepEqual(await openWith(null), opening('port B'), 'COM2 asks for a port of its own');
  assert.deepEqual(await openWith('RadioCom1'), opening('port A').slice(1), 'COM1 asks no more');
  assert.deepEqual(await openWith(null), opening('port B').slice(1), 'nor does COM2');
});

// Once the port has failed: one message, then nothing acknowledges and a read gives 255.
async function linesReadAsNothing(session) {
  await session.click('ButtonRead');
  await session.waitForText('Edit1', '11111111 -> 255');
  assert.equal(await session.text('StatusBar1'), 'Start01000001ACK->c =10<-Adr:DatareadEnde');
}

test('a cancelled chooser is a failed open', async () => {
  const session = await PageSession.open(await freshProfile(), site.url, {
    driver: 'serial',
    serial: { cancel: true },
  });
  await session.click('ButtonWrite');
  await session.waitForText('StatusBar1', 'Start01000000ACK->c =10<-Adr:00000000ACK->c =10<-Data:Ende');
  await linesReadAsNothing(session);
  assert.deepEqual(await session.notices(), ['port.dll: COM2: no port chosen: No port selected by the user.']);
  assert.deepEqual(lineCalls(await session.serialLog()), ['requestPort'],
    'the cycles pause as ever, but nothing reaches a port');
  await session.close();
});

test('a port lost in the middle of a cycle gives one message and no hang', async () => {
  const session = await PageSession.open(await freshProfile(), site.url, {
    driver: 'serial',
    serial: { failAfter: 20 },
  });
  await session.click('ButtonWrite');
  await session.waitFor(() => session.text('StatusBar1'), (trace) => trace.endsWith('Ende'));
  await linesReadAsNothing(session);
  assert.deepEqual(await session.notices(), ['port.dll: COM2: cannot set RTS: The device has been lost.']);
  assert.equal((await session.serialLog()).filter((entry) => /^(DTR|RTS|DSR)/.test(entry)).length, 20);
  await session.close();
});

// The line calls up to and including the first of the given line (DTR, RTS
// or DSR) in a write of 0 after the port opened: the fake fails that one.
function callsUpTo(line) {
  const calls = ['DTR(1)', 'RTS(1)', ...lineCalls(engine.expectedWriteCycle(0x40, 0))];
  return calls.findIndex((entry, index) => index >= 2 && entry.startsWith(line));
}

const ended = 'The program has ended. Reload the page to start it again.';

async function closeWindow(session) {
  await session.click('BitBtn1');
  await session.waitFor(() => session.notices(), (lines) => lines.includes(ended));
}

for (const { failure, line, notice } of [
  { failure: 'stall', line: 'DTR', notice: 'port.dll: COM2: cannot set DTR: no answer within 1 s' },
  { failure: 'stall', line: 'DSR', notice: 'port.dll: COM2: cannot read DSR: no answer within 1 s' },
  { failure: 'undefined', line: 'RTS', notice: 'port.dll: COM2: cannot set RTS: no reason given' },
  { failure: 'symbol', line: 'DSR', notice: 'port.dll: COM2: cannot read DSR: no reason given' },
  { failure: 'bare object', line: 'DTR', notice: 'port.dll: COM2: cannot set DTR: no reason given' },
  { failure: 'text', line: 'DSR', notice: 'port.dll: COM2: cannot read DSR: device stalled' },
]) {
  test(`a ${line} call that fails as '${failure}' loses the port: one message, the window usable and closable`, async () => {
    const session = await PageSession.open(await freshProfile(), site.url, {
      driver: 'serial',
      serial: { failAfter: callsUpTo(line), failure },
    });
    await session.click('ButtonWrite');
    await session.waitFor(() => session.text('StatusBar1'), (trace) => trace.endsWith('Ende'));
    await linesReadAsNothing(session);
    assert.deepEqual(await session.notices(), [notice]);
    await closeWindow(session);
    assert.deepEqual(await session.notices(), [notice, ended]);
    assert.deepEqual(session.problems, []);
    await session.close();
  });
}

test('a remembered port that is gone is asked for again, not replaced by another of its kind', async () => {
  const profile = await freshProfile();
  const open = async (radio, serial) => {
    const session = await PageSession.open(profile, site.url, { driver: 'serial', serial });
    if (radio) await session.click(radio);
    await session.click('Button1');
    const log = await session.waitFor(() => session.serialLog(), (entries) => entries.includes('RTS(1)'));
    const notices = await session.notices();
    await session.close();
    return { log, notices };
  };
  assert.deepEqual((await open('RadioCom1')).log, opening('port A'));
  assert.deepEqual((await open(null)).log, opening('port B'));
  // Port A unplugged: the one left could be either, so both COMs ask.
  const unplugged = { unplugged: ['port A'] };
  const com1 = await open('RadioCom1', unplugged);
  assert.deepEqual(com1.log, opening('port B'), 'COM1 asks, and the operator picks port B');
  assert.deepEqual(com1.notices, ['port.dll: COM1: a port of its kind came or went since it was chosen: choose it again']);
  assert.deepEqual((await open(null, unplugged)).log, opening('port B'), 'COM2 asks too');
});

test('the port closes when the program ends, the clock low before the data line, so another tab can open it', async () => {
  const profile = await freshProfile();
  const first = await PageSession.open(profile, site.url, { driver: 'serial' });
  await first.click('ButtonWrite');
  await first.waitFor(() => first.text('StatusBar1'), (trace) => trace.endsWith('Ende'));
  await closeWindow(first);
  const log = await first.waitFor(() => first.serialLog(), (entries) => entries.at(-1) === 'close port A');
  assert.deepEqual(log.slice(-4), ['DTR(1)', 'RTS(0)', 'DTR(0)', 'close port A']);

  const second = await PageSession.open(profile, site.url, { driver: 'serial' });
  await second.click('ButtonWrite');
  await second.waitForText('StatusBar1', 'Start01000000ACK->c =0<-Adr:00000000ACK->c =0<-Data:Ende');
  assert.deepEqual((await second.serialLog()).slice(0, 3), opening('port A').slice(1));
  assert.deepEqual(await second.notices(), []);
  await second.close();
  await first.close();
});

test('without Web Serial the page says so and offers the simulated expander', async () => {
  const session = await PageSession.open(await freshProfile(), site.url, { driver: null, serial: 'missing' });
  assert.equal(await session.page.$eval('#driver-serial', (option) => option.disabled), true);
  assert.match(await session.page.$eval('#serial-missing', (line) => line.textContent), /^This browser has no Web Serial/);
  await session.page.goto(`${site.url}?driver=serial`);
  assert.match((await session.notices())[0], /^This browser has no Web Serial/);
  assert.equal(await session.page.$('.window'), null);
  await session.page.click('#start');
  await session.page.waitForSelector('.window:not([hidden]) [data-name=StatusBar1]');
  assert.equal(await session.page.$$eval('.bench-row', (rows) => rows.length), 2);
  await session.close();
});

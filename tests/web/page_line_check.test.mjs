// The page's check of a Web Serial port's lines before the program starts,
// on the recording fake as adapters whose DSR follows, lags, sticks or
// follows the wrong line: the verdict the page shows, the line calls the
// check makes, and the port it leaves open for the program.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { PageSession, pageAndBrowser } from './page_session.mjs';

const site = pageAndBrowser();
const { freshProfile } = site;
const opening = ['requestPort', 'open port A 9600,none,8,1', 'DTR(1)', 'RTS(1)'];

async function checkLines(serial, port = '2') {
  const session = await PageSession.open(await freshProfile(), site.url, { driver: null, serial });
  await session.page.select('#line-check-port', port);
  await session.page.click('#line-check');
  await session.page.waitForSelector('.line-check-result[data-verdict]', { timeout: 20000 });
  const shown = await session.page.$eval('.line-check-result', (result) => ({
    verdict: result.dataset.verdict,
    port: result.querySelector('.line-check-port')?.textContent,
    causes: result.querySelector('.line-check-verdict')?.textContent,
    carries: result.querySelector('.line-check-carries')?.textContent,
    figures: [...result.querySelectorAll('.line-check-times tr')].map((row) => row.cells.length),
  }));
  return { session, shown };
}

async function startProgram(session) {
  await session.page.click('#driver-serial');
  await session.page.click('#start');
  await session.page.waitForSelector('.window:not([hidden]) [data-name=StatusBar1]', { timeout: 15000 });
}

// START and STOP are the data line moving while the clock is high.
function startsAndStops(log) {
  const lines = { DTR: 1, RTS: 1 };
  const found = [];
  log.forEach((entry, index) => {
    const [, line, level] = entry.match(/^(DTR|RTS)\((\d)\)$/) ?? [];
    if (!line) return;
    if (line === 'DTR' && Number(level) !== lines.DTR && lines.RTS === 1) found.push(`${entry} at ${index}`);
    lines[line] = Number(level);
  });
  return { found, idleAtEnd: lines.DTR === 1 && lines.RTS === 1 };
}

for (const { adapter, dsr, verdict, carries } of [
  { adapter: 'DSR wired to SDA', dsr: { follows: 'DTR' }, verdict: 'follows', carries: true },
  { adapter: 'a status two readings late', dsr: { follows: 'DTR', lagReadings: 2 }, verdict: 'follows', carries: false },
  { adapter: 'DSR stuck low', dsr: 0, verdict: 'stuck-low', carries: false },
  { adapter: 'DSR stuck high', dsr: 1, verdict: 'stuck-high', carries: false },
  { adapter: 'a TTL-level cable', dsr: { follows: 'DTR', inverted: true }, verdict: 'inverted', carries: false },
  { adapter: 'SDA and SCL swapped', dsr: { follows: 'RTS' }, verdict: 'follows-rts', carries: false },
]) {
  test(`${adapter}: the check says ${verdict} and ${carries ? 'can' : 'cannot'} carry the bus, with no START or STOP`, async () => {
    const { session, shown } = await checkLines({ dsr });
    assert.equal(shown.verdict, verdict);
    assert.equal(shown.port, 'The port: USB vendor:product 0403:6001.');
    assert.match(shown.causes, new RegExp(`^${verdict}: DSR \\w`));
    assert.match(shown.carries, carries ? /^The lines can carry the bus/ : /^The lines cannot carry the bus/);
    assert.deepEqual(shown.figures, [4, 4, 4, 4], 'a header and DTR, RTS and DSR with three figures each');
    const log = await session.serialLog();
    assert.deepEqual(log.slice(0, 4), opening);
    assert.ok(log.some((entry) => entry.startsWith('DSR()')));
    assert.deepEqual(startsAndStops(log), { found: [], idleAtEnd: true });
    assert.deepEqual(await session.notices(), []);
    await session.close();
  });
}

test('a lagging DSR is reported with its lag and the share of right first readings', async () => {
  const { session, shown } = await checkLines({ dsr: { follows: 'DTR', lagReadings: 2 } });
  assert.match(shown.carries, /DSR follows the data line late, the first reading after a change was right 0 times in \d+ \(lag: median [\d.]+ ms/);
  await session.close();
});

test('after the check the program uses the port as it is: no close, no second open', async () => {
  const { session } = await checkLines({ dsr: { follows: 'DTR' } });
  const checked = (await session.serialLog()).length;
  await startProgram(session);
  await session.click('ButtonWrite');
  await session.waitFor(() => session.text('StatusBar1'), (trace) => trace.endsWith('Ende'));
  const program = (await session.serialLog()).slice(checked);
  assert.deepEqual(program.slice(0, 2), ['DTR(1)', 'RTS(1)'], 'the program opens by making the bus idle only');
  assert.deepEqual(program.filter((entry) => !/^(DTR|RTS|DSR|pause$)/.test(entry)), [], 'no open, no close');
  assert.deepEqual(await session.notices(), []);
  await session.close();
});

test('a checked port that the program does not use is closed with the clock lowered before the data line', async () => {
  const { session } = await checkLines({ dsr: { follows: 'DTR' } }, '1');
  const checked = (await session.serialLog()).length;
  await startProgram(session);
  await session.click('Button1');
  const program = await session.waitFor(
    async () => (await session.serialLog()).slice(checked),
    (entries) => entries.includes('open port B 9600,none,8,1'),
  );
  assert.deepEqual(program.slice(0, 5), ['RTS(0)', 'DTR(0)', 'close port A', 'requestPort', 'open port B 9600,none,8,1']);
  await session.close();
});

test('a port that does not open is said so, and the chooser gives the reason', async () => {
  const { session, shown } = await checkLines({ cancel: true });
  assert.equal(shown.verdict, '');
  assert.match(await session.page.$eval('.line-check-result', (result) => result.textContent), /^The port did not open/);
  assert.deepEqual(await session.notices(), ['port.dll: COM2: no port chosen: No port selected by the user.']);
  assert.equal(await session.page.$eval('#start', (button) => button.disabled), false);
  await session.close();
});

test('a port lost during the check gives no verdict, only the reason', async () => {
  const { session, shown } = await checkLines({ dsr: { follows: 'DTR' }, failAfter: 40 });
  assert.equal(shown.verdict, '');
  assert.equal(
    await session.page.$eval('.line-check-result', (result) => result.textContent),
    'The port was lost during the check, so there is no verdict.',
  );
  assert.match((await session.notices()).join('\n'), /^port\.dll: COM2: cannot (set DTR|set RTS|read DSR): The device has been lost\.$/);
  await session.close();
});

// The page on the simulated expander, used harder than the happy path: clicks
// faster than the program answers, values of any length, a bench clicked
// hundreds of times, boxes clicked into, a program that cannot start, events
// that the protocol does not name.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { PageSession, serveSite, pageAndBrowser, site } from './page_session.mjs';

const served = pageAndBrowser();

const bits = (value) => value.toString(2).padStart(8, '0');
const writeTrace = (value) => `Start01000000ACK->c =0<-Adr:${bits(value)}ACK->c =0<-Data:Ende`;

// Counts the calls of a page class's method from now on; the function returned reads the count.
async function countCalls(session, className, method) {
  const key = `${className}.${method}`;
  await session.page.evaluate((name, methodName, counter) => {
    window[counter] = 0;
    const prototype = Function(`return ${name}.prototype`)(); // a class of the page's scripts
    const original = prototype[methodName];
    prototype[methodName] = function (...args) {
      ++window[counter];
      return original.apply(this, args);
    };
  }, className, method, key);
  return () => session.page.evaluate((counter) => window[counter], key);
}

// Clicks the controls one after the other in one go, faster than the program answers.
async function clickAtOnce(session, names) {
  await session.page.evaluate((selectors) => {
    for (const selector of selectors) document.querySelector(selector).click();
  }, names.map((name) => `${session.control(name)} input, ${session.control(name)}:is(button)`));
}

describe('the modes, clicked faster than the program answers', () => {
  let session;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
  });
  after(() => session.close());

  const modes = async () => ({
    light: await session.checked('CheckBoxCount'),
    polling: await session.checked('CheckBoxRead'),
    write: await session.enabled('ButtonWrite'),
    read: await session.enabled('ButtonRead'),
  });
  const cases = [
    { from: 'CheckBoxCount', clicks: ['CheckBoxRead', 'CheckBoxCount'], shown: 'Edit2',
      state: { light: true, polling: false, write: false, read: true } },
    { from: 'CheckBoxRead', clicks: ['CheckBoxCount', 'CheckBoxRead'], shown: 'StatusBar1',
      state: { light: false, polling: true, write: true, read: false } },
  ];
  for (const { from, clicks, shown, state } of cases) {
    test(`with ${from} on, ${clicks.join(' then ')} at once leaves the last one checked and running`, async () => {
      await session.click(from);
      await session.waitFor(modes, (now) => now[from === 'CheckBoxCount' ? 'light' : 'polling']);
      await clickAtOnce(session, clicks);
      await session.waitFor(modes, (now) => JSON.stringify(now) === JSON.stringify(state));
      const texts = await session.recordTexts(shown);
      await texts(3);
      assert.deepEqual(await modes(), state, 'the box stays checked while its mode runs');
      await session.click(clicks.at(-1));
      await session.waitFor(modes, (now) => !now.light && !now.polling && now.write && now.read);
    });
  }
});

describe('values of any length', () => {
  let session;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
  });
  after(() => session.close());

  const cases = [
    { name: '300 characters, longer than the program reads at once', text: `${'0'.repeat(298)}85`, written: 85 },
    { name: 'longer than the queue to the program', text: `${'0'.repeat(65600)}85`, written: 85 },
    {
      name: '22,000 euro signs',
      text: '€'.repeat(22000),
      box: `'${'€'.repeat(22000)}' ist kein gültiger Integerwert.`,
    },
  ];
  for (const { name, text, written, box } of cases) {
    test(`a value of ${name} is written or refused, never the one before`, async () => {
      await session.setText('Edit2', '17');
      await session.click('ButtonWrite');
      await session.waitForText('StatusBar1', writeTrace(17));
      await session.setText('Edit2', text);
      await session.click('ButtonWrite');
      if (box) {
        const [shownBox] = await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
        assert.equal(shownBox.text, box);
        await session.answerBox();
      } else {
        await session.waitForText('StatusBar1', writeTrace(written));
      }
      assert.deepEqual(await session.notices(), []);
    });
  }
});

describe('the bench, clicked hundreds of times', () => {
  let session;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
  });
  after(() => session.close());

  test('the latest switch positions count, however many clicks came between two cycles', async () => {
    await session.page.evaluate(() => {
      const pull = (bit) => document.querySelector(`.bench-row[data-address="64"] .pull[data-bit="${bit}"]`).click();
      for (let i = 0; i < 600; ++i) pull(1);
      pull(2);
    });
    await session.click('ButtonRead');
    await session.waitForText('Edit1', '11111011 -> 251');
  });

  test('a device added on the bench powers up with its outputs high', async () => {
    await session.page.select('.bench-free', String(0x72));
    await session.page.click('.bench-add-button');
    await session.click('ButtonRead'); // the bus takes the request at its next line call
    const rows = await session.waitFor(() => session.bench(), (now) => now.length === 3);
    assert.deepEqual(rows[2], { name: 'PCF8574A 0x72', lamps: '11111111' });
  });
});

describe('the bench out of view', () => {
  let session;
  let benchShown;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
    benchShown = await countCalls(session, 'BenchView', 'show');
  });
  after(() => session.close());

  test('gets nothing while hidden and shows the latest state once it is in view again', async () => {
    const diagram = () => session.page.$eval('.timing-diagram', (canvas) => canvas.dataset.summary ?? '');
    await session.page.$eval('.bench', (bench) => (bench.style.display = 'none'));
    const lookedAt = () => session.page.evaluate(() => window.program.bench.requests.lookedAtWord() % 2);
    await session.waitFor(lookedAt, (shown) => shown === 0);
    const shownBefore = await benchShown();
    for (const value of [85, 170]) {
      await session.setText('Edit2', String(value));
      await session.click('ButtonWrite');
      await session.waitForText('StatusBar1', writeTrace(value));
    }
    assert.equal(await benchShown(), shownBefore, 'nothing went to the hidden bench');
    assert.equal(await diagram(), '');
    await session.page.$eval('.bench', (bench) => (bench.style.display = ''));
    await session.waitFor(() => session.bench(), (rows) => rows[0].lamps === bits(170));
    assert.equal(await session.waitFor(diagram, (summary) => summary !== ''), 'S 0x40 W ACK 0xAA ACK');
  });
});

describe('message boxes', () => {
  let session;
  let boxesShown;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
    boxesShown = await countCalls(session, 'MessageBoxes', 'show');
  });
  after(() => session.close());

  test('clicks that reach the program while its box is open are dropped, not stacked into more boxes', async () => {
    await session.setText('Edit2', 'abc');
    await clickAtOnce(session, ['ButtonWrite', 'ButtonWrite', 'ButtonRead', 'ButtonWrite']);
    await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
    await session.answerBox();
    await session.setText('Edit2', '5');
    await session.click('ButtonWrite');
    await session.waitForText('StatusBar1', writeTrace(5));
    assert.equal(await boxesShown(), 1);
    assert.deepEqual(await session.boxes(), []);
  });

  for (const [where, key] of [['.box-text', 'Escape'], ['.box .titlebar', 'Enter'], ['.box-overlay', 'Escape']]) {
    test(`a click on ${where} leaves the box answering ${key}`, async () => {
      await session.setText('Edit2', 'abc');
      await session.click('ButtonWrite');
      await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
      const box = await session.page.$(where);
      const { x, y } = await box.boundingBox();
      await session.page.mouse.click(x + 2, y + 2);
      await session.page.keyboard.press(key);
      await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 0);
    });
  }
});

describe('the protocol between page and program', () => {
  let session;
  before(async () => {
    session = await PageSession.open(served.browser, served.url);
  });
  after(() => session.close());

  test('an event that the protocol does not name is refused where the operator sees it', async () => {
    const id = await session.page.$eval(session.control('CheckBoxCount'), (node) => node.dataset.id);
    await session.page.evaluate((checkBox) => window.program.events.push(`check ${checkBox} 1`), id);
    await session.waitFor(() => session.notices(), (lines) => lines.length === 1);
    assert.deepEqual(await session.notices(), [`The program refused the page's event "check ${id} 1"`]);
    assert.equal(await session.checked('CheckBoxCount'), false);
    await assert.rejects(session.page.evaluate(() => pageMessages.event('check', 1, {})), /has no event "check"/);
  });

  test('a message that the protocol does not name is shown as such', async () => {
    await session.page.evaluate(() => window.program.worker.onmessage({ data: { op: 'flash', id: 1, numbers: [] } }));
    assert.match((await session.notices()).at(-1), /^The page does not know the program's message "flash"/);
  });
});

describe('a program that cannot start', () => {
  const cases = [
    { name: 'its .wasm missing', spoil: (folder) => rmSync(path.join(folder, 'i2cbuscheck.wasm')) },
    {
      name: 'a .wasm that does not compile',
      spoil: (folder) => writeFileSync(path.join(folder, 'i2cbuscheck.wasm'), 'no'),
    },
    { name: 'its script missing', spoil: (folder) => rmSync(path.join(folder, 'i2cbuscheck.js')) },
  ];
  for (const { name, spoil } of cases) {
    test(`with ${name} shows one notice`, async () => {
      const folder = mkdtempSync(path.join(os.tmpdir(), 'i2cbus-site-'));
      cpSync(site, folder, { recursive: true });
      spoil(folder);
      const spoiled = await serveSite(folder);
      const session = await PageSession.open(served.browser, spoiled.url, { driver: null });
      try {
        await session.page.goto(`${spoiled.url}?driver=sim`);
        const [notice] = await session.waitFor(() => session.notices(), (lines) => lines.length > 0);
        assert.match(notice, /^The program failed and has stopped: .+\. Reload the page to start it again\.$/);
        await session.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
        assert.equal((await session.notices()).length, 1);
      } finally {
        await session.close();
        spoiled.close();
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

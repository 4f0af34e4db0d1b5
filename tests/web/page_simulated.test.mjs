// The page on the simulated expander, in headless Chromium: what the status
// bar, the read display, the boxes and the bench show.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { loadCompiledEngine } from './compiled_engine.mjs';
import { PageSession, pageAndBrowser } from './page_session.mjs';

const site = pageAndBrowser();

const bits = (value) => value.toString(2).padStart(8, '0');

describe('bus cycles and the bench', () => {
  let session;
  before(async () => {
    session = await PageSession.open(site.browser, site.url);
  });
  after(() => session.close());

  test('a write shows its trace and lights the written outputs on the bench', async () => {
    await session.setText('Edit2', '85');
    await session.click('ButtonWrite');
    await session.waitForText('StatusBar1', 'Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende');
    const bench = await session.waitFor(() => session.bench(), (rows) => rows[0].lamps === bits(85));
    assert.deepEqual(bench, [
      { name: 'PCF8574 0x40', lamps: bits(85) },
      { name: 'PCF8574A 0x70', lamps: '11111111' },
    ]);
    assert.equal(await session.enabled('Button1'), false, 'the port was opened first');
    assert.equal(
      await session.waitFor(() => session.page.$eval('.timing-diagram', (canvas) => canvas.dataset.summary ?? ''),
        (summary) => summary !== ''),
      'S 0x40 W ACK 0x55 ACK', 'the timing diagram decodes the cycle');
  });

  test('a switch pulled low makes "Read data" show that bit 0', async () => {
    await session.pullSwitch(0x40, 2);
    await session.click('ButtonRead');
    await session.waitForText('Edit1', '11111011 -> 251');
    assert.equal(await session.text('StatusBar1'), 'Start01000001ACK->c =0<-Adr:DatareadEnde');
    assert.equal(await session.text('Edit2'), '255');
    await session.pullSwitch(0x40, 2);
  });

  test('the PCF8574A answers at 0x70 and a removed device gives c =10', async () => {
    await session.page.select(`${session.control('ComboBox1')} select`, '1');
    await session.click('ButtonRead');
    await session.waitForText('StatusBar1', 'Start01110001ACK->c =0<-Adr:DatareadEnde');
    await session.removeDevice(0x70);
    await session.click('ButtonWrite');
    await session.waitForText('StatusBar1', 'Start01110000ACK->c =10<-Adr:11111111ACK->c =10<-Data:Ende');
    await session.waitFor(() => session.bench(), (rows) => rows.length === 1);
  });

  test('an added device answers at its address', async () => {
    await session.page.select('.bench-free', String(0x72));
    await session.page.click('.bench-add-button');
    await session.page.select(`${session.control('ComboBox2')} select`, '1');
    await session.click('ButtonWrite');
    await session.waitForText('StatusBar1', 'Start01110010ACK->c =0<-Adr:11111111ACK->c =0<-Data:Ende');
    assert.deepEqual(
      (await session.waitFor(() => session.bench(), (rows) => rows.length === 2)).map((row) => row.name),
      ['PCF8574 0x40', 'PCF8574A 0x72']);
  });
});

describe('value texts and message boxes', () => {
  let session;
  let engine;
  before(async () => {
    session = await PageSession.open(site.browser, site.url);
    engine = await loadCompiledEngine();
  });
  after(() => session.close());

  test('"Write data" writes, range-checks or rejects each value text as the window does', async () => {
    for (const { text, written, rangeMessage } of engine.valueCases()) {
      await session.setText('Edit2', text);
      await session.click('ButtonWrite');
      if (written < 0 || rangeMessage) {
        const [box] = await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
        assert.deepEqual(
          box,
          written < 0
            ? { caption: 'i2cbuscheck', text: `'${text}' ist kein gültiger Integerwert.`, stopIcon: true, markup: 0 }
            : { caption: 'Data is to big', text: 'Error', stopIcon: false, markup: 0 },
          `the box for ${JSON.stringify(text)}`);
        await session.answerBox();
      }
      if (written >= 0) {
        await session.waitForText('StatusBar1', `Start01000000ACK->c =0<-Adr:${bits(written)}ACK->c =0<-Data:Ende`);
      }
      assert.equal(await session.text('Edit2'), text);
    }
  });

  test('a value text with markup is shown literally in the error box', async () => {
    const typed = '<b>7</b>&lt;';
    await session.setText('Edit2', typed);
    await session.click('ButtonWrite');
    const [box] = await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
    assert.equal(box.text, `'${typed}' ist kein gültiger Integerwert.`);
    assert.equal(box.markup, 0);
    await session.answerBox();
  });
});

describe('the running light and polling', () => {
  let session;
  before(async () => {
    session = await PageSession.open(site.browser, site.url);
  });
  after(() => session.close());

  test('the light walks one bit over the outputs, one write per tick, and starts again', async () => {
    const shown = await session.recordTexts('Edit2');
    await session.click('CheckBoxCount');
    await session.waitFor(() => session.enabled('ButtonWrite'), (enabled) => !enabled);
    const values = (await shown(12)).map(Number);
    for (let i = 1; i < values.length; ++i) {
      assert.equal(values[i], values[i - 1] === 128 ? 1 : values[i - 1] * 2, `after ${values.slice(0, i + 1)}`);
    }
    assert.equal(values[0], 1, 'the light starts at the lowest output');
  });

  test('polling takes over from the light, reads every tick and sees a switch at once', async () => {
    await session.click('CheckBoxRead');
    const state = async () => [
      await session.checked('CheckBoxCount'),
      await session.enabled('ButtonWrite'),
      await session.enabled('ButtonRead'),
    ];
    await session.waitFor(state, ([light, write, read]) => !light && write && !read);
    await session.waitFor(() => session.text('Edit1'), (text) => text === '11111111 -> 255');
    await session.pullSwitch(0x40, 0);
    await session.waitFor(() => session.text('Edit1'), (text) => text === '11111110 -> 254');
    await session.pullSwitch(0x40, 0);
  });

  test('a box opened while polling runs holds its command while the ticks go on', async () => {
    // Typed and clicked before the next tick: the loop takes both first.
    await session.page.$eval(session.control('Edit2'), (edit) => {
      edit.value = '300';
      edit.dispatchEvent(new Event('input', { bubbles: true }));
      document.querySelector('.window [data-name="ButtonWrite"]').click();
    });
    const [box] = await session.waitFor(() => session.boxes(), (boxes) => boxes.length === 1);
    assert.equal(box.caption, 'Data is to big');
    const traces = await session.recordTexts('StatusBar1');
    await session.pullSwitch(0x40, 7);
    await session.waitForText('Edit1', '01111111 -> 127');
    const heldWrite = 'Start01000000ACK->c =0<-Adr:00000000ACK->c =0<-Data:Ende';
    assert.ok(!(await traces(1)).includes(heldWrite), 'the write waits for the box');
    await session.answerBox();
    await session.waitFor(() => traces(1), (shown) => shown.includes(heldWrite));
    await session.click('CheckBoxRead');
    await session.waitFor(() => session.enabled('ButtonRead'), (enabled) => enabled);
  });
});

describe('the window on the page', () => {
  let session;
  before(async () => {
    session = await PageSession.open(site.browser, site.url);
  });
  after(() => session.close());

  // The desktop window of the same build (tests/web/desktop_window_layout.cpp), when the test command has one.
  const desktopLayout = process.env.I2CBUS_DESKTOP_LAYOUT;

  test('the controls sit where the desktop window has them, with their captions and states', async () => {
    const layout = await session.page.$$eval('.window .client > [data-name]', (nodes) => {
      const client = document.querySelector('.window .client').getBoundingClientRect();
      return Object.fromEntries(nodes.map((node) => {
        const box = node.getBoundingClientRect();
        return [node.dataset.name, [box.left - client.left, box.top - client.top, box.width, box.height].map(Math.round)];
      }));
    });
    const picture = `${process.env.I2CBUS_WEB_BUILD ?? 'build'}/page-window.png`;
    await (await session.page.$('.window .client')).screenshot({ path: picture });
    // Without the desktop program, the form description's rectangles, which Qt takes as they are.
    const expected = desktopLayout
      ? JSON.parse(execFileSync(desktopLayout, [picture.replace('page-', 'desktop-')], { encoding: 'utf8' }))
      : {
          Button1: [48, 128, 75, 25], ButtonWrite: [48, 224, 75, 25], Edit2: [48, 192, 161, 21],
          RadioGroup1: [48, 24, 113, 89], RadioCom1: [64, 48, 65, 17], RadioCom2: [64, 72, 81, 17],
          StatusBar1: [0, 364, 467, 19], BitBtn1: [352, 320, 91, 25], ComboBox1: [192, 56, 145, 21],
          ComboBox2: [368, 56, 73, 21], Edit1: [48, 280, 161, 21], ButtonRead: [48, 312, 75, 25],
          CheckBoxCount: [144, 224, 65, 17], CheckBoxRead: [144, 312, 81, 17],
        };
    assert.ok(Object.keys(expected).length >= 14, JSON.stringify(expected));
    for (const [name, rectangle] of Object.entries(expected)) {
      assert.ok(layout[name], `${name} is on the page`);
      layout[name].forEach((value, i) =>
        assert.ok(Math.abs(value - rectangle[i]) <= 2, `${name}: page ${layout[name]}, desktop ${rectangle}`));
    }
    for (const label of ['Label1', 'Label2', 'Label3', 'Label4']) assert.ok(layout[label], label);
    assert.deepEqual(layout.Label1.slice(0, 2), [192, 32]);
    assert.deepEqual(
      await Promise.all(['Label1', 'Label2', 'RadioGroup1', 'Button1', 'BitBtn1', 'Edit1', 'ComboBox1'].map((name) =>
        session.text(name))),
      ['Base address :', 'Offset', 'Comport', 'Open COM', 'Schließen', 'EditRead', 'PCF8574     Adr.=0x40']);
    assert.deepEqual([await session.checked('RadioCom1'), await session.checked('RadioCom2')], [false, true]);
    assert.equal(await session.page.title(), 'I2C bus check');
    assert.equal(await session.page.$eval('.window .window-caption', (node) => node.textContent), 'I2C bus check');
    assert.match(await session.page.$eval('.window-icon', (icon) => icon.src), /^data:image\/png/);
  });

  test('Tab walks the controls in their tab order, the checked radio button only', async () => {
    await session.page.focus(session.control('Button1'));
    const walk = [];
    for (let i = 0; i < 12; ++i) {
      await session.page.keyboard.press('Tab');
      walk.push(await session.page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name));
    }
    assert.deepEqual(walk, ['ButtonWrite', 'Edit2', 'RadioCom2', 'BitBtn1', 'ComboBox1', 'ComboBox2', 'Edit1',
      'ButtonRead', 'CheckBoxCount', 'CheckBoxRead', 'Button1', 'ButtonWrite']);
  });

  test('the arrow keys step through a drop-down list, which the next command takes', async () => {
    await session.page.focus(`${session.control('ComboBox2')} input`);
    await session.page.keyboard.press('ArrowDown');
    await session.page.keyboard.press('ArrowDown');
    assert.equal(await session.text('ComboBox2'), '2');
    await session.click('ButtonRead');
    await session.waitForText('StatusBar1', 'Start01000011ACK->c =10<-Adr:DatareadEnde');
  });

  test('the close button, by its access key Alt+C, ends the program', async () => {
    await session.page.keyboard.down('Alt');
    await session.page.keyboard.press('c');
    await session.page.keyboard.up('Alt');
    await session.waitFor(() => session.notices(), (lines) => lines.length === 1);
    assert.deepEqual(await session.notices(), ['The program has ended. Reload the page to start it again.']);
    assert.deepEqual(session.problems, []);
  });
});

// The page in headless Chromium, served as scripts/web.sh serves it, looked
// at where the operator looks: the mirrored controls by their names, the
// boxes, the notices and the bench.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { after, before } from 'node:test';

import { installFakeSerial } from './fake_serial.mjs';

const puppeteer = createRequire(import.meta.url)(path.resolve('web/node_modules/puppeteer-core'));

export const site = process.env.I2CBUS_WEB_SITE ?? path.resolve('build/web');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';

export async function serveSite(folder = site) {
  const server = spawn('python3', [path.resolve('web/serve.py'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  return { url: String(line).trim(), close: () => server.kill() };
}

export async function launchBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'i2cbus-page-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    userDataDir: profile,
    args: [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The served page and the browser for one file's tests: started before
// them, ended after them. browser is the browser's own profile;
// freshProfile() gives one whose Web Serial grants and page memory start empty.
export function pageAndBrowser() {
  let server;
  let chromium;
  before(async () => {
    server = await serveSite();
    chromium = await launchBrowser();
  });
  after(async () => {
    await chromium?.close();
    server?.close();
  });
  return {
    get url() {
      return server.url;
    },
    get browser() {
      return chromium.browser;
    },
    freshProfile: () => chromium.browser.createBrowserContext(),
  };
}

export class PageSession {
  // browser: the browser or one of its contexts. serial: the fake's settings
  // (fake_serial.mjs); null leaves the browser's own, 'missing' takes it away.
  static async open(browser, url, { driver = 'sim', serial = {} } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 800 });
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    if (serial === 'missing') {
      await page.evaluateOnNewDocument(() => delete Navigator.prototype.serial);
    } else if (serial) {
      await page.evaluateOnNewDocument(installFakeSerial, serial);
    }
    const session = new PageSession(page, problems);
    if (driver) {
      await page.goto(`${url}?driver=${driver}`);
      await page.waitForSelector('.window:not([hidden]) [data-name=StatusBar1]', { timeout: 15000 });
    } else {
      await page.goto(url);
    }
    return session;
  }

  constructor(page, problems) {
    this.page = page;
    this.problems = problems;
  }

  control(name) {
    return `.window [data-name="${name}"]`;
  }

  async click(name) {
    await this.page.click(this.control(name));
  }

  // The text the operator reads: an edit field's value, otherwise the caption.
  async text(name) {
    return this.page.$eval(this.control(name), (node) =>
      node.matches('input') ? node.value : (node.querySelector('input[type=text]')?.value ?? node.textContent));
  }

  async checked(name) {
    return this.page.$eval(this.control(name), (node) => node.querySelector('input').checked);
  }

  async enabled(name) {
    return this.page.$eval(this.control(name), (node) => !(node.matches(':disabled') || node.querySelector(':disabled')));
  }

  // Replaces the text as one edit, as pasting does.
  async setText(name, text) {
    await this.page.$eval(this.control(name), (node, value) => {
      node.value = value;
      node.dispatchEvent(new Event('input', { bubbles: true }));
    }, text);
  }

  async waitFor(what, predicate, timeout = 10000) {
    const end = Date.now() + timeout;
    let last;
    for (;;) {
      last = await what();
      if (predicate(last)) return last;
      if (Date.now() > end) throw new Error(`gave up waiting; last seen: ${JSON.stringify(last)}`);
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  }

  // Waits until the control shows the text; fails naming what it showed last.
  async waitForText(name, expected, timeout) {
    return this.waitFor(() => this.text(name), (text) => text === expected, timeout);
  }

  // Records every text that the page shows in the control from now on; the
  // function returned waits until `count` were shown and gives them.
  async recordTexts(name) {
    await this.page.evaluate((watched) => {
      window.shownTexts = [];
      window.watchedControl = watched;
      if (window.watchingTexts) return;
      window.watchingTexts = true;
      const setText = FormView.prototype.setText;
      FormView.prototype.setText = function (element, text) {
        if (element.node.dataset.name === window.watchedControl) window.shownTexts.push(text);
        setText.call(this, element, text);
      };
    }, name);
    return (count) =>
      this.waitFor(() => this.page.evaluate(() => window.shownTexts.slice()), (texts) => texts.length >= count);
  }

  // The open boxes, lowest first: caption, text, stop icon, markup elements in the text.
  async boxes() {
    return this.page.$$eval('.box', (boxes) =>
      boxes.map((box) => ({
        caption: box.querySelector('.window-caption').textContent,
        text: box.querySelector('.box-text').textContent,
        stopIcon: !!box.querySelector('.box-stop'),
        markup: box.querySelector('.box-text').children.length,
      })));
  }

  async answerBox() {
    const count = (await this.boxes()).length;
    await this.page.click('.box-overlay:last-child .box-ok');
    await this.waitFor(async () => (await this.boxes()).length, (now) => now === count - 1);
  }

  async notices() {
    return this.page.$$eval('#notices .notice', (lines) => lines.map((line) => line.textContent));
  }

  // The bench: each device's name, lit lamps (P7 first) and pulled switches.
  async bench() {
    return this.page.$$eval('.bench-row', (rows) =>
      rows.map((row) => ({
        name: row.querySelector('.bench-name').textContent,
        lamps: [...row.querySelectorAll('.lamp')].map((lamp) => (lamp.classList.contains('lit') ? 1 : 0)).join(''),
      })));
  }

  async pullSwitch(address, bit) {
    await this.page.click(`.bench-row[data-address="${address}"] .pull[data-bit="${bit}"]`);
  }

  async removeDevice(address) {
    await this.page.click(`.bench-row[data-address="${address}"] .bench-remove`);
  }

  // The fake port's calls and the program's pauses up to now.
  async serialLog() {
    return this.page.evaluate(() => {
      window.fakeSerialLogPauses();
      return window.fakeSerialLog.slice();
    });
  }

  async close() {
    await this.page.close();
  }
}

// The page's rows of the benchmark: the program in headless Chromium on the
// simulated expander. Pauses, cycles (timed by the simulated bus from its
// first line change to its last), the modes' rates from the window's texts,
// start-up to the window shown; medians, as the desktop rows.
// Usage: node benchmark/page_benchmark.mjs (I2CBUS_WEB_SITE: the page's folder)
import { PageSession, launchBrowser, serveSite } from '../tests/web/page_session.mjs';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const server = await serveSite();
const chromium = await launchBrowser();
const rows = [];
const row = (measure, value, unit, ratio = '', to = '', goal = '', met = null) =>
  rows.push([measure, `${value.toFixed(unit === 'ms' ? 2 : 1)} ${unit}`, ratio, to, goal, met === null ? '' : met ? 'met' : 'MISSED']);

try {
  const startups = [];
  for (let run = 0; run < 5; ++run) {
    const session = await PageSession.open(chromium.browser, server.url);
    startups.push(await session.page.evaluate(() => window.programShownAt));
    await session.close();
  }

  const session = await PageSession.open(chromium.browser, server.url);
  // The pause the program's Sleep(1) makes: one Atomics.wait of 1 ms in a worker.
  const floors = await session.page.evaluate(async () => {
    const source = `onmessage = () => {
      const word = new Int32Array(new SharedArrayBuffer(4));
      const floors = [];
      for (let run = 0; run < 40; ++run) {
        const start = performance.now();
        for (let i = 0; i < 39; ++i) Atomics.wait(word, 0, 0, 1);
        floors.push(performance.now() - start);
      }
      postMessage(floors);
    };`;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.postMessage(null);
    return new Promise((resolve) => (worker.onmessage = ({ data }) => resolve(data)));
  });

  // Every cycle that the bench draws, by its duration, and every text that the watched control shows.
  await session.page.evaluate(() => {
    window.benchmarkTexts = [];
    window.benchmarkCycles = [];
    const setText = FormView.prototype.setText;
    FormView.prototype.setText = function (element, text) {
      if (element.node.dataset.name === window.benchmarkWatched) window.benchmarkTexts.push(performance.now());
      setText.call(this, element, text);
    };
    const showDiagram = BenchView.prototype.showDiagram;
    BenchView.prototype.showDiagram = function (text) {
      window.benchmarkCycles.push(Number(text.split('\n')[pageProtocol.diagramHeader.indexOf('durationNs')]) / 1e6);
      showDiagram.call(this, text);
    };
  });
  const recorded = () => session.page.evaluate(() => {
    const times = window.benchmarkTexts;
    return { cycles: window.benchmarkCycles.slice(), gaps: times.slice(1).map((time, i) => time - times[i]) };
  });
  const startRecording = (watched) => session.page.evaluate((name) => {
    window.benchmarkWatched = name;
    window.benchmarkTexts = [];
    window.benchmarkCycles = [];
  }, watched);

  // The cycles, one command at a time: the bench draws each (while the modes
  // run it draws only a few a second, which the modes' rows below leave out).
  const commandCycles = async (button, count) => {
    await startRecording(null);
    for (let i = 0; i < count; ++i) {
      await session.click(button);
      await session.waitFor(() => session.page.evaluate(() => window.benchmarkCycles.length), (drawn) => drawn > i);
    }
    return (await recorded()).cycles;
  };
  const writes = await commandCycles('ButtonWrite', 21);
  const reads = await commandCycles('ButtonRead', 21);

  // Every text that a mode shows, for `seconds`.
  const runMode = async (box, watched, seconds) => {
    await startRecording(watched);
    await session.click(box);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    await session.click(box);
    return recorded();
  };
  const light = await runMode('CheckBoxCount', 'Edit2', 4);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const polling = await runMode('CheckBoxRead', 'Edit1', 4);
  await session.close();

  const floor = median(floors);
  row('page: pause floor, 39 × Sleep(1)', floor, 'ms', `${(floor / 39).toFixed(3)} ms each`, '', '≤ 1.25 ms',
    floor / 39 <= 1.25);
  const write = median(writes);
  row('page: write cycle', write, 'ms', `${(write / 39).toFixed(3)} × 39 ms; ${(write / floor).toFixed(3)}`,
    'floor', '≤ 1.02', write / floor <= 1.02);
  const read = median(reads);
  const readFloor = (floor * 38) / 39;
  row('page: read cycle', read, 'ms', `${(read / 38).toFixed(3)} × 38 ms; ${(read / readFloor).toFixed(3)}`,
    '38/39 floor', '≤ 1.02', read / readFloor <= 1.02);
  const lightRate = 1000 / median(light.gaps);
  row('page: running light, median tick', lightRate, 'writes/s', (lightRate * write / 1000).toFixed(3),
    'per write cycle');
  const pollRate = 1000 / median(polling.gaps);
  // Each tick of polling writes 255 and then reads: a write and a read cycle.
  row('page: polling, median tick', pollRate, 'reads/s', (pollRate * (write + read) / 1000).toFixed(3),
    'per write + read cycle');
  const startup = median(startups);
  row('page: start-up to window shown', startup, 'ms', '', '', '≤ 1500 ms', startup <= 1500);
} finally {
  await chromium.close();
  server.close();
}

const header = ['measure', 'median', 'ratio', 'to', 'goal', ''];
const widths = header.map((_, i) => Math.max(...[header, ...rows].map((cells) => cells[i].length)));
for (const cells of [header, ...rows]) {
  console.log(cells.map((cell, i) => (i === 1 || i === 2 ? cell.padStart(widths[i]) : cell.padEnd(widths[i])))
    .join('  ').trimEnd());
}
const missed = rows.some((cells) => cells[5] === 'MISSED');
console.log(`\n${missed ? 'some goals MISSED' : 'all goals met'} on the page`);
if (missed) process.exitCode = 1;

// Loads the engine and simulator compiled for Node (compiled_engine.cpp) from
// the page's build folder, given in I2CBUS_WEB_BUILD.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

export const webBuild = process.env.I2CBUS_WEB_BUILD ?? path.resolve('build/web-build');

export async function loadCompiledEngine() {
  const folder = path.join(webBuild, 'tests/web');
  const create = createRequire(import.meta.url)(path.join(folder, 'compiled_engine.js'));
  // Given the bytes, the module does not fetch its .wasm, which Node cannot.
  const module = await create({ wasmBinary: readFileSync(path.join(folder, 'compiled_engine.wasm')) });
  const text = (name, ...numbers) => module.ccall(name, 'string', numbers.map(() => 'number'), numbers);
  const number = (name, ...numbers) => module.ccall(name, 'number', numbers.map(() => 'number'), numbers);
  return {
    writeCycle: (address, value) => text('WriteCycle', address, value),
    readCycle: (address) => text('ReadCycle', address).split('\n'),
    lineCalls: () => text('LineCalls').split(' '),
    outputLatch: (address) => number('OutputLatch', address),
    pullInputs: (address, levels) => number('PullInputs', address, levels),
    removeDevice: (address) => number('RemoveDevice', address),
    // The desktop tests' expectation of a whole cycle, line calls and pauses.
    expectedWriteCycle: (address, value) => text('ExpectedWriteCycle', address, value).split(' '),
    expectedReadCycle: (address, value) => text('ExpectedReadCycle', address, value).split(' '),
    // The window tests' value texts: { text, written (-1: rejected), rangeMessage }.
    valueCases: () =>
      text('ValueCases')
        .split('\n')
        .slice(0, -1)
        .map((line) => {
          const [written, rangeMessage] = line.split(' ', 2).map(Number);
          return { written, rangeMessage: rangeMessage === 1, text: line.split(' ').slice(2).join(' ') };
        }),
  };
}

// The Qt-free GoogleTest suites of the desktop build, compiled to
// WebAssembly as the page compiles their code, each run under Node.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';

import { webBuild } from './compiled_engine.mjs';

const suites = ['engine_suite', 'sim_core_suite', 'addresses_suite', 'platform_text_suite', 'message_loop_suite'];
for (const suite of suites) {
  test(`${suite} passes in WebAssembly`, () => {
    const run = spawnSync(process.execPath, [path.join(webBuild, 'tests/web', `${suite}.js`)], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stdout + run.stderr);
    assert.match(run.stdout, /\[ {2}PASSED {2}\] \d+ tests?\./);
    assert.doesNotMatch(run.stdout, /FAILED|DISABLED/);
  });
}

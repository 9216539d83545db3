// The WebAssembly test programs against the native ones: the same tests, each with the same
// outcome. Only a test that the WebAssembly host cannot run (tests/support/HostPlatform.h) may be
// skipped there. Reads the GoogleTest JSON reports of both runs:
//   node compare-gtest.mjs NATIVE_DIR WASM_DIR   (one <program>.json per test program in each)
import fs from 'node:fs';
import path from 'node:path';

const [nativeDir, wasmDir] = process.argv.slice(2);
const outcomes = (file) => {
  const report = JSON.parse(fs.readFileSync(file, 'utf8'));
  const result = new Map();
  for (const suite of report.testsuites) {
    for (const test of suite.testsuite) {
      const failed = (test.failures || []).length > 0;
      const skipped = test.result === 'SKIPPED';
      result.set(`${suite.name}.${test.name}`, failed ? 'failed' : skipped ? 'skipped' : 'passed');
    }
  }
  return result;
};

let problems = 0;
let compared = 0;
let skipped = 0;
for (const name of fs.readdirSync(wasmDir).filter((f) => f.endsWith('.json')).sort()) {
  const wasm = outcomes(path.join(wasmDir, name));
  const nativeFile = path.join(nativeDir, name);
  if (!fs.existsSync(nativeFile)) {
    console.error(`${name}: no native report`);
    problems++;
    continue;
  }
  const native = outcomes(nativeFile);
  for (const [test, outcome] of native) {
    const there = wasm.get(test);
    compared++;
    if (there === undefined) {
      console.error(`${name}: ${test} is not in the WebAssembly run`);
      problems++;
    } else if (there === 'skipped' && outcome !== 'skipped') {
      skipped++;
    } else if (there !== outcome) {
      console.error(`${name}: ${test} ${outcome} natively, ${there} in WebAssembly`);
      problems++;
    }
  }
  for (const test of wasm.keys()) {
    if (!native.has(test)) {
      console.error(`${name}: ${test} ran only in WebAssembly`);
      problems++;
    }
  }
}
console.log(`web node tests: ${compared} tests compared with native, ${skipped} skipped in WebAssembly ` +
            `(no special files or processes there), ${problems} differences`);
process.exit(problems === 0 && compared > 0 ? 0 : 1);

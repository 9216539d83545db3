// Runs the Node build of the library smoke program and checks what it reports: exit status 0,
// every library's check "ok", and the closing "smoke: all passed".
//   node run-node.mjs path/to/smoke-node.js
import { spawnSync } from 'node:child_process';

const EXPECTED = ['exceptions', 'zlib', 'libcrypto', 'vorbis', 'sdl2_image', 'sdl2_ttf'];

const program = process.argv[2];
if (!program) {
  console.error('usage: node run-node.mjs SMOKE_NODE_JS');
  process.exit(2);
}

// Node's built-in fetch breaks emscripten 3.1.6's loader of the .wasm file.
const run = spawnSync(process.execPath, ['--no-experimental-fetch', program], {
  encoding: 'utf8',
  timeout: 120_000,
});
process.stdout.write(run.stdout ?? '');
process.stderr.write(run.stderr ?? '');

const problems = [];
if (run.error) problems.push(`could not run: ${run.error.message}`);
if (run.status !== 0) problems.push(`exit status ${run.status}${run.signal ? ` (signal ${run.signal})` : ''}`);
const lines = (run.stdout ?? '').split('\n');
for (const name of EXPECTED) {
  if (!lines.includes(`smoke: ${name} ok`)) problems.push(`no "smoke: ${name} ok"`);
}
if (!lines.includes('smoke: all passed')) problems.push('no "smoke: all passed"');

if (problems.length > 0) {
  console.error(`node smoke: FAILED: ${problems.join('; ')}`);
  process.exit(1);
}
console.log('node smoke: passed');

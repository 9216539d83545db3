// The page's HTTP client (HttpPageCheck.cpp, built for the browser) in Debian's headless chromium,
// against a server of this script on another loopback port (so every request is cross-origin, with
// its CORS preflight, as the cloud's are): the same outcomes as the desktop client gives for an
// answer, a body over the limit, an error body, time-outs, a redirect, refused addresses and
// headers, and nobody listening.
//   node http-check.mjs PROGRAM_DIR
// PROGRAM_DIR holds bw_http_page_check.js/.wasm; index.html comes from beside this script.
import { copyFileSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../support.mjs';

const require = createRequire(import.meta.url);
const here = dirname(fileURLToPath(import.meta.url));
const BIG = 100 * 1024;

const programDir = process.argv[2];
if (!programDir) {
  console.error('usage: node http-check.mjs PROGRAM_DIR');
  process.exit(2);
}

const listen = (server) => new Promise((r) => server.listen(0, '127.0.0.1', () => r(server.address().port)));

const seen = [];
const api = http.createServer((req, res) => {
  const cors = {
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Headers': 'authorization, content-type, x-token',
    'Access-Control-Allow-Methods': 'GET, POST, PUT, DELETE',
  };
  const url = new URL(req.url, 'http://127.0.0.1');
  if (req.method === 'OPTIONS') {
    res.writeHead(204, cors).end();
    return;
  }
  seen.push(url.pathname);
  let body = '';
  req.on('data', (chunk) => { body += chunk; });
  req.on('end', () => {
    switch (url.pathname) {
      case '/echo':
        res.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
        res.end(JSON.stringify({ m: req.method, q: url.search, a: req.headers.authorization || '', b: body }));
        break;
      case '/big': res.writeHead(200, cors).end('b'.repeat(BIG)); break;
      case '/error-big': res.writeHead(500, cors).end('e'.repeat(BIG)); break;
      case '/slow-headers': setTimeout(() => res.writeHead(200, cors).end('late'), 5000); break;
      case '/slow-body': {
        res.writeHead(200, cors);
        res.write('start');
        const timer = setInterval(() => res.write('.'), 200);
        setTimeout(() => { clearInterval(timer); res.end(); }, 5000);
        break;
      }
      case '/redirect': res.writeHead(302, { ...cors, Location: '/echo' }).end(); break;
      default: res.writeHead(404, cors).end();
    }
  });
});

// A port that was free a moment ago and has nobody on it.
async function closedPort() {
  const probe = net.createServer();
  const port = await listen(probe);
  await new Promise((r) => probe.close(r));
  return port;
}

async function main() {
  const site = mkdtempSync(join(tmpdir(), 'bw-http-check-'));
  for (const name of readdirSync(programDir)) {
    if (/^bw_http_page_check\.(js|wasm)$/.test(name)) copyFileSync(join(programDir, name), join(site, name));
  }
  copyFileSync(join(here, 'index.html'), join(site, 'index.html'));
  const files = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
    if (!/^[\w.]+$/.test(name)) return res.writeHead(404).end();
    const type = name.endsWith('.wasm') ? 'application/wasm' : name.endsWith('.js') ? 'text/javascript' : 'text/html';
    try {
      res.writeHead(200, { 'Content-Type': type }).end(require('node:fs').readFileSync(join(site, name)));
    } catch {
      res.writeHead(404).end();
    }
  });
  const apiPort = await listen(api);
  const filesPort = await listen(files);
  const closed = await closedPort();
  const browser = await launchChromium();
  const results = {};
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    const done = new Promise((r) => page.on('console', (msg) => {
      const text = msg.text();
      const m = text.match(/^bw-http (\S+) (.+?) (-?\d+) (\d+) ?(.*)$/);
      if (m) results[m[1]] = { transport: m[2], status: Number(m[3]), length: Number(m[4]), start: m[5] };
      if (text === 'bw-http-done') r();
    }));
    await page.goto(`http://127.0.0.1:${filesPort}/?server=${encodeURIComponent(`http://127.0.0.1:${apiPort}`)}` +
      `&closed=${encodeURIComponent(`http://127.0.0.1:${closed}`)}`);
    await Promise.race([done, new Promise((_, reject) => setTimeout(() => reject(new Error('no end of the check')), 120_000))]);
  } finally {
    await browser.close();
    api.close();
    files.close();
    rmSync(site, { recursive: true, force: true });
  }

  const expected = {
    'echo': (r) => r.transport === 'none' && r.status === 200 && r.start.startsWith('{"m":"POST","q":"?x=1","a":"Bearer pa'),
    'over-the-limit': (r) => r.transport === 'response too large',
    'a-larger-limit': (r) => r.transport === 'none' && r.status === 200 && r.length === BIG,
    'error-body-cut': (r) => r.transport === 'none' && r.status === 500 && r.length === 64 * 1024,
    'no-headers-in-time': (r) => r.transport === 'timed out',
    'no-whole-answer-in-time': (r) => r.transport === 'timed out',
    'redirect-not-followed': (r) => r.transport === 'transfer failed',
    'plain-http-elsewhere': (r) => r.transport === 'transfer failed',
    'header-with-line-break': (r) => r.transport === 'transfer failed',
    'nobody-listening': (r) => r.transport === 'could not connect',
  };
  let failed = problems.length;
  for (const problem of problems) console.log(`  FAILED: ${problem}`);
  for (const [name, ok] of Object.entries(expected)) {
    const result = results[name];
    const good = result !== undefined && ok(result);
    if (!good) failed++;
    console.log(`  ${good ? 'ok' : 'FAILED'}: ${name} ${JSON.stringify(result)}`);
  }
  // The refused requests never left the page: the server saw each other case once.
  const refusedReached = seen.filter((path) => path === '/echo').length !== 1;
  if (refusedReached) {
    failed++;
    console.log(`  FAILED: the server saw ${JSON.stringify(seen)}`);
  }
  if (failed) {
    console.error(`http check: ${failed} failed`);
    process.exit(1);
  }
  console.log('http check: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

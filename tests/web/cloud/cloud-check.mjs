// The page against the local cloud: the game's site in Debian's headless chromium, the
// Authentication and Storage emulators (tools/emulators/launch.js) and a stand-in of Google's
// authorization endpoint of our own, all on free loopback ports. Through the account screen, as a
// player does it:
//   - a new account made with an e-mail in one browser profile puts its save in the cloud;
//   - a fresh browser profile signing in to that account gets that cloud save;
//   - "Sign in with Google" signs in through the pop-up and the stand-in.
//   node cloud-check.mjs SITE_DIR SAVE_TOOL
// SAVE_TOOL is a native build's bramblewick-save, which reads the saves for the comparisons.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, mainMenuShows, serveFolder, tap } from '../support.mjs';


const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../../..');
const PROJECT = 'demo-bramblewick';
const BUCKET = `${PROJECT}.appspot.com`;
const PASSWORD = 'correct-horse-battery-9';
const WAIT_MS = 90_000;

const [siteArg, saveTool] = process.argv.slice(2);
if (!siteArg || !saveTool) {
  console.error('usage: node cloud-check.mjs SITE_DIR SAVE_TOOL');
  process.exit(2);
}
const site = resolve(siteArg);

// Resolves with the line a child prints that matches, or rejects when it ends first.
function waitForLine(child, pattern, what) {
  return new Promise((resolvePromise, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start: ${output}`)), 120_000);
    const onData = (chunk) => {
      output += chunk.toString();
      const m = output.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolvePromise(m);
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', (chunk) => { output += chunk.toString(); });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited (${code}): ${output}`));
    });
  });
}

async function startEmulators() {
  const child = spawn('node', [join(root, 'tools/emulators/launch.js'), '--parent-pid', String(process.pid)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const m = await waitForLine(child, /BRAMBLEWICK_EMULATORS_READY (\{.*\})/, 'the emulators');
  const ready = JSON.parse(m[1]);
  return { auth: ready.auth, storage: ready.storage, stop: () => child.kill('SIGTERM') };
}


// Google's authorization endpoint as the page's sign-in uses it (response_type=id_token): it
// checks the request and sends the pop-up straight back with the Authentication emulator's
// unsigned claims for one Google account, carrying the request's nonce and state.
function startGoogleStandIn(email) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const p = new URL(req.url, 'http://127.0.0.1').searchParams;
    requests.push(Object.fromEntries(p));
    const redirect = p.get('redirect_uri') || '';
    if (p.get('response_type') !== 'id_token' || p.get('client_id') !== 'web-client.test' || !p.get('state') ||
        !p.get('nonce') || !redirect.startsWith('http://127.0.0.1:')) {
      res.writeHead(400).end('bad request');
      return;
    }
    const claims = JSON.stringify({ sub: `google.com:${email}`, email, email_verified: true, nonce: p.get('nonce') });
    const answer = `id_token=${encodeURIComponent(claims)}&state=${encodeURIComponent(p.get('state'))}`;
    res.writeHead(302, { Location: `${redirect}#${answer}` }).end();
  });
  return new Promise((resolvePromise) => {
    server.listen(0, '127.0.0.1', () => resolvePromise({
      endpoint: `http://127.0.0.1:${server.address().port}/o/oauth2/v2/auth`,
      requests,
      stop: () => server.close(),
    }));
  });
}

// The site with deployment settings of its own, as a web host gives it its project: the built
// site's files, linked into a folder of the check's, beside a deployment.json for the emulators.
function siteFor(cloud, google, folder) {
  const shipped = JSON.parse(readFileSync(join(root, 'assets/deployment.json'), 'utf8'));
  const deployment = {
    ...shipped,
    apiKey: 'fake-api-key',
    projectId: PROJECT,
    storageBucket: BUCKET,
    authEmulatorHost: cloud.auth,
    storageEmulatorHost: cloud.storage,
    googleWebClientId: 'web-client.test',
    googleAuthorizationEndpoint: google.endpoint,
  };
  mkdirSync(folder);
  for (const name of readdirSync(site)) {
    if (name !== 'deployment.json') symlinkSync(join(site, name), join(folder, name));
  }
  writeFileSync(join(folder, 'deployment.json'), JSON.stringify(deployment, null, 2));
  return folder;
}

async function openGame(browser, url, problems) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (msg) => {
    // A cloud that has no server settings and no save yet answers 404, which the browser prints.
    if (msg.type() === 'error' && !/status of 404/.test(msg.text())) problems.push(`console error: ${msg.text()}`);
  });
  await page.goto(url);
  await page.waitForFunction(() => typeof FS !== 'undefined' && FS.analyzePath('/save/bramblewick.lock').exists, null,
    { timeout: WAIT_MS });
  return { context, page };
}

// A tap, and a moment for the game to answer it.
async function tapAndWait(page, x, y) {
  await tap(page, x, y);
  await page.waitForTimeout(400);
}

function readSaveFile(page, name) {
  return page.evaluate((file) => (FS.analyzePath(file).exists ? FS.readFile(file, { encoding: 'utf8' }) : null),
    `/save/${name}`);
}

async function waitForSaveFile(page, name) {
  await page.waitForFunction((file) => FS.analyzePath(file).exists, `/save/${name}`, { timeout: WAIT_MS });
  return readSaveFile(page, name);
}

async function waitForSession(page, email) {
  await page.waitForFunction((expected) => {
    if (!FS.analyzePath('/save/session.json').exists) return false;
    return JSON.parse(FS.readFile('/save/session.json', { encoding: 'utf8' })).email === expected;
  }, email, { timeout: WAIT_MS });
}

// From the start-up scene to the account screen: the sign once loaded, then the menu's "Sign in".
async function openAccountScreen(page) {
  const deadline = Date.now() + WAIT_MS;
  while (Date.now() < deadline) {
    await tapAndWait(page, 270, 290);
    if (await mainMenuShows(page)) break;
    await page.waitForTimeout(1000);
  }
  await tapAndWait(page, 270, 583);
  await page.waitForTimeout(800);
}

async function typeInto(page, x, y, text) {
  await tapAndWait(page, x, y);
  await page.keyboard.type(text, { delay: 15 });
}

// What the save tool reads of a save file: its tree, without the wrapper's encoding.
function decodeSave(text, scratch, name) {
  const file = join(scratch, name);
  writeFileSync(file, text);
  return execFileSync(saveTool, ['decode', file], { encoding: 'utf8' });
}

// Two save trees hold the same game when they differ at most in when they were last written.
function sameGame(a, b) {
  const withoutStamp = (text) => JSON.stringify(JSON.parse(text), (key, value) => (key === '_lastSaveDataTimeStamp' ? undefined : value));
  return withoutStamp(a) === withoutStamp(b);
}

async function cloudSave(cloud, email) {
  const signIn = await fetch(`http://${cloud.auth}/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=fake-api-key`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password: PASSWORD, returnSecureToken: true }),
  });
  const { idToken } = await signIn.json();
  const object = encodeURIComponent(`UserData/${email}.json`);
  const answer = await fetch(`http://${cloud.storage}/v0/b/${BUCKET}/o/${object}?alt=media`, {
    headers: { Authorization: `Firebase ${idToken}` },
  });
  return answer.ok ? answer.text() : null;
}

async function main() {
  const problems = [];
  const failures = [];
  const check = (ok, what) => {
    console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) failures.push(what);
  };
  const scratch = mkdtempSync(join(tmpdir(), 'bw-cloud-check-'));
  const cloud = await startEmulators();
  const googleEmail = 'grove-keeper@example.com';
  const google = await startGoogleStandIn(googleEmail);
  const server = await serveFolder(siteFor(cloud, google, join(scratch, 'site')));
  const browser = await launchChromium();
  const email = `web-${process.pid}-${Date.now()}@example.com`;
  try {
    // A new account in the first profile.
    const first = await openGame(browser, server.url, problems);
    await openAccountScreen(first.page);
    await tapAndWait(first.page, 270, 718);  // "Create account"
    await typeInto(first.page, 270, 325, email);
    await typeInto(first.page, 270, 390, PASSWORD);
    await typeInto(first.page, 270, 455, PASSWORD);
    await tapAndWait(first.page, 270, 568);  // "Sign up"
    await waitForSession(first.page, email);
    const firstLocal = await waitForSaveFile(first.page, `${email}.json`);
    let uploaded = null;
    for (let i = 0; i < 60 && uploaded === null; ++i) {
      uploaded = await cloudSave(cloud, email);
      if (uploaded === null) await new Promise((r) => setTimeout(r, 1000));
    }
    check(uploaded !== null, 'the new account\'s save is in the cloud');
    const cloudTree = uploaded !== null ? decodeSave(uploaded, scratch, 'cloud.json') : '';
    check(uploaded !== null && sameGame(cloudTree, decodeSave(firstLocal, scratch, 'first.json')),
      'the cloud save is the first profile\'s save');
    await first.context.close();

    // A fresh profile signs in to the account and gets that save.
    const second = await openGame(browser, server.url, problems);
    const ownStart = await waitForSaveFile(second.page, 'default_user.json');
    await openAccountScreen(second.page);
    await typeInto(second.page, 270, 335, email);
    await typeInto(second.page, 270, 400, PASSWORD);
    await tapAndWait(second.page, 270, 500);  // "Sign in"
    await waitForSession(second.page, email);
    const secondLocal = await waitForSaveFile(second.page, `${email}.json`);
    const secondTree = decodeSave(secondLocal, scratch, 'second.json');
    check(sameGame(secondTree, cloudTree), 'the fresh profile has the cloud save');
    check(!sameGame(secondTree, decodeSave(ownStart, scratch, 'own.json')), 'which is not the fresh profile\'s own new game');

    await second.context.close();

    // Google, through the pop-up and the stand-in, in a profile of its own.
    const third = await openGame(browser, server.url, problems);
    await openAccountScreen(third.page);
    const popup = third.page.waitForEvent('popup', { timeout: WAIT_MS });
    await tapAndWait(third.page, 270, 570);  // "Sign in with Google"
    await popup;
    await waitForSession(third.page, googleEmail);
    check(google.requests.length === 1 && google.requests[0].redirect_uri === `${server.url}google-return.html`,
      'Google sign-in went through the pop-up to the stand-in and back to the site\'s return page');
    await third.context.close();
  } finally {
    await browser.close();
    server.stop();
    google.stop();
    cloud.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
  for (const problem of problems) check(false, problem);
  if (failures.length) {
    console.error(`cloud check: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('cloud check: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

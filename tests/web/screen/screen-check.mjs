// The page's screen and input in Debian's headless chromium (the site of scripts/build-web):
//   - sharp: the drawing buffer is the canvas's box times the device pixel ratio (2 and 3);
//   - resize: after the window changes shape the canvas is again the largest portrait box that
//     fits, centred, its buffer follows, and a tap still lands where the game draws its button;
//   - touch: a phone's taps reach the game, and a finger's drag neither scrolls nor zooms the page;
//   - fast click: a press and release with nothing between them (one frame) still presses a button;
//   - sound: held until the first gesture without any page error, then running.
// Each case opens the site in a context of its own and fails on any page error or console error.
//   node screen-check.mjs SITE_DIR [SCREENSHOT_DIR]
// With SCREENSHOT_DIR, the pages it saw are written there (web-*.png, the screenshots of docs/).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { decodePng } from '../smoke/png.mjs';
import { launchChromium, serveFolder } from '../support.mjs';


// Generous: the machine may be busy with builds; every wait ends as soon as its condition holds.
const WAIT_MS = 180_000;
const ASPECT = 540 / 960;
// Where the game draws what the cases press, as shares of the canvas (x from the left, y from the top).
const TITLE_SIGN = [0.5, 0.3];
const PLAY_BUTTON = [0.5, 0.48];

const [site, shotDir] = process.argv.slice(2);
if (!site) {
  console.error('usage: node screen-check.mjs SITE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
if (shotDir) mkdirSync(shotDir, { recursive: true });


class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

async function open(browser, url, contextOptions) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (msg) => { if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`); });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.goto(url, { waitUntil: 'load', timeout: WAIT_MS });
  await page.waitForFunction(() => performance.getEntriesByName('bramblewick-first-frame').length > 0, null,
                             { timeout: WAIT_MS, polling: 100 });
  return { context, page, problems };
}

// The canvas's box in CSS pixels and its drawing buffer.
function canvasState(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height, bufferWidth: canvas.width,
             bufferHeight: canvas.height, ratio: devicePixelRatio, innerWidth, innerHeight };
  });
}

// The largest portrait box that fits, centred, with a buffer of its size times the pixel ratio.
function fitsWindow(s) {
  const width = Math.min(s.innerWidth, s.innerHeight * ASPECT);
  const height = Math.min(s.innerHeight, s.innerWidth / ASPECT);
  return Math.abs(s.width - width) <= 1 && Math.abs(s.height - height) <= 1 &&
         Math.abs(s.x - (s.innerWidth - s.width) / 2) <= 1 && Math.abs(s.y - (s.innerHeight - s.height) / 2) <= 1 &&
         Math.abs(s.bufferWidth - s.width * s.ratio) <= s.ratio + 1 &&
         Math.abs(s.bufferHeight - s.height * s.ratio) <= s.ratio + 1;
}

async function waitForFit(page) {
  const started = Date.now();
  let state = await canvasState(page);
  while (!fitsWindow(state) && Date.now() - started < WAIT_MS) {
    await page.waitForTimeout(100);
    state = await canvasState(page);
  }
  check(fitsWindow(state), `the canvas does not fit the window: ${JSON.stringify(state)}`);
  return state;
}

function pixelsOf(png) { return decodePng(png).pixels; }

// A new scene, not the start-up screen's fireflies: a quarter of the pixels changed.
function differs(a, b) {
  if (a.length !== b.length) return true;
  let changed = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) changed++;
  }
  return changed > a.length / 16;
}

// Presses at a share of the canvas with `press` until the picture changes to another scene (the
// game may still be loading, when the sign does nothing yet); false when it never does.
async function pressUntilChanged(page, share, press) {
  const canvas = page.locator('#canvas');
  const started = Date.now();
  while (Date.now() - started < WAIT_MS) {
    const box = await canvas.boundingBox();
    const before = pixelsOf(await canvas.screenshot());
    await press(box.x + box.width * share[0], box.y + box.height * share[1]);
    const deadline = Date.now() + 3000;
    while (Date.now() < deadline) {
      await page.waitForTimeout(250);
      if (differs(before, pixelsOf(await canvas.screenshot()))) {
        await page.waitForTimeout(1500);  // the new scene's entrance
        return true;
      }
    }
  }
  return false;
}

const instantClick = (page) => (x, y) => page.mouse.click(x, y);
const tap = (page) => (x, y) => page.touchscreen.tap(x, y);

async function save(page, name) {
  if (shotDir) writeFileSync(join(shotDir, name), await page.screenshot());
}

const CASES = [
  ['sharp on high-density screens', async (browser, url) => {
    for (const [width, height, ratio] of [[390, 844, 3], [900, 800, 2]]) {
      const { context, page, problems } = await open(browser, url, { viewport: { width, height }, deviceScaleFactor: ratio });
      const state = await waitForFit(page);
      check(state.ratio === ratio, `device pixel ratio ${state.ratio}, expected ${ratio}`);
      check(problems.length === 0, problems.join('; '));
      await context.close();
    }
  }],
  ['resize, and a tap lands where the game draws', async (browser, url) => {
    const { context, page, problems } = await open(browser, url, { viewport: { width: 900, height: 800 } });
    await waitForFit(page);
    for (const [width, height] of [[500, 960], [1280, 800]]) {
      await page.setViewportSize({ width, height });
      await waitForFit(page);
    }
    await save(page, 'web-desktop-startup.png');
    check(await pressUntilChanged(page, TITLE_SIGN, instantClick(page)), 'the start-up sign never opened the main menu');
    await save(page, 'web-desktop-main-menu.png');
    await page.setViewportSize({ width: 420, height: 900 });
    await waitForFit(page);
    check(await pressUntilChanged(page, PLAY_BUTTON, instantClick(page)), '"Play" after a resize never opened the board');
    await page.setViewportSize({ width: 1280, height: 800 });
    await waitForFit(page);
    await page.waitForTimeout(2000);  // the tutorial's first bubble
    await save(page, 'web-desktop-board-tutorial.png');
    check(problems.length === 0, problems.join('; '));
    await context.close();
  }],
  ['touch on a phone, without scrolling or zooming', async (browser, url) => {
    const { context, page, problems } = await open(browser, url,
      { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await waitForFit(page);
    const cdp = await context.newCDPSession(page);
    const finger = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    // A drag over the canvas and over the bar above it, and a double tap on the bar.
    for (const [x, y] of [[195, 400], [195, 30]]) {
      await finger('touchStart', x, y);
      for (let i = 1; i <= 5; i++) await finger('touchMove', x + 5 * i, y + 40 * i);
      await finger('touchEnd');
    }
    await page.touchscreen.tap(195, 30);
    await page.touchscreen.tap(195, 30);
    await page.waitForTimeout(500);
    const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
    check(view.x === 0 && view.y === 0 && view.scale === 1, `the page moved: ${JSON.stringify(view)}`);
    await waitForFit(page);
    await save(page, 'web-phone-startup.png');
    check(await pressUntilChanged(page, TITLE_SIGN, tap(page)), 'a tap on the start-up sign never opened the main menu');
    await save(page, 'web-phone-main-menu.png');
    check(await pressUntilChanged(page, PLAY_BUTTON, tap(page)), 'a tap on "Play" never opened the board');
    await page.waitForTimeout(2000);  // the tutorial's first bubble
    await save(page, 'web-phone-board-tutorial.png');
    check(problems.length === 0, problems.join('; '));
    await context.close();
  }],
  ['sound waits for the first gesture: a click on a desktop', (browser, url) => soundOnFirstGesture(browser, url, false)],
  ['sound waits for the first gesture: a tap on a phone', (browser, url) => soundOnFirstGesture(browser, url, true)],
];

// Playwright's evaluations count as gestures, and an audio context made during one starts
// running: the page reports its audio context on the console instead, and nothing is evaluated
// until the gesture.
async function soundOnFirstGesture(browser, url, phone) {
    const context = await browser.newContext(phone
      ? { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }
      : { viewport: { width: 540, height: 960 } });
    await context.addInitScript(() => {
      const Original = window.AudioContext;
      if (!Original) return;
      window.AudioContext = class extends Original {
        constructor(...options) {
          super(...options);
          console.log(`bw-audio made ${this.state}`);
          this.addEventListener('statechange', () => console.log(`bw-audio ${this.state}`));
        }
      };
    });
    const page = await context.newPage();
    const problems = [];
    const audio = [];
    page.on('console', (msg) => {
      if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
      if (msg.text().startsWith('bw-audio ')) audio.push(msg.text().slice(9));
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    const made = page.waitForEvent('console', { predicate: (msg) => msg.text().startsWith('bw-audio made'), timeout: WAIT_MS });
    await page.goto(url, { waitUntil: 'load', timeout: WAIT_MS });
    await made;
    // The game goes on silently: the start-up screen comes and its fireflies move.
    const canvas = page.locator('#canvas');
    const first = pixelsOf(await canvas.screenshot());
    const started = Date.now();
    let moved = false;
    while (!moved && Date.now() - started < WAIT_MS) {
      await page.waitForTimeout(250);
      const now = pixelsOf(await canvas.screenshot());
      moved = now.some((value, i) => value !== first[i]);
    }
    check(moved, 'the game stood still before any gesture');
    check(audio[0] === 'made suspended' && audio.length === 1, `the sound before any gesture: ${audio.join(', ')}`);
    check(problems.length === 0, problems.join('; '));
    const running = page.waitForEvent('console', { predicate: (msg) => msg.text() === 'bw-audio running', timeout: WAIT_MS });
    const box = await canvas.boundingBox();
    if (phone) {
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.9);
    } else {
      await page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.9);
    }
    await running;
    check(problems.length === 0, problems.join('; '));
    await context.close();
}

async function main() {
  const server = await serveFolder(resolve(site));
  // Sound held until a gesture, as a browser does for a page the user has not touched. A browser
  // of its own for every case: the browser remembers gestures on the site across its contexts.
  const failed = [];
  try {
    // BW_SCREEN_CASE=<words of a name> runs that case alone.
    const only = process.env.BW_SCREEN_CASE;
    for (const [name, run] of CASES.filter(([n]) => !only || n.includes(only))) {
      const browser = await launchChromium(['--autoplay-policy=document-user-activation-required']);
      try {
        await run(browser, server.url);
        console.log(`  ok: ${name}`);
      } catch (error) {
        failed.push(name);
        console.error(`  FAILED: ${name}: ${error instanceof Failure ? error.message : error.stack || error}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.stop();
  }
  if (failed.length > 0) {
    console.error(`screen check: FAILED (${failed.join(', ')})`);
    process.exit(1);
  }
  console.log('screen check: passed');
}

main().catch((error) => {
  console.error(`screen check: FAILED: ${error.stack || error}`);
  process.exit(1);
});

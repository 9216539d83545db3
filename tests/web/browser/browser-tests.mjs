// The game's site (scripts/build-web) in Debian's headless chromium, through what a player does
// with a page: the built-in player from the address, reloads, a tab closed in the middle of play,
// hours away, a second tab, and the site's own settings. Each case has a fresh browser context
// (its own IndexedDB and locks) unless it needs two pages of one profile; a page error fails it.
//   node browser-tests.mjs SITE_DIR [SHOTS_DIR] [CASE...]
// Every wait is for a condition, with a generous limit: nothing here depends on how fast the
// machine is.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, mainMenuShows, serveFolder, tap } from '../support.mjs';


const LONG_MS = 300_000;
// The game's own English texts (the browser here speaks English).
const ENGLISH = Object.fromEntries(JSON.parse(readFileSync(join(dirname(fileURLToPath(import.meta.url)),
  '../../../assets/Data/Localization/LocalizationJsonDB.en.json'), 'utf8')).localizations.map((e) => [e.id, e.value]));

const [site, shotsDir, ...only] = process.argv.slice(2);
if (!site) {
  console.error('usage: node browser-tests.mjs SITE_DIR [SHOTS_DIR] [CASE...]');
  process.exit(2);
}
if (shotsDir) mkdirSync(shotsDir, { recursive: true });


function check(condition, message) {
  if (!condition) throw new Error(message);
}

// A page of the context whose console and errors are kept; a page error ends the case.
async function openPage(context, name) {
  const page = await context.newPage();
  page.bwName = name;
  page.bwConsole = [];
  page.bwErrors = [];
  page.on('console', (msg) => page.bwConsole.push(msg.text()));
  page.on('pageerror', (error) => page.bwErrors.push(error.message));
  return page;
}

function errorsOf(page) {
  if (page.bwErrors.length > 0) throw new Error(`${page.bwName}: page error: ${page.bwErrors.join('; ')}`);
}

// Waits for `fn` (run in the page) to give a true value, failing at once on a page error.
async function waitIn(page, fn, arg, what) {
  const deadline = Date.now() + LONG_MS;
  for (;;) {
    errorsOf(page);
    const value = await page.evaluate(fn, arg).catch((e) => {
      if (page.isClosed()) throw new Error(`${page.bwName} closed while waiting for ${what}`);
      throw e;
    });
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${page.bwName}: no ${what} within ${LONG_MS / 1000} s`);
    await new Promise((wake) => setTimeout(wake, 250));
  }
}

// The built-in player's run to its end: its console line, its window object and its status.
async function autoplay(page, base, query) {
  await page.goto(`${base}?${query}`, { waitUntil: 'load' });
  const status = await waitIn(page, () => window.bramblewickAutoplayStatus !== undefined &&
                                        { status: window.bramblewickAutoplayStatus }, null, 'end of the run');
  const result = await page.evaluate(() => window.bramblewickResult);
  const lines = page.bwConsole.filter((text) => text.startsWith('bramblewick-result '));
  check(lines.length === 1, `${page.bwName}: ${lines.length} result lines in the console`);
  const printed = JSON.parse(lines[0].slice('bramblewick-result '.length));
  check(JSON.stringify(printed) === JSON.stringify(result),
        `${page.bwName}: the console's line ${lines[0]} and window.bramblewickResult ${JSON.stringify(result)} differ`);
  return { status: status.status, result };
}

// Closes the tab as a player does (its pagehide runs) and waits until it has gone: with
// runBeforeUnload the close itself does not wait.
async function closeTab(page) {
  const gone = new Promise((wake) => page.once('close', wake));
  await page.close({ runBeforeUnload: true });
  await gone;
}

async function shot(page, name) {
  if (shotsDir) writeFileSync(join(shotsDir, `${name}.png`), await page.screenshot());
}

// The save as the page's file system holds it (IndexedDB's copy once read back).
function saveBytes(page) {
  return page.evaluate(() => {
    const path = '/save/default_user.json';
    return Module.FS.analyzePath(path).exists ? Array.from(Module.FS.readFile(path)).join(',') : null;
  });
}

// A page that reads the save back from IndexedDB and stops there: a refused address starts no game.
async function readBack(context, base, name) {
  const page = await openPage(context, name);
  await page.goto(`${base}?autoplay=none`, { waitUntil: 'load' });
  await waitIn(page, () => document.getElementById('bw-notice') !== null, null, 'refusal of the address');
  const bytes = await saveBytes(page);
  await page.close();
  return bytes;
}

// From the start-up scene to the main menu: the sign, once loaded, until the menu's blue account
// button is where the menu puts it.
async function reachMainMenu(page) {
  const deadline = Date.now() + LONG_MS;
  for (;;) {
    errorsOf(page);
    if (await mainMenuShows(page)) return;
    check(Date.now() < deadline, `${page.bwName}: the main menu never showed`);
    await tap(page, 270, 290);
    await page.waitForTimeout(700);
  }
}

const CASES = {
  // The player plays from the start-up screen through the tutorial onto the board, and says so.
  async 'the built-in player plays onto the board and reports its line'(browser, base) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await openPage(context, 'player');
    const { status, result } = await autoplay(page, base, 'autoplay=120&speed=20');
    await shot(page, 'autoplay-end');
    check(status === 0, `the run ended with status ${status}`);
    check(result.saved === true, `"saved" is ${result.saved}`);
    check(result.playerLevel >= 1 && result.elements >= 1 && result.frames > 0,
          `the run did not reach the board: ${JSON.stringify(result)}`);
    check(result.saveFile === '/save/default_user.json', `the save went to ${result.saveFile}`);
    const saves = await page.evaluate(() => Module.bwSaves);
    check(saves.kept === saves.written && saves.error === null, `saves ${JSON.stringify(saves)}`);
    await context.close();
  },

  // A bad address is refused on the page and in the console, and nothing is played.
  async 'a bad address is refused and nothing plays'(browser, base) {
    const context = await browser.newContext();
    const page = await openPage(context, 'refused');
    await page.goto(`${base}?autoplay=60&speed=700`, { waitUntil: 'load' });
    const notice = await waitIn(page, () => document.getElementById('bw-notice')?.textContent, null, 'refusal');
    check(notice.includes('speed needs a speed from 0.01 to 600'), `the page says: ${notice}`);
    check(page.bwConsole.some((text) => text.includes('speed needs a speed from 0.01 to 600')), 'nothing in the console');
    check(await page.evaluate(() => window.bramblewickAutoplayStatus === undefined && !Module.bwSaves), 'something ran');
    await context.close();
  },

  // What the run saved is what a reload reads back from IndexedDB.
  async 'progress survives a reload'(browser, base) {
    const context = await browser.newContext();
    const page = await openPage(context, 'first visit');
    const { result } = await autoplay(page, base, 'autoplay=30&speed=20');
    check(result.saved && result.playerLevel >= 1, `first visit: ${JSON.stringify(result)}`);
    const written = await saveBytes(page);
    await page.reload({ waitUntil: 'load' });
    await page.close();
    check(written !== null, 'no save after the run');
    check((await readBack(context, base, 'second visit')) === written, 'the save read back is not the run\'s');
    await context.close();
  },

  // A tab closed in the middle of play: the next visit goes on from where it was.
  async 'closing the tab in the middle of play keeps the last save'(browser, base) {
    const context = await browser.newContext();
    const page = await openPage(context, 'closed in play');
    await page.goto(`${base}?autoplay=3000&speed=20`, { waitUntil: 'load' });
    // Well into the board: several saves kept.
    await waitIn(page, () => Module.bwSaves && Module.bwSaves.kept >= 6, null, 'saves kept');
    await closeTab(page);
    const next = await openPage(context, 'next visit');
    const { result } = await autoplay(next, base, 'autoplay=0.1&speed=1');
    check(result.playerLevel >= 1, `the next visit starts a new game: ${JSON.stringify(result)}`);
    await context.close();
  },

  // Hours away with the page closed: the next visit pays what the creatures earned meanwhile.
  async 'offline earnings are paid when the page is opened hours later'(browser, base) {
    const results = [];
    for (const hoursAway of [0, 6]) {
      const context = await browser.newContext();
      await context.clock.install();
      const page = await openPage(context, 'before');
      const first = await autoplay(page, base, 'autoplay=600&speed=30');
      await closeTab(page);
      if (hoursAway > 0) await context.clock.fastForward(hoursAway * 3600 * 1000);
      const again = await openPage(context, 'after');
      const second = await autoplay(again, base, 'autoplay=0.1&speed=1');
      await shot(again, `offline-${hoursAway}h`);
      results.push({ hoursAway, before: first.result, after: second.result });
      await context.close();
    }
    console.log(`    ${JSON.stringify(results)}`);
    const gain = (r) => Number(r.after.points.split(';')[0]) * 10 ** Number(r.after.points.split(';')[1] || 0) -
                        Number(r.before.points.split(';')[0]) * 10 ** Number(r.before.points.split(';')[1] || 0);
    check(gain(results[1]) > gain(results[0]) + 100, `hours away earned nothing more: ${JSON.stringify(results)}`);
  },

  // A second tab of the site is refused and never touches the save; the first goes on.
  // A hidden tab gets no frames, so its pause save is made at the event itself.
  async 'hiding the tab makes the pause save'(browser, base) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const player = await openPage(context, 'player');
    // Past the tutorial, which saves nothing.
    const { result } = await autoplay(player, base, 'autoplay=120&speed=20');
    check(result.saved === true, `the player's run did not save: ${JSON.stringify(result)}`);
    await closeTab(player);
    const page = await openPage(context, 'hidden');
    await page.goto(base, { waitUntil: 'load' });
    await waitIn(page, () => Module.bwSaves !== undefined || (Module.FS && Module.FS.analyzePath('/save/default_user.json').exists),
                 null, 'the game');
    await reachMainMenu(page);
    const before = await page.evaluate(() => (Module.bwSaves ? Module.bwSaves.written : 0));
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const kept = await waitIn(page, (count) => Module.bwSaves && Module.bwSaves.written > count &&
                                               !Module.bwSaves.running && Module.bwSaves.kept === Module.bwSaves.written &&
                                               Module.bwSaves.kept, before, 'the pause save in IndexedDB');
    check(kept > before, 'no pause save');
    await context.close();
  },

  // "Exit" cannot close a tab: the closing save is made and kept, and the game starts afresh.
  async 'Exit makes the closing save and starts the game afresh'(browser, base) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await openPage(context, 'exit');
    await page.goto(base, { waitUntil: 'load' });
    await reachMainMenu(page);
    const reloaded = page.waitForEvent('load', { timeout: LONG_MS });
    await tap(page, 270, 807);
    await reloaded;
    check(page.bwConsole.every((text) => !text.includes('could not be kept')), 'the closing save was not kept');
    const saved = await waitIn(page, () => Module.FS && Module.FS.analyzePath('/save/default_user.json').exists,
                               null, 'the save read back after Exit');
    check(saved, 'no save after Exit');
    await reachMainMenu(page);
    await context.close();
  },

  async 'a second tab is refused'(browser, base) {
    const context = await browser.newContext();
    const first = await openPage(context, 'first tab');
    await first.goto(`${base}?autoplay=60&speed=20`, { waitUntil: 'load' });
    await waitIn(first, () => Module.bwSaves && Module.bwSaves.kept >= 1, null, 'a save kept');
    const second = await openPage(context, 'second tab');
    await second.goto(base, { waitUntil: 'load' });
    const notice = await waitIn(second, () => document.getElementById('bw-notice')?.textContent, null, 'refusal');
    check(notice === ENGLISH.Page_already_open, `the second tab says: ${notice}`);
    await shot(second, 'second-tab');
    check(await second.evaluate(() => !Module.FS.analyzePath('/save').exists && !Module.bwSaves),
          'the second tab read the save folder');
    const keptThen = await first.evaluate(() => Module.bwSaves.kept);
    // A tab in the background gets no frames: the first one plays on once it is in front again.
    await first.bringToFront();
    await waitIn(first, () => window.bramblewickAutoplayStatus !== undefined, null, 'end of the first tab\'s run');
    const { saved } = await first.evaluate(() => window.bramblewickResult);
    check(saved === true, 'the first tab\'s run did not save');
    check(await first.evaluate((then) => Module.bwSaves.kept > then, keptThen), 'the first tab saved no more');
    // Once the first tab has gone, the second starts on a reload.
    await closeTab(first);
    // The lock goes with the first tab's document, which the browser ends on its own time.
    const deadline = Date.now() + LONG_MS;
    for (let started = false; !started;) {
      check(Date.now() < deadline, 'the second tab never started after the first left');
      await second.reload({ waitUntil: 'load' });
      started = await waitIn(second, () => (document.getElementById('bw-notice') ? 'refused' : '') ||
                                           (Module.FS && Module.FS.analyzePath('/save/default_user.json').exists ? 'started' : ''),
                             null, 'start or refusal') === 'started';
    }
    await context.close();
  },

  // A copy into IndexedDB that fails is a save that failed.
  async 'a save not kept in IndexedDB is not saved'(browser, base) {
    const context = await browser.newContext();
    const page = await openPage(context, 'no storage');
    await page.goto(`${base}?autoplay=30&speed=20`, { waitUntil: 'load' });
    await waitIn(page, () => Boolean(window.Module && Module.FS && Module.FS.syncfs), null, 'the file system');
    await page.evaluate(() => {
      const real = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => (populate === true ? real(populate, done) : setTimeout(() => done(new Error('QuotaExceededError')), 0));
    });
    await waitIn(page, () => window.bramblewickAutoplayStatus !== undefined, null, 'end of the run');
    const result = await page.evaluate(() => window.bramblewickResult);
    check(result.saved === false, `"saved" is ${result.saved}`);
    check(await page.evaluate(() => window.bramblewickAutoplayStatus) === 1, 'the run ended well');
    check(page.bwConsole.some((text) => text.includes('was written but could not be kept (QuotaExceededError)')),
          'the save problem was not told');
    await context.close();
  },

  // The site's deployment.json is the game's, checked as a --config file is.
  async 'a broken deployment.json of the site stops the start with the reason'(browser, base) {
    const context = await browser.newContext();
    let asked = null;
    await context.route('**/deployment.json', (route) => {
      asked = route.request();
      route.fulfill({ status: 200, contentType: 'application/json', body: '{"online": ' });
    });
    const page = await openPage(context, 'broken settings');
    await page.goto(base, { waitUntil: 'load' });
    const notice = await waitIn(page, () => document.getElementById('bw-notice')?.textContent, null, 'start-up error');
    check(notice.includes('could not start') && notice.includes('/site/deployment.json'), `the page says: ${notice}`);
    check(asked !== null, 'deployment.json was not fetched');
    await context.close();
  },
};

async function main() {
  const server = await serveFolder(resolve(site));
  const browser = await launchChromium();
  const failed = [];
  try {
    for (const [name, run] of Object.entries(CASES)) {
      if (only.length > 0 && !only.some((word) => name.includes(word))) continue;
      const started = Date.now();
      try {
        await run(browser, server.url);
        console.log(`  ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed.push(name);
        console.log(`  FAIL ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  if (failed.length > 0) {
    console.error(`browser tests: FAILED: ${failed.join('; ')}`);
    process.exit(1);
  }
  console.log('browser tests: passed');
}

main().catch((error) => {
  console.error(`browser tests: FAILED: ${error.stack || error}`);
  process.exit(1);
});

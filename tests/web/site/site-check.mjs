// Opens the game's site (scripts/build-web) in Debian's headless chromium and checks that the page
// starts the game and draws its start-up scene: the canvas, at the game's portrait aspect inside
// the window, comes to show a picture (many colours, not one flat fill), no page error is raised,
// no console error is printed, no request fails and the page does not scroll.
//   node site-check.mjs SITE_DIR [SCREENSHOT.png] [WIDTHxHEIGHT]
// SITE_DIR is served by `python3 -m http.server` on a free loopback port for the check.
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { decodePng } from '../smoke/png.mjs';
import { serveFolder, launchChromium } from '../support.mjs';


const TIMEOUT_MS = 120_000;
const ASPECT = 540 / 960;
// A drawn scene has art in it; a cleared or blank canvas has a handful of colours at most.
const MIN_COLOURS = 64;

const [site, screenshotPath, size = '900x800'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node site-check.mjs SITE_DIR [SCREENSHOT.png] [WIDTHxHEIGHT]');
  process.exit(2);
}
const [width, height] = size.split('x').map(Number);


function colourCount(shot) {
  const seen = new Set();
  for (let i = 0; i < shot.pixels.length; i += 4 * 7) {
    seen.add((shot.pixels[i] << 16) | (shot.pixels[i + 1] << 8) | shot.pixels[i + 2]);
  }
  return seen.size;
}

async function main() {
  const problems = [];
  const server = await serveFolder(resolve(site));
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: 1 });
    page.on('console', (msg) => {
      console.log(`  [console.${msg.type()}] ${msg.text()}`);
      if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));

    const opened = Date.now();
    await page.goto(server.url, { waitUntil: 'load', timeout: TIMEOUT_MS });
    let shot = null;
    let colours = 0;
    let png = null;
    while (Date.now() - opened < TIMEOUT_MS && problems.length === 0) {
      png = await page.locator('#canvas').screenshot({ timeout: TIMEOUT_MS });
      shot = decodePng(png);
      colours = colourCount(shot);
      if (colours >= MIN_COLOURS) break;
      await page.waitForTimeout(500);
    }
    console.log(`  the canvas shows ${colours} colours after ${((Date.now() - opened) / 1000).toFixed(1)} s`);
    if (screenshotPath && png) writeFileSync(screenshotPath, await page.screenshot());
    if (colours < MIN_COLOURS) problems.push(`the canvas shows ${colours} colours, not a drawn scene`);
    if (shot) {
      const expectedWidth = Math.min(width, height * ASPECT);
      const expectedHeight = Math.min(height, width / ASPECT);
      if (Math.abs(shot.width - expectedWidth) > 2 || Math.abs(shot.height - expectedHeight) > 2) {
        problems.push(`the canvas is ${shot.width}x${shot.height} in a ${width}x${height} window, ` +
                      `expected ${Math.round(expectedWidth)}x${Math.round(expectedHeight)}`);
      }
    }
    const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
    if (scroll[0] > width || scroll[1] > height) problems.push(`the page scrolls (${scroll[0]}x${scroll[1]})`);
  } finally {
    await browser.close();
    server.stop();
  }
  if (problems.length > 0) {
    for (const p of problems) console.error(`site check: ${p}`);
    console.error('site check: FAILED');
    process.exit(1);
  }
  console.log('site check: passed');
}

main().catch((error) => {
  console.error(`site check: FAILED: ${error.stack || error}`);
  process.exit(1);
});

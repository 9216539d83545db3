// Opens the browser build of the library smoke program in Debian's headless chromium and checks
// that it ran its library checks, that the canvas shows what it drew (background, a red
// rectangle, the PNG it wrote and read back, the text it drew with the DejaVu font) and that the
// console shows no error and the page raised none.
//   node browser-check.mjs SITE_DIR [SCREENSHOT.png]
// SITE_DIR holds index.html and its files. It is served by `python3 -m http.server` on a free
// loopback port for the length of the check.
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { decodePng } from './png.mjs';
import { serveFolder, launchChromium } from '../support.mjs';


// The picture smoke.cpp draws (the same values as there).
const WINDOW = { w: 320, h: 240 };
const BACKGROUND = [16, 32, 64];
const RED_RECT = { x: 20, y: 20, w: 60, h: 40 };
const IMAGE_RECT = { x: 120, y: 20, w: 64, h: 64 }; // 16x16 checker of 4x4 cells, scaled 4x
const GREEN = [0, 200, 0];
const YELLOW = [240, 220, 0];
const TIMEOUT_MS = 90_000;

const site = process.argv[2];
const screenshotPath = process.argv[3];
if (!site) {
  console.error('usage: node browser-check.mjs SITE_DIR [SCREENSHOT.png]');
  process.exit(2);
}


function near(pixel, colour, tolerance = 12) {
  return colour.every((c, i) => Math.abs(pixel[i] - c) <= tolerance);
}

async function main() {
  const problems = [];
  const server = await serveFolder(resolve(site));
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 400, height: 300 }, deviceScaleFactor: 1 });
    const consoleLines = [];
    page.on('console', (msg) => {
      consoleLines.push(msg.text());
      console.log(`  [console.${msg.type()}] ${msg.text()}`);
      if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));

    await page.goto(server.url, { waitUntil: 'load', timeout: TIMEOUT_MS });
    await page.waitForFunction(() => window.smokeState === 'drawn' || window.smokeState === 'failed', null, {
      timeout: TIMEOUT_MS,
    });
    const state = await page.evaluate(() => window.smokeState);
    if (state !== 'drawn') problems.push(`the program reports "${state}"`);
    for (const name of ['exceptions', 'zlib', 'libcrypto', 'vorbis', 'sdl2_image', 'sdl2_ttf', 'window']) {
      if (!consoleLines.includes(`smoke: ${name} ok`)) problems.push(`no "smoke: ${name} ok" on the console`);
    }
    if (!consoleLines.includes('smoke: all passed')) problems.push('no "smoke: all passed" on the console');

    if (state === 'drawn') {
      const [tx, ty, tw, th] = await page.evaluate(() => window.smokeTextBox);
      const png = await page.locator('#canvas').screenshot({ timeout: TIMEOUT_MS });
      if (screenshotPath) writeFileSync(screenshotPath, png);
      const shot = decodePng(png);
      if (shot.width !== WINDOW.w || shot.height !== WINDOW.h) {
        problems.push(`the canvas is ${shot.width}x${shot.height}, expected ${WINDOW.w}x${WINDOW.h}`);
      } else {
        const at = (x, y) => Array.from(shot.pixels.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3));
        const expect = (what, x, y, colour) => {
          const p = at(x, y);
          if (!near(p, colour)) problems.push(`${what} at (${x},${y}) is rgb(${p}), expected rgb(${colour})`);
        };
        expect('the background', 5, 5, BACKGROUND);
        expect('the background', WINDOW.w - 5, WINDOW.h - 5, BACKGROUND);
        expect('the red rectangle', RED_RECT.x + 2, RED_RECT.y + 2, [255, 0, 0]);
        expect('the red rectangle', RED_RECT.x + RED_RECT.w - 3, RED_RECT.y + RED_RECT.h - 3, [255, 0, 0]);
        expect('the background beside the red rectangle', RED_RECT.x + RED_RECT.w + 2, RED_RECT.y + 2, BACKGROUND);
        // Each 4x4 cell of the checker covers 16x16 canvas pixels: look at each cell's middle.
        for (let cy = 0; cy < 4; ++cy) {
          for (let cx = 0; cx < 4; ++cx) {
            const colour = (cx + cy) % 2 === 0 ? GREEN : YELLOW;
            expect(`checker cell ${cx},${cy}`, IMAGE_RECT.x + cx * 16 + 8, IMAGE_RECT.y + cy * 16 + 8, colour);
          }
        }
        // The text: white ink inside its box, and nothing but background around it.
        let ink = 0;
        for (let y = ty; y < ty + th; ++y) {
          for (let x = tx; x < tx + tw; ++x) ink += near(at(x, y), [255, 255, 255], 30) ? 1 : 0;
        }
        if (ink < 300) problems.push(`the text box shows ${ink} white pixels, expected several hundred`);
        for (let x = 0; x < WINDOW.w; x += 7) expect('the background under the text', x, ty + th + 4, BACKGROUND);
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  if (problems.length > 0) {
    for (const p of problems) console.error(`browser smoke: ${p}`);
    console.error('browser smoke: FAILED');
    process.exit(1);
  }
  console.log('browser smoke: passed');
}

main().catch((error) => {
  console.error(`browser smoke: FAILED: ${error.stack || error}`);
  process.exit(1);
});

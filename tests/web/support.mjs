// What the browser checks share: a static folder served on a free loopback port, and Debian's
// chromium, headless, driven by playwright-core (installed from tests/web's lock file).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';

import { decodePng } from './smoke/png.mjs';

const require = createRequire(import.meta.url);

export const CHROMIUM = process.env.BW_CHROMIUM || '/usr/bin/chromium';

// `python3 -m http.server` on the folder; resolves with its address and a stop function.
export function serveFolder(dir) {
  return new Promise((resolvePromise, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, '0'], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let output = '';
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error(`http.server did not start: ${output}`));
    }, 30_000);
    const onData = (chunk) => {
      output += chunk.toString();
      const m = output.match(/Serving HTTP on \S+ port (\d+)/);
      if (m) {
        clearTimeout(timer);
        server.stdout.off('data', onData);
        resolvePromise({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    };
    server.stdout.on('data', onData);
    server.stderr.on('data', () => {});
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`http.server exited (${code}): ${output}`));
    });
  });
}

// WebGL from SwiftShader; as root chromium needs --no-sandbox.
export function launchChromium(extraArgs = []) {
  const { chromium } = require('playwright-core');
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args });
}

// A press and release a finger's length apart, at a point of the page (a press and a release in
// one instant is not how a finger taps).
export async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
}

// Whether the main menu is on screen, in a 540 x 960 page: its account button, blue, where the
// menu puts it.
export async function mainMenuShows(page) {
  const image = decodePng(await page.screenshot());
  const i = (583 * image.width + 200) * 4;
  const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
  return b > 180 && b > r + 60 && b > g;
}

// What the browser tests share: the site served on 127.0.0.1, a browser launched headless
// with a profile of its own, the two shapes of screen, and reading the game's state.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, mkdirSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const site = process.env.TUMBLEDOME_WEB_SITE || path.join(root, 'build', 'web');
export const shots = path.join(root, 'build', 'web-test-shots');

export const shapes = {
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

/** Serves the site (scripts/serve-web.py) on a free port; resolves to { url, stop }. */
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), site, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    process.on('exit', () => server.kill());
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

/** Debian's chromium, WebGL2 through SwiftShader, a fresh profile (its own IndexedDB). */
export async function launch(browserName = 'chromium') {
  const profile = mkdtempSync(path.join(tmpdir(), 'tumbledome-browser-'));
  const options = browserName === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile }
    : {
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
        '--autoplay-policy=no-user-gesture-required'],
    };
  const browser = await puppeteer.launch(options);
  const close = async () => { await browser.close().catch(() => {}); rmSync(profile, { recursive: true, force: true }); };
  return { browser, close };
}

/** Opens the game in `shape` with the address's query (the command line). */
export async function open(browser, url, shape, query = '') {
  const page = await browser.newPage();
  await page.emulate({ viewport: shapes[shape], userAgent: await browser.userAgent() });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url + (query ? '?' + query : ''), { waitUntil: 'load' });
  return page;
}

/** The game's state (Module.tdState), or null before the game runs. */
export function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module.tdState ? Module.tdState() : null));
}

// The software renderer shares the machine's cores with the game: on a small machine (CI may
// have two) every frame takes longer, so the waits stretch with it, up to four times.
export const patience = Math.min(4, Math.max(1, 8 / availableParallelism()));

/**
 * Waits until `test(state)` holds; fails after `seconds` (stretched by `patience` on a small
 * machine) with the last state seen.
 */
export async function waitFor(page, test, seconds, what) {
  seconds *= patience;
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 250));
  }
  const brief = last ? JSON.stringify({ state: last.state, stage: last.stage, wallet: last.wallet,
    paused: last.paused, frames: last.frames, buttons: last.buttons.map((b) => b.name) }) : 'no state';
  throw new Error(`timed out waiting for ${what} (${seconds} s): ${brief}; page errors: ${page.errors.join(' | ')}`);
}

/** The centre of a button in CSS pixels of the page, from the state's screen pixels. */
export function buttonCentre(s, name, shape) {
  const b = s.buttons.find((x) => x.name === name);
  if (!b) throw new Error(`no button ${name} on screen: ${s.buttons.map((x) => x.name).join(', ')}`);
  const scale = s.screen[0] / shapes[shape].width;
  return { x: (b.x + b.width / 2) / scale, y: (s.screen[1] - (b.y + b.height / 2)) / scale };
}

/**
 * Saves a screenshot of the page under build/web-test-shots/ and returns how many
 * distinct colours it has (coarsely): a blank or failed canvas has one or two.
 */
export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  const file = path.join(shots, name + '.png');
  const png = await page.screenshot({ encoding: 'base64' });
  writeFileSync(file, Buffer.from(png, 'base64'));
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const copy = document.createElement('canvas');
    copy.width = 240; copy.height = 240;
    const g = copy.getContext('2d');
    g.drawImage(img, 0, 0, 240, 240);
    const d = g.getImageData(0, 0, 240, 240).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
    return seen.size;
  }, png);
}

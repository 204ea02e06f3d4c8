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

/**
 * Serves `folder` (scripts/serve-web.py) on `port` (0: a free one); resolves to
 * { url, port, stop }. Stopping it and serving again on the same port is the same origin
 * (the same service worker and storage), with the network gone in between.
 */
export function serve(folder = site, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), folder, String(port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    process.on('exit', () => server.kill());
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) {
        resolve({
          url: `http://127.0.0.1:${m[1]}/`, port: +m[1],
          stop: () => new Promise((done) => { if (server.exitCode !== null) done(); else { server.once('exit', done); server.kill(); } }),
        });
      }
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

/**
 * Opens the game in `shape` with the address's query (the command line); `prepare(page)`,
 * when given, runs before the page loads (scripts to evaluate on the new document).
 */
export async function open(browser, url, shape, query = '', prepare = null) {
  const page = await browser.newPage();
  await page.emulate({ viewport: shapes[shape], userAgent: await browser.userAgent() });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  if (prepare) await prepare(page);
  await page.goto(url + (query ? '?' + query : ''), { waitUntil: 'load' });
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export { sleep };

/** A tap (phone) or a click (desktop) at `at`, in CSS pixels. */
export async function tap(page, shape, at) {
  if (shapes[shape].hasTouch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

/** Taps the button named `name` where the state says it is drawn. */
export function tapButton(page, shape, s, name) { return tap(page, shape, buttonCentre(s, name, shape)); }

/**
 * Waits until `test(state)` holds and the screen's show is over (a panel takes taps only
 * once it has come in, as for a person), then taps the button `name`; returns the state.
 */
export async function tapWhenShown(page, shape, test, name, seconds, what) {
  await waitFor(page, (s) => test(s) && s.buttons.some((b) => b.name === name), seconds, what);
  await sleep(1500);
  const s = await waitFor(page, (x) => test(x) && x.buttons.some((b) => b.name === name), 5, what);
  await tapButton(page, shape, s, name);
  return s;
}

/**
 * Waits for `seconds` of play counted in frames (60 a second), not on the wall clock: on a
 * loaded machine frames come slower, and a wall-clock wait would end before the game got there.
 */
export async function playFor(page, seconds, what) {
  const from = (await state(page)).frames;
  await waitFor(page, (s) => s.frames >= from + seconds * 60, seconds * 20, what);
}

/**
 * Holds a finger (or the mouse) in the lower part of the screen, drags it up and holds it
 * there for `seconds` of play: 60 frames a second, so on a slow machine, where frames come
 * slower, the hold lasts longer in wall time and the player rolls as far. With `until`, the
 * hold lasts until `until(state)` holds instead (failing after ten times `seconds`).
 */
export async function drag(page, shape, seconds, until = null) {
  const { width, height } = page.viewport() || shapes[shape];
  const from = { x: width / 2, y: height * 0.8 }, to = { x: width / 2, y: height * 0.8 - 80 };
  const steps = 10;
  const hold = () => (until ? waitFor(page, until, seconds * 10, 'the player rolling under the drag')
    : playFor(page, seconds, `${seconds} s of play under the drag`));
  if (shapes[shape].hasTouch) {
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= steps; i++) await page.touchscreen.touchMove(from.x, from.y + ((to.y - from.y) * i) / steps);
    await hold();
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps });
    await hold();
    await page.mouse.up();
  }
}

export const inMenu = (s) => s.state === 'Menu' && s.buttons.some((b) => b.name === 'PlayButton');
export const inRound = (s) => s.state === 'Game' && Array.isArray(s.characters) && s.characters.some((c) => c.player) &&
  s.buttons.some((b) => b.name === 'PauseButton');
export const player = (s) => s.characters.find((c) => c.player);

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
  const scale = shapes[shape].deviceScaleFactor;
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

// Offline after the first visit, phone-shaped: the service worker caches the whole game,
// the page then loads and plays with the server gone, and a new build (a new build id)
// replaces the old cache cleanly. And the page is installable: the manifest parses, its
// PNG icons are the sizes it names, and chromium reports nothing in the way.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, open, waitFor, tapWhenShown, drag, inMenu, inRound, patience, site } from './harness.mjs';

const shape = 'phone';
let run, copy;
before(async () => {
  // A copy of the site, so that a new build can be served in its place. Its files look an
  // hour old, as a host's would: the browser's HTTP cache then keeps them fresh a while,
  // which is where a new worker could pick up the old build's files.
  copy = mkdtempSync(path.join(tmpdir(), 'tumbledome-site-'));
  cpSync(site, copy, { recursive: true });
  const hourAgo = new Date(Date.now() - 3600e3);
  for (const f of readdirSync(copy)) utimesSync(path.join(copy, f), hourAgo, hourAgo);
  run = await launch('chromium');
});
after(async () => {
  if (run) await run.close();
  if (copy) rmSync(copy, { recursive: true, force: true });
});

const buildOf = (worker) => /const CACHE = '([^']+)'/.exec(worker)[1];

// What the page's worker and caches hold: the controlling worker's build, the cache names
// and, for the worker's own cache, the files in it.
function offlineState(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const n of names) files[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
    return { controlled: !!navigator.serviceWorker.controller, names, files, mark: window.tdBuildMark || null };
  });
}

async function waitForCaches(page, test, what) {
  const end = Date.now() + 60e3 * patience;
  let last;
  while (Date.now() < end) {
    last = await offlineState(page);
    if (test(last)) return last;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(`timed out waiting for ${what}: ${JSON.stringify(last)}`);
}

// With the server stopped and the page offline, a reload reaches the menu and a tap on
// play starts a round in which a drag rolls the player.
async function playsOffline(page, what) {
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await tapWhenShown(page, shape, inMenu, 'PlayButton', 120, `the menu offline (${what})`);
  const round = await waitFor(page, inRound, 90, `a round offline (${what})`);
  await drag(page, shape, 1);
  await waitFor(page, (s) => s.frames > round.frames + 30, 20, `frames of play offline (${what})`);
  await page.setOfflineMode(false);
}

test('after the first visit the game plays offline, and a new build replaces the old cache', async () => {
  let server = await serve(copy);
  const page = await open(run.browser, server.url, shape);
  await waitFor(page, inMenu, 120, 'the menu on the first visit');
  const first = buildOf(readFileSync(path.join(copy, 'sw.js'), 'utf8'));
  const files = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1]
    .replace(/'/g, '"')).map((f) => new URL(f, server.url).pathname);
  const cached = await waitForCaches(page, (o) => o.controlled && o.names.length === 1, 'the worker in control');
  assert.deepEqual(cached.names, [first]);
  assert.deepEqual([...cached.files[first]].sort(), [...files].sort(), 'the cache holds the whole game');

  // Installable: the manifest as chromium reads it, its icons, and what chromium reports.
  const cdp = await page.target().createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest parses without errors');
  const icons = JSON.parse(manifest.data).icons;
  for (const icon of icons.filter((i) => i.type === 'image/png')) {
    const size = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}`;
    }, icon.src);
    assert.equal(size, icon.sizes, `${icon.src} is the size the manifest names`);
  }
  assert.ok(icons.some((i) => i.sizes === '512x512') && icons.some((i) => i.sizes === '192x192'));
  const installability = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installability.installabilityErrors, [], 'chromium finds nothing against installing it');
  await cdp.detach();

  // Offline: no server at all, and the page's network off.
  await server.stop();
  await playsOffline(page, 'first build');

  // A new build: another build id in the worker and a changed page, on the same origin.
  writeFileSync(path.join(copy, 'sw.js'),
    readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(first, `${first}-next`));
  writeFileSync(path.join(copy, 'page.js'),
    "window.tdBuildMark = 'next';\n" + readFileSync(path.join(copy, 'page.js'), 'utf8'));
  server = await serve(copy, server.port);
  // The reload serves the old build; the check for a new worker (a browser makes it on
  // navigations, when it gets round to it) is asked for at once. Once the new worker has
  // taken over, only its cache is left.
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  const replaced = await waitForCaches(page, (o) => o.names.length === 1 && o.names[0] === `${first}-next`,
    'the new build\'s cache alone');
  assert.deepEqual([...replaced.files[`${first}-next`]].sort(), [...files].sort());
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, inMenu, 120, 'the menu of the new build');
  assert.equal((await offlineState(page)).mark, 'next', 'the new build\'s page is the one served');
  await server.stop();
  await playsOffline(page, 'new build');
  assert.equal((await offlineState(page)).mark, 'next', 'offline, the new build\'s page is the one served');
  assert.deepEqual(page.errors, []);
  await page.close();
});

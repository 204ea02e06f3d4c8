// The saved matches in a real browser (desktop shape): a replay picked with the file input
// is kept in the saved data (a reload still lists it) and a damaged one is refused without
// losing it; an export is a download of the kept replay's very bytes; watching one reloads
// the page into the viewer, whose back control reloads it to the menu.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { root, site, serve, launch, open, waitFor, tapButton, tapWhenShown, inMenu, sleep, patience } from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server && server.stop());

const shape = 'desktop';
const listed = (name) => (s) => s.buttons.some((b) => b.name === name);

// Picks `file` in the file input that a tap on the import control opens. The control is
// looked up again once the screen is up (it slides in), and tapped again should the tap
// land before the screen takes taps, as a person would.
async function importFile(page, s, file) {
  for (let attempt = 1; ; attempt++) {
    await sleep(1000); // as for a person: the tap comes once the screen is up
    const now = await waitFor(page, listed('ReplaysImportButton'), 10, 'the import control');
    const chooser = page.waitForFileChooser({ timeout: 10000 * patience });
    await tapButton(page, shape, now, 'ReplaysImportButton');
    try {
      await (await chooser).accept([file]);
      return;
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}

test('a picked replay is kept and listed after a reload, a damaged one refused, an export downloads it, and one is watched and left', async () => {
  fs.mkdirSync(path.join(root, 'build'), { recursive: true });
  const folder = fs.mkdtempSync(path.join(root, 'build', 'web-replays-'));
  let run = null;
  try {
    // A match recorded by the web build itself (under node), with the files the page has.
    execFileSync('node', [path.join(site, 'tumbledome.js'), '--headless', '--seed', '3', '--matches', '1',
      '--data-dir', 'data', '--report', 'report.json', '--record', 'match.tdreplay'], { cwd: folder, stdio: 'ignore' });
    const good = fs.readFileSync(path.join(folder, 'match.tdreplay'));
    const damaged = Buffer.from(good);
    damaged[damaged.length >> 1] ^= 0x10;
    fs.writeFileSync(path.join(folder, 'damaged.tdreplay'), damaged);
    const downloads = path.join(folder, 'downloads');
    fs.mkdirSync(downloads);

    run = await launch('chromium');
    const page = await open(run.browser, server.url, shape);
    await tapWhenShown(page, shape, inMenu, 'MenuReplaysButton', 120, 'the menu');
    let s = await waitFor(page, listed('ReplaysImportButton'), 20, 'the saved matches');
    assert.ok(!listed('ReplayWatchButton0')(s), 'a fresh save has no saved matches');

    await importFile(page, s, path.join(folder, 'damaged.tdreplay'));
    await sleep(2000);
    s = await waitFor(page, listed('ReplaysImportButton'), 10, 'the list after the damaged file');
    assert.ok(!listed('ReplayWatchButton0')(s), 'the damaged file is not kept');

    await importFile(page, s, path.join(folder, 'match.tdreplay'));
    s = await waitFor(page, listed('ReplayWatchButton0'), 20, 'the imported match listed');
    assert.ok(!listed('ReplayWatchButton1')(s), 'one match is listed');

    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await tapButton(page, shape, s, 'ReplayExportButton0');
    const downloaded = await (async () => {
      for (let i = 0; i < 80; i++) {
        const done = fs.readdirSync(downloads).filter((f) => f.endsWith('.tdreplay'));
        if (done.length) return path.join(downloads, done[0]);
        await sleep(250);
      }
      throw new Error('no download came');
    })();
    assert.match(path.basename(downloaded), /^tumbledome-replay-\d{8}-\d{6}\.tdreplay$/);
    assert.deepEqual(fs.readFileSync(downloaded), good, 'the download is the kept replay');

    // Kept in the saved data: the reloaded page lists it, and watching it reloads the page.
    await page.reload({ waitUntil: 'load' });
    await tapWhenShown(page, shape, inMenu, 'MenuReplaysButton', 120, 'the menu after a reload');
    await tapWhenShown(page, shape, listed('ReplayWatchButton0'), 'ReplayWatchButton0', 20, 'the match kept');
    s = await waitFor(page, (x) => x.state === 'Watching' && listed('ReplayViewerBackButton')(x), 120, 'the viewer');
    assert.match(page.url(), /[?&]watch=1\b/);
    const from = s.frames;
    s = await waitFor(page, (x) => x.state === 'Watching' && x.frames > from + 60, 60, 'the match playing');
    await tapButton(page, shape, s, 'ReplayViewerBackButton');
    await waitFor(page, inMenu, 120, 'the menu after the viewer');
    assert.doesNotMatch(page.url(), /watch=/);
    assert.deepEqual(page.errors, []);
  } finally {
    if (run) await run.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

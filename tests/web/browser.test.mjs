// The web build in a real browser, headless, in a phone's shape (touch) and a desktop's
// (mouse): the menu draws, a tap on play starts a match, a drag rolls the player, the
// autopilot's win is saved across a reload and across a killed renderer, hiding the page
// and the browser's back pause the round.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, state, waitFor, playFor, buttonCentre, screenshot, tap, drag, sleep, inMenu, inRound, player }
  from './harness.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server && server.stop());

async function startRound(page, shape) {
  const menu = await waitFor(page, inMenu, 120, 'the menu');
  await tap(page, shape, buttonCentre(menu, 'PlayButton', shape));
  return waitFor(page, inRound, 90, 'a round after the tap on play');
}

for (const shape of ['phone', 'desktop']) {
  describe(`chromium, ${shape}`, () => {
    let run;
    before(async () => { run = await launch('chromium'); });
    after(async () => { await run.close(); });

    test('the menu draws; play starts a match; a drag rolls the player; hiding and back pause', async () => {
      const page = await open(run.browser, server.url, shape);
      const menu = await waitFor(page, (s) => s.state === 'Menu' && s.buttons.some((b) => b.name === 'PlayButton'),
        120, 'the menu');
      assert.equal(menu.saving, true, 'the save opened in IndexedDB');
      await sleep(1500);
      const colours = await screenshot(page, `menu-${shape}`);
      assert.ok(colours > 40, `the menu's screenshot has only ${colours} colours`);

      const round = await startRound(page, shape);
      // The round's count-in: the player may not move yet.
      await playFor(page, 4, 'the count-in');
      const before = player(await state(page)).position;
      // Held until the player has rolled a little: a loaded machine plays fewer frames a second.
      const moved = (s) => Math.hypot(player(s).position[0] - before[0], player(s).position[2] - before[2]);
      await drag(page, shape, 1.5, (s) => moved(s) > 0.5);
      await screenshot(page, `play-${shape}`);
      assert.equal(round.paused, false);

      // Hiding the page (another tab, the home button) pauses at once.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await waitFor(page, (s) => s.paused, 10, 'the pause after hiding the page');
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await waitFor(page, (s) => !s.paused, 15, 'play again after the 3-2-1 on return');

      // The browser's back (a phone's back gesture) opens the pause screen and stays on the page.
      await page.evaluate(() => history.back());
      const paused = await waitFor(page, (s) => s.paused && s.buttons.some((b) => /Resume/i.test(b.name)), 10,
        'the pause screen after back');
      assert.ok(page.url().startsWith(server.url), 'back left the game');
      await screenshot(page, `pause-${shape}`);
      assert.ok(paused.state === 'Game');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('a won match is saved: the next stage and the wallet after a reload and after a killed renderer', async () => {
      const page = await open(run.browser, server.url, shape, 'autopilot=1&result=win&result-after=8');
      // The victory screen's count-up: the win is committed the moment the match is won.
      // The state's stage and wallet are what the store holds, so the victory screen with the
      // next stage saved is the win committed.
      const won = await waitFor(page, (s) => s.state === 'Win' && s.stage === 1 && s.wallet > 0, 180,
        'the victory screen with the win saved');
      await sleep(1500); // the write to IndexedDB is under way; the count-up goes on
      await screenshot(page, `victory-${shape}`);
      // Kill the renderer in the middle of the count-up, then come back.
      const cdp = await page.target().createCDPSession();
      await cdp.send('Page.crash').catch(() => {});
      await page.close().catch(() => {});
      const again = await open(run.browser, server.url, shape);
      const menu = await waitFor(again, (s) => s.state === 'Menu' && s.buttons.some((b) => b.name === 'PlayButton'),
        120, 'the menu after the kill');
      assert.equal(menu.stage, 1, 'the next stage survived the kill');
      assert.equal(menu.wallet, won.wallet, 'the wallet moved with the stage');
      await screenshot(again, `menu-after-win-${shape}`);
      // And a plain reload keeps them too.
      await again.reload({ waitUntil: 'load' });
      const reloaded = await waitFor(again, (s) => s.state === 'Menu', 120, 'the menu after a reload');
      assert.deepEqual([reloaded.stage, reloaded.wallet], [1, won.wallet]);
      await again.close();
    });
  });
}

// The whole tournament by touch, phone-shaped: the four stages from a fresh save, every
// menu and result-screen control pressed by a tap. Each stage is one page load whose
// first match is won a few seconds into its play (the address's result=win, the test
// hook the other browser tests use), with the player rolled by a drag meanwhile; the next
// load starts from what the save kept. At the end the tournament is won, and a reload
// shows the next tournament's first turn.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, waitFor, tapWhenShown, drag, screenshot, sleep, inMenu, inRound } from './harness.mjs';

const shape = 'phone';
const stages = 4;
let server, run;
// A server of its own: another origin, so a save of its own, started fresh.
before(async () => { server = await serve(); run = await launch('chromium'); });
after(async () => { if (run) await run.close(); if (server) await server.stop(); });

test('the four stages by touch: the tournament is won and the save shows it after a reload', async () => {
  const start = Date.now();
  const page = await open(run.browser, server.url, shape, 'result=win&result-after=5');
  let wallet = 0;
  for (let stage = 0; stage < stages; stage++) {
    if (stage > 0) await page.reload({ waitUntil: 'load' });
    const menu = await tapWhenShown(page, shape, inMenu, 'PlayButton', 120, `the menu at stage ${stage}`);
    assert.deepEqual([menu.world, menu.stage, menu.wallet], [0, stage, wallet], `the save at stage ${stage}`);
    await waitFor(page, inRound, 90, `the round of stage ${stage}`);
    await drag(page, shape, 1);
    // Won: the save has moved on (the next stage, or the next tournament after the final).
    const last = stage === stages - 1;
    const won = await waitFor(page, (s) => s.state === 'Win' &&
      (last ? s.world === 1 && s.stage === 0 : s.stage === stage + 1), 120, `the victory at stage ${stage}`);
    // What the win paid (little or nothing for a few seconds of rolling about) is kept.
    assert.ok(won.wallet >= wallet, 'the wallet never shrinks on a win');
    wallet = won.wallet;
    // The continue control shows once the count-up is over; tapped, it leads to the menu.
    if (last) await screenshot(page, 'victory-final-phone');
    await tapWhenShown(page, shape, (s) => s.state === 'Win', 'ContinueButton', 60, `the continue control at stage ${stage}`);
    const next = await waitFor(page, inMenu, 60, `the menu after stage ${stage}`);
    assert.equal(next.wallet, wallet);
  }
  await page.reload({ waitUntil: 'load' });
  const after = await waitFor(page, inMenu, 120, 'the menu after the tournament');
  assert.deepEqual([after.world, after.stage, after.wallet], [1, 0, wallet], 'the won tournament is kept');
  await sleep(1500);
  assert.ok(await screenshot(page, 'menu-next-tournament-phone') > 40, 'the menu of the next tournament draws');
  assert.deepEqual(page.errors, []);
  await page.close();
  console.log(`the tournament by touch took ${((Date.now() - start) / 1000).toFixed(0)} s`);
});

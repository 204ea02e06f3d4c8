// The phone's devices in one page load, phone-shaped: the screen turned to landscape and
// back (the canvas follows at the device's pixel ratio), sound that waits for the first
// touch and then plays (an analyser tapped into SDL's audio graph hears it), and a
// gamepad (navigator.getGamepads answered by a pad of our own from before the page
// loads) that drives the menu, the round and the pause screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, state, waitFor, playFor, screenshot, tap, sleep, inMenu, inRound, player, shapes }
  from './harness.mjs';

const shape = 'phone';
let server, run;
before(async () => { server = await serve(); run = await launch('chromium'); });
after(async () => { if (run) await run.close(); if (server) await server.stop(); });

// Before the page's scripts: a standard-mapping pad the page reads through
// navigator.getGamepads, and an analyser on whatever is connected to a context's output.
function prepare(page) {
  return page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    navigator.getGamepads = () => [pad, null, null, null];
    window.tdPad = {
      button(i, down) { Object.assign(pad.buttons[i], { pressed: down, touched: down, value: down ? 1 : 0 }); pad.timestamp++; },
      axis(i, value) { pad.axes[i] = value; pad.timestamp++; },
    };

    // Headless chromium runs every audio context at once, whatever its autoplay policy
    // says; a phone's browser creates it suspended until a touch. So it is created
    // suspended here, and the page's own code must start it on the first touch.
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...options) { super(...options); this.suspend(); }
    };

    window.tdAudio = { peak: 0, contexts: [] };
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      const result = connect.call(this, target, ...rest);
      if (target instanceof AudioDestinationNode) {
        const analyser = this.context.createAnalyser();
        analyser.fftSize = 2048;
        const mute = this.context.createGain();
        mute.gain.value = 0;
        connect.call(this, analyser);
        connect.call(analyser, mute);
        connect.call(mute, target);
        tdAudio.contexts.push(this.context);
        const samples = new Float32Array(analyser.fftSize);
        setInterval(() => {
          analyser.getFloatTimeDomainData(samples);
          let sum = 0;
          for (const v of samples) sum += v * v;
          tdAudio.peak = Math.max(tdAudio.peak, Math.sqrt(sum / samples.length));
        }, 40);
      }
      return result;
    };
  });
}

const audio = (page) => page.evaluate(() => ({
  states: tdAudio.contexts.map((c) => c.state), peak: tdAudio.peak,
  canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
}));

async function press(page, button) {
  await page.evaluate((b) => tdPad.button(b, true), button);
  await sleep(250);
  await page.evaluate((b) => tdPad.button(b, false), button);
  await sleep(250);
}
const A = 0, B = 1, START = 9;

// A point of the screen that no button covers (a tap there presses nothing).
function emptySpot(s) {
  const scale = shapes[shape].deviceScaleFactor;
  for (let y = 60; y < shapes[shape].height; y += 40) {
    const sy = s.screen[1] - y * scale;
    const sx = (shapes[shape].width / 2) * scale;
    if (!s.buttons.some((b) => sx >= b.x && sx <= b.x + b.width && sy >= b.y && sy <= b.y + b.height)) {
      return { x: shapes[shape].width / 2, y };
    }
  }
  throw new Error('no spot without a button on the menu');
}

test('rotation, sound after the first touch, and a gamepad driving the menu and the round', async () => {
  const page = await open(run.browser, server.url, shape, '', prepare);
  const menu = await waitFor(page, inMenu, 120, 'the menu');
  const { width, height, deviceScaleFactor: dpr } = shapes[shape];
  assert.deepEqual(menu.screen, [width * dpr, height * dpr]);

  // Turned to landscape and back: the canvas and the game's screen follow, at the ratio.
  await page.setViewport({ ...shapes[shape], width: height, height: width, isLandscape: true });
  const wide = await waitFor(page, (s) => s.screen[0] === height * dpr, 10, 'the landscape screen');
  assert.deepEqual(wide.screen, [height * dpr, width * dpr]);
  assert.deepEqual((await audio(page)).canvas, [height * dpr, width * dpr]);
  await sleep(1000);
  assert.ok(await screenshot(page, 'menu-landscape-phone') > 40, 'the landscape menu draws');
  await page.setViewport(shapes[shape]);
  const tall = await waitFor(page, (s) => s.screen[0] === width * dpr, 10, 'the portrait screen again');
  assert.deepEqual(tall.screen, [width * dpr, height * dpr]);
  assert.deepEqual((await audio(page)).canvas, [width * dpr, height * dpr]);

  // Sound: SDL's context waits, silent, until the first touch; then it runs and plays.
  const quiet = await audio(page);
  assert.ok(quiet.states.length >= 1, 'SDL connected its audio to a context');
  assert.deepEqual(quiet.states, quiet.states.map(() => 'suspended'), 'no sound before a touch');
  assert.equal(quiet.peak, 0);
  await tap(page, shape, emptySpot(tall));
  const end = Date.now() + 10e3;
  let heard = quiet;
  while (Date.now() < end && !(heard.states.every((s) => s === 'running') && heard.peak > 1e-3)) {
    await sleep(200);
    heard = await audio(page);
  }
  assert.deepEqual(heard.states, heard.states.map(() => 'running'), 'the touch started the sound');
  assert.ok(heard.peak > 1e-3, `the game plays sound after the touch (peak RMS ${heard.peak})`);

  // The pad: B on the menu asks whether to quit, B again keeps playing, A plays.
  assert.equal((await state(page)).state, 'Menu', 'the tap on an empty spot pressed nothing');
  await press(page, B);
  const asking = (s) => s.buttons.some((b) => b.name === 'NoButton') && s.buttons.some((b) => b.name === 'YesButton');
  await waitFor(page, asking, 10, 'the quit question after the pad\'s B');
  await press(page, B);
  await waitFor(page, (s) => inMenu(s) && !asking(s), 10, 'the menu again after a second B');
  await press(page, A);
  await waitFor(page, inRound, 90, 'a round after the pad\'s A');
  // The stick rolls the player once the count-in is over.
  await playFor(page, 4, 'the count-in');
  const from = player(await state(page)).position;
  // Held until the player has rolled a little: a loaded machine plays fewer frames a second.
  const moved = (s) => Math.hypot(player(s).position[0] - from[0], player(s).position[2] - from[2]);
  await page.evaluate(() => tdPad.axis(1, -1));
  await waitFor(page, (s) => moved(s) > 0.5, 10, "the player rolling under the pad's stick");
  await page.evaluate(() => tdPad.axis(1, 0));
  // Start pauses the round, B resumes it.
  await press(page, START);
  await waitFor(page, (s) => s.paused && s.buttons.some((b) => /Resume/i.test(b.name)), 10, 'the pause after Start');
  await press(page, B);
  await waitFor(page, (s) => !s.paused, 15, 'play again after B on the pause screen');
  assert.deepEqual(page.errors, []);
  await page.close();
});

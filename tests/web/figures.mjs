// Measures the web build's figures side by side with the native game's, in one run (run it
// under `taskset -c 0,1` for two cores): the gzip download, load to the first menu frame,
// a play frame at 1080x2340, and the tab's memory during a match. Not a test: it prints.
//   taskset -c 0,1 node tests/web/figures.mjs
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, mkdtempSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve, launch, state, waitFor, root, site } from './harness.mjs';

const native = path.join(root, 'build', 'release', 'app', 'tumbledome');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The download: what a first visit fetches, each file gzip-compressed.
let gz = 0;
const sizes = {};
for (const f of ['tumbledome.wasm', 'tumbledome.js', 'index.html', 'page.js', 'sw.js', 'manifest.webmanifest']) {
  sizes[f] = gzipSync(readFileSync(path.join(site, f)), { level: 9 }).length;
  gz += sizes[f];
}
console.log(`download, gzip: ${(gz / 1048576).toFixed(2)} MiB (wasm ${(sizes['tumbledome.wasm'] / 1048576).toFixed(2)} MiB,` +
  ` js ${(sizes['tumbledome.js'] / 1024).toFixed(0)} KiB, page ${((sizes['index.html'] + sizes['page.js']) / 1024).toFixed(1)} KiB)`);

// Native: start to the first frame (a windowed run of one frame on SDL's offscreen driver).
const data = mkdtempSync(path.join(tmpdir(), 'tumbledome-figures-'));
const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
let t = process.hrtime.bigint();
execFileSync(native, ['--frames', '1', '--data-dir', data], { env, stdio: 'ignore' });
const nativeFirst = Number(process.hrtime.bigint() - t) / 1e6;

// Native: one rendered play frame at 1080x2340 (the render benchmark of the same size).
const bench = execFileSync(path.join(root, 'build', 'release', 'bench', 'tumbledome_bench'),
  ['--benchmark_filter=Render.*1080', '--benchmark_format=json'], { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
const nativeFrame = JSON.parse(bench).benchmarks.map((b) => b.real_time * (b.time_unit === 'us' ? 1e-3 : b.time_unit === 'ns' ? 1e-6 : 1))[0];
rmSync(data, { recursive: true, force: true });

const server = await serve();
const run = await launch('chromium');
try {
  // Web: page load to the first menu frame, phone-shaped.
  const page = await run.browser.newPage();
  await page.emulate({ viewport: { width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: await run.browser.userAgent() });
  t = process.hrtime.bigint();
  await page.goto(server.url + '?nosw=1', { waitUntil: 'load' });
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && s.state === 'Menu' && s.frames >= 1) break;
    await sleep(5);
  }
  const webFirst = Number(process.hrtime.bigint() - t) / 1e6;
  console.log(`first menu frame: web ${webFirst.toFixed(0)} ms from page load, native ${nativeFirst.toFixed(0)} ms from start`);

  // Web: a play frame at 1080x2340 (360x780 at device scale 3), the autopilot playing.
  await page.goto(server.url + '?nosw=1&autopilot=1', { waitUntil: 'load' });
  await waitFor(page, (s) => s.state === 'Game' && s.buttons.some((b) => b.name === 'PauseButton'), 120, 'a round');
  await sleep(4000);
  const a = await state(page);
  const ta = Date.now();
  await sleep(6000);
  const b = await state(page);
  const webFrame = (Date.now() - ta) / (b.frames - a.frames);
  console.log(`play frame at ${b.screen.join('x')}: web ${webFrame.toFixed(1)} ms (whole frame, rAF-paced, at most 60 a second),` +
    ` native ${nativeFrame.toFixed(1)} ms (rendered frame): ${(webFrame / nativeFrame).toFixed(2)} times`);

  // The tab's memory during the match: the renderer's and the GPU process's resident sets.
  const browserPid = run.browser.process().pid;
  const rss = (pid) => +(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8')) || [0, 0])[1] / 1024;
  const kids = readdirSync('/proc').filter((p) => /^\d+$/.test(p)).map((p) => {
    try {
      const cmd = readFileSync(`/proc/${p}/cmdline`, 'utf8');
      const ppid = +/PPid:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8'))[1];
      return { pid: +p, cmd, ppid };
    } catch { return null; }
  }).filter((p) => p && p.cmd.includes('chromium'));
  const ofType = (type) => kids.filter((k) => k.cmd.includes(`--type=${type}`)).reduce((n, k) => n + rss(k.pid), 0);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = await cdp.send('Performance.getMetrics');
  const heapMetric = metrics.metrics.find((m) => m.name === 'JSHeapTotalSize');
  const heap = heapMetric ? heapMetric.value / 1048576 : NaN;
  console.log(`tab memory during a match: renderers ${ofType('renderer').toFixed(0)} MB resident, GPU process ` +
    `${ofType('gpu-process').toFixed(0)} MB, JS heap ${heap.toFixed(0)} MB (browser pid ${browserPid})`);
} finally {
  await run.close();
  server.stop();
}

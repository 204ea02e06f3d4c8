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

// The download: what a first visit fetches (the service worker's list), each file
// gzip-compressed.
const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
const listed = JSON.parse(/const FILES = (\[[^\]]*\])/.exec(worker)[1].replace(/'/g, '"'))
  .filter((f) => f !== './').map((f) => f.replace('./', ''));
let gz = 0;
const sizes = {};
for (const f of [...listed, 'sw.js']) {
  sizes[f] = gzipSync(readFileSync(path.join(site, f)), { level: 9 }).length;
  gz += sizes[f];
}
const others = gz - sizes['tumbledome.wasm'] - sizes['tumbledome.js'];
console.log(`download, gzip: ${(gz / 1048576).toFixed(2)} MiB (wasm with the data ${(sizes['tumbledome.wasm'] / 1048576).toFixed(2)} MiB,` +
  ` js ${(sizes['tumbledome.js'] / 1024).toFixed(0)} KiB, page, worker, manifest and icons ${(others / 1024).toFixed(1)} KiB)`);

// Native: start to the first frame (a windowed run of one frame on SDL's offscreen driver).
const data = mkdtempSync(path.join(tmpdir(), 'tumbledome-figures-'));
const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
let t = process.hrtime.bigint();
execFileSync(native, ['--frames', '1', '--data-dir', data], { env, stdio: 'ignore' });
const nativeFirst = Number(process.hrtime.bigint() - t) / 1e6;

// Native: one rendered play frame at 1080x2340 (the render benchmark of the same size).
const bench = execFileSync(path.join(root, 'build', 'release', 'bench', 'tumbledome_bench'),
  ['--benchmark_filter=^BM_RenderFrame/1080/2340/', '--benchmark_format=json'], { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
const benchmark = JSON.parse(bench).benchmarks[0];
const nativeFrame = benchmark.real_time * (benchmark.time_unit === 'us' ? 1e-3 : benchmark.time_unit === 'ns' ? 1e-6 : 1);
const nativeCpu = benchmark.cpu_ms;
rmSync(data, { recursive: true, force: true });

// The same headless match natively and under node (the web build's JavaScript): where the
// reports first differ, if they do (wall time left out).
const firstDifference = (x, y, at = '') => {
  if (typeof x !== typeof y || Array.isArray(x) !== Array.isArray(y) || x === null || y === null || typeof x !== 'object') {
    return x === y ? null : `${at || '(whole)'}: native ${JSON.stringify(x)}, node ${JSON.stringify(y)}`;
  }
  const keys = [...new Set([...Object.keys(x), ...Object.keys(y)])].filter((k) => k !== 'wallSeconds');
  for (const k of keys) {
    const d = firstDifference(x[k], y[k], `${at}${Array.isArray(x) ? `[${k}]` : `.${k}`}`);
    if (d) return d;
  }
  return null;
};
const headless = ['--headless', '--seed', '7', '--matches', '1', '--report', '-'];
// A fresh save for each (under node the store is in memory, so always fresh).
const fresh = mkdtempSync(path.join(tmpdir(), 'tumbledome-figures-'));
const nativeReport = JSON.parse(execFileSync(native, [...headless, '--data-dir', fresh],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
rmSync(fresh, { recursive: true, force: true });
const nodeReport = JSON.parse(execFileSync('node', [path.join(site, 'tumbledome.js'), ...headless],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
const difference = firstDifference(nativeReport, nodeReport);
console.log(`headless match, seed 7: ${difference ? 'the reports first differ at ' + difference : 'native and node reports are the same'}`);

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

  // The browser's processes: its own and every descendant's (other browsers on the
  // machine are not ours), with their CPU time (ticks) and resident memory.
  const browserPid = run.browser.process().pid;
  const processes = () => {
    const all = readdirSync('/proc').filter((p) => /^\d+$/.test(p)).map((p) => {
      try {
        const stat = readFileSync(`/proc/${p}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const rss = +(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8')) || [0, 0])[1] / 1024;
        const cmd = readFileSync(`/proc/${p}/cmdline`, 'utf8');
        return { pid: +p, ppid: +fields[1], ticks: +fields[11] + +fields[12], rss, type: (/--type=([\w-]+)/.exec(cmd) || [0, 'browser'])[1] };
      } catch { return null; }
    }).filter(Boolean);
    const ours = new Set([browserPid]);
    for (let grew = true; grew;) {
      grew = false;
      for (const p of all) if (!ours.has(p.pid) && ours.has(p.ppid)) { ours.add(p.pid); grew = true; }
    }
    return all.filter((p) => ours.has(p.pid));
  };
  const ticks = (list, type) => list.filter((p) => p.type === type).reduce((n, p) => n + p.ticks, 0);
  const hz = 100; // USER_HZ

  // Web: a play frame at 1080x2340 (360x780 at device scale 3), the autopilot playing.
  // The loop is paced (60 a second at most), so its wall time per frame is a floor; the
  // cost of a frame is the CPU time the renderer and the GPU process (SwiftShader) spend
  // on it, against the native frame's process CPU time (llvmpipe's threads included).
  await page.goto(server.url + '?nosw=1&autopilot=1', { waitUntil: 'load' });
  await waitFor(page, (s) => s.state === 'Game' && s.buttons.some((b) => b.name === 'PauseButton'), 120, 'a round');
  await sleep(4000);
  const a = await state(page);
  const pa = processes();
  const ta = Date.now();
  await sleep(6000);
  const b = await state(page);
  const pb = processes();
  const frames = b.frames - a.frames;
  const webFrame = (Date.now() - ta) / frames;
  const cpu = (type) => ((ticks(pb, type) - ticks(pa, type)) * 1000) / hz / frames;
  const webCpu = cpu('renderer') + cpu('gpu-process');
  console.log(`play frame at ${b.screen.join('x')}: web ${webFrame.toFixed(1)} ms wall (paced), ` +
    `${webCpu.toFixed(1)} ms CPU (renderer ${cpu('renderer').toFixed(1)}, GPU process ${cpu('gpu-process').toFixed(1)}); ` +
    `native ${nativeFrame.toFixed(1)} ms wall, ${nativeCpu.toFixed(1)} ms CPU: ` +
    `${(webCpu / nativeCpu).toFixed(2)} times the CPU, ${(webFrame / nativeFrame).toFixed(2)} times the wall time`);

  // The tab's memory during the match: the renderer's and the GPU process's resident sets.
  const rss = (type) => pb.filter((p) => p.type === type).reduce((n, p) => n + p.rss, 0);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = await cdp.send('Performance.getMetrics');
  const heapMetric = metrics.metrics.find((m) => m.name === 'JSHeapTotalSize');
  const heap = heapMetric ? heapMetric.value / 1048576 : NaN;
  const wasm = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : wasmMemory.buffer.byteLength) / 1048576)
    .catch(() => NaN);
  console.log(`tab memory during a match: renderer ${rss('renderer').toFixed(0)} MB resident (wasm memory ` +
    `${wasm.toFixed(0)} MB, JS heap ${heap.toFixed(0)} MB), GPU process ${rss('gpu-process').toFixed(0)} MB`);
} finally {
  await run.close();
  await server.stop();
}

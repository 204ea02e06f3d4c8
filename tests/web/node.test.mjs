// The web build's JavaScript under node, with the native command line: a headless match
// plays to its end and its report is the native report's shape, and replays play alike
// in the native and the web build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { root, site } from './harness.mjs';

const game = path.join(site, 'tumbledome.js');

test('a headless match under node gives a report', () => {
  const out = execFileSync('node', [game, '--headless', '--seed', '7', '--matches', '1', '--report', '-'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const report = JSON.parse(out);
  assert.equal(report.seed, 7);
  assert.equal(report.matches.length, 1);
  assert.ok(['win', 'lose'].includes(report.matches[0].result));
  assert.ok(report.matches[0].rounds.length >= 1);
  assert.equal(report.errors, 0);
});

test('bad command line values exit with status 2 and one line, as natively', () => {
  const run = spawnSync('node', [game, '--headless', '--seed', '-3'], { encoding: 'utf8' });
  assert.equal(run.status, 2);
  assert.match(run.stderr, /seed/);
});

// Replays hold across the builds: a match recorded by the native game plays back under
// node to the same report, and one recorded under node plays natively to the same report.
// Both builds run the same physics and the game's own math, bit for bit.
const native = process.env.TUMBLEDOME_NATIVE || path.join(root, 'build', 'release', 'app', 'tumbledome');
const goals = path.join('assets', 'arena', 'goals.json');

function play(program, args, cwd) {
  const command = program === 'node' ? ['node', [game, ...args]] : [native, args];
  const run = spawnSync(command[0], command[1], { cwd, encoding: 'utf8' });
  assert.equal(run.status, 0, `${command[0]} ${args.join(' ')}: ${run.stderr}`);
  // Wall time is the one figure a replay does not repeat.
  return run.stdout.replace(/\n\s*"wallSeconds": [^\n]*/, '');
}

const crossCases = [
  { seed: 2, arena: [] },
  { seed: 5, arena: [] },
  { seed: 9, arena: ['--arena', goals] },
];
for (const recorder of ['native', 'node']) {
  const player = recorder === 'node' ? 'native' : 'node';
  for (const { seed, arena } of crossCases) {
    test(`a match recorded by the ${recorder} build (seed ${seed}${arena.length ? ', goals' : ''}) plays back ` +
         `to the same report in the ${player} build`, () => {
      // Every file is named relative to the working folder, the source tree: the node
      // build sees the host's files through that folder only.
      fs.mkdirSync(path.join(root, 'build'), { recursive: true });
      const folder = fs.mkdtempSync(path.join(root, 'build', 'cross-replay-'));
      try {
        const replay = path.relative(root, path.join(folder, 'match.replay'));
        const data = path.relative(root, path.join(folder, 'data'));
        const recorded = play(recorder === 'node' ? 'node' : native,
          ['--headless', '--seed', String(seed), '--matches', '1', '--data-dir', data, '--record', replay,
           '--report', '-', ...arena], root);
        const replayed = play(player === 'node' ? 'node' : native,
          ['--headless', '--replay', replay, '--data-dir', data, '--report', '-', ...arena], root);
        assert.ok(JSON.parse(recorded).matches.length === 1);
        assert.equal(replayed, recorded);
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });
  }
}

// The web build's JavaScript under node, with the native command line: a headless match
// plays to its end and its report is the native report's shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';
import { site } from './harness.mjs';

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

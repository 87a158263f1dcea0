// Today's puzzle and the share codes as the web build computes them (the core compiled by
// emscripten, with its own C++ library, run under node) against the native solver tool's, so
// that every player has the same puzzle and the same codes on the desktop and in a browser.
//   QUILVANE_WEB_PAGE  the page's folder (build-web/web; the daily probe is built beside it)
//   QUILVANE_SOLVE     the native solver tool (build/tools/quilvane-solve)
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { availableParallelism } from 'node:os';
import { resolve } from 'node:path';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const probe = resolve(pageDir, '..', 'daily-probe', 'daily-probe.js');
const solve = resolve(process.env.QUILVANE_SOLVE || 'build/tools/quilvane-solve');

// Every day of two years, a leap day, and the first and last days a date may name.
const kRanges = [
  ['2026-01-01', 365], ['2027-01-01', 365], ['2028-02-28', 3], ['0001-01-01', 2], ['9999-12-30', 2],
];
// Each year in parts run side by side: a day costs about 25 ms natively and twice that in node.
const kPartDays = 92;
const kParallel = Math.max(2, Math.min(6, availableParallelism() - 1));

function run(file, args, input = '') {
  return new Promise((ok, fail) => {
    const child = execFile(file, args, { maxBuffer: 16 << 20 }, (error, stdout, stderr) => {
      if (error) fail(new Error(`${file} ${args.join(' ')}: ${error.message}\n${stderr}`));
      else ok(stdout);
    });
    // A program that reads nothing may have left before its input is written.
    child.stdin.on('error', () => {});
    child.stdin.end(input);
  });
}

// Runs the jobs (functions giving promises) at most `width` at a time; their results in order.
async function inParallel(jobs, width = kParallel) {
  const results = new Array(jobs.length);
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) {
      const i = next++;
      results[i] = await jobs[i]();
    }
  };
  await Promise.all(Array.from({ length: Math.min(width, jobs.length) }, worker));
  return results;
}

const lines = (text) => text.split('\n').filter((l) => l.trim() !== '');

// The days from `from` on, as YYYY-MM-DD (years below 100 too, which Date.UTC would move).
function daysFrom(from, count) {
  const [y, m, d] = from.split('-').map(Number);
  const day = new Date(0);
  day.setUTCFullYear(y, m - 1, d);
  const out = [];
  for (let i = 0; i < count; i++, day.setUTCDate(day.getUTCDate() + 1))
    out.push([String(day.getUTCFullYear()).padStart(4, '0'), String(day.getUTCMonth() + 1).padStart(2, '0'),
              String(day.getUTCDate()).padStart(2, '0')].join('-'));
  return out;
}

// Web: { date: { code, minimum, cells } } and the levels' codes, from the probe under node.
let web, webLevels;
// Native: { date: cells } from `--daily`.
let native;
const dates = kRanges.flatMap(([from, count]) => daysFrom(from, count));

before(async () => {
  const parts = [];
  for (const [from, count] of kRanges) {
    const days = daysFrom(from, count);
    for (let i = 0; i < days.length; i += kPartDays)
      parts.push([days[i], Math.min(kPartDays, days.length - i)]);
  }
  const jobs = parts.map(([from, count], i) => () =>
    run(process.execPath, ['--no-experimental-fetch', probe, from, String(count), ...(i === 0 ? ['levels'] : [])]));
  jobs.push(...dates.map((date) => () => run(solve, ['--daily', date])));
  const outputs = await inParallel(jobs);

  web = {};
  webLevels = [];
  for (const line of outputs.slice(0, parts.length).flatMap(lines)) {
    const words = line.split(' ');
    if (words[0] === 'level') webLevels.push(words[2]);
    else web[words[0]] = { code: words[1], minimum: Number(words[2]), cells: words.slice(3).join(' ') };
  }
  native = Object.fromEntries(dates.map((date, i) => [date, outputs[parts.length + i].trim()]));
});

// The first few differences as text, for the failure's message.
function differences(list) {
  return `${list.length} differ, the first: ${JSON.stringify(list.slice(0, 5), null, 1)}`;
}

test('the web build makes the native build\'s puzzle on every day of two years and at the calendar\'s ends', () => {
  const wrong = dates.filter((d) => web[d]?.cells !== native[d]).map((d) => ({ d, web: web[d], native: native[d] }));
  assert.equal(wrong.length, 0, differences(wrong));
});

test('the minimum the web build proved is the native solver\'s', async () => {
  // The web build's whole-group search against the native build's other solver.
  const depths = lines(await run(solve, [], dates.map((d) => native[d]).join('\n') + '\n'));
  assert.equal(depths.length, dates.length);
  const wrong = dates
    .map((d, i) => ({ d, web: web[d]?.minimum, native: Number(depths[i].split(' ')[0]) }))
    .filter((x) => x.web !== x.native || x.native < 1);
  assert.equal(wrong.length, 0, differences(wrong));
});

test('share codes: the web build\'s are the native ones, both ways, for the levels and the days', async () => {
  const levels = Array.from({ length: 100 }, (_, i) => `level ${i + 1}`);
  const nativeCodes = lines(await run(solve, ['--encode'], [...levels, ...dates.map((d) => native[d])].join('\n') + '\n'));
  assert.deepEqual(webLevels, nativeCodes.slice(0, 100));
  assert.equal(webLevels[0], '2222SAJSEDBSBU');
  assert.equal(webLevels[99], '2222EJK8QP64VR');
  const wrong = dates
    .map((d, i) => ({ d, web: web[d]?.code, native: nativeCodes[100 + i] }))
    .filter((x) => x.web !== x.native);
  assert.equal(wrong.length, 0, differences(wrong));

  // The web build's codes read back natively, in the other case, give the same boards.
  const decoded = lines(await run(solve, ['--decode'], dates.map((d) => web[d].code.toLowerCase()).join('\n') + '\n'));
  const misread = dates.filter((d, i) => decoded[i] !== native[d]);
  assert.equal(misread.length, 0, differences(misread));
});

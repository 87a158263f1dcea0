// What the solver teaches, in the browser by taps and keys: level 1 solved with hints, its
// review page, then the best solution stepped by taps and the arrow keys, each compared with
// the native headless runner's shot of the same play.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_HEADLESS   the native runner (build/tools/headless/quilvane-headless)
//   QUILVANE_TEST_OUT   where shots, logs and settings go (in teacher/ there)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startRun } from './browser.mjs';
import { GamePage, kViewport, play, runnerScript, sleep } from './page.mjs';
import { differingShare, nativeShare } from './pixels.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const runner = resolve(process.env.QUILVANE_HEADLESS || 'build/tools/headless/quilvane-headless');
// A folder of its own: the other files' native settings must not be this play's.
const out = join(resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web'), 'teacher');
const webShots = join(out, 'web');
const nativeShots = join(out, 'native');

const kRelax = [400, 872.5];
const kLevel1 = [160, 1020];
const kHint = [533.3, 211.7];
// The interstitial's close button (over the header stars when no ad has come).
const kCloseAd = [725, 1325];
const kWatch = [253, 585];
const kReview = [546, 585];
const kStepForward = [555, 1266.7];

const hints = [];
for (let i = 0; i < 9; i++) hints.push({ tap: kHint }, { wait: 0.8 });
const toReview = [
  { wait: 2, screens: 1 }, { tap: kRelax }, { wait: 2, screens: 2 }, { touch: kLevel1 }, { wait: 2.5, screens: 3 },
  ...hints, { wait: 2 }, { tap: kCloseAd }, { wait: 0.5 }, { tap: kReview }, { wait: 2, screens: 4 },
  { shot: 'review.png' },
];
const toReplay = [
  { back: true }, { wait: 2, screens: 3 }, { tap: kWatch }, { wait: 0.5 },
  { tap: kStepForward }, { wait: 0.3 }, { tap: kStepForward }, { wait: 0.5 }, { shot: 'replay-2.png' },
];

let server, browser, game, url;

// The share of differing pixels over the given bands of rows [top, bottom).
const share = (name, bands) => nativeShare(game.page, webShots, nativeShots, name, bands);

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, [webShots, nativeShots]));
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  game = new GamePage(page);
  const settings = join(out, 'native-settings');
  mkdirSync(settings, { recursive: true });
  const script = join(out, 'native-script.txt');
  writeFileSync(script, runnerScript([...toReview, ...toReplay], nativeShots));
  execFileSync(runner, ['--settings', settings, script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', SDL_AUDIODRIVER: 'dummy',
           XDG_DATA_HOME: settings },
    stdio: 'ignore',
  });
});

after(async () => {
  if (game) writeFileSync(join(out, 'console.log'), game.fullLog.join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

// The share of pixels that differ between two of the browser's own shots.
async function ownShare(a, b, band = {}) {
  const result = await differingShare(game.page, join(webShots, a), join(webShots, b), band);
  assert.ok(!result.error, result.error);
  console.log(`${b}: ${(result.share * 100).toFixed(3)} % of the pixels differ from ${a}`);
  return result.share;
}

async function keys(names, shot) {
  for (const name of names) await game.page.keyboard.press(name);
  await sleep(600);
  await game.shot(join(webShots, shot));
}

test('the review of a solve is the native one, and its plot takes the arrow keys', async () => {
  await game.open(url);
  await play(game, toReview, webShots);
  assert.ok((await share('review.png', [[0, 1280]])) < 0.05, 'review.png differs too much');
  // A point to the left shows another board and line; back to the right, the page is as it was.
  await keys(['ArrowLeft'], 'review-left.png');
  assert.ok((await ownShare('review.png', 'review-left.png')) > 0.001, 'the left arrow changed nothing');
  await keys(['ArrowRight'], 'review-back.png');
  assert.ok((await ownShare('review.png', 'review-back.png')) < 0.0005, 'the right arrow did not come back');
});

test('the best solution steps by taps and by the arrow keys', async () => {
  await play(game, toReplay, webShots);
  // The header, the step count "2 / 9" and the controls; the board's colours are random.
  assert.ok((await share('replay-2.png', [[0, 170]])) < 0.05, 'replay-2.png differs too much');
  await keys(['ArrowLeft', 'ArrowLeft'], 'replay-0.png');
  assert.ok((await ownShare('replay-2.png', 'replay-0.png')) > 0.001, 'the left arrow stepped nothing');
  // The girl may blink in either shot (under 0.5 % of the pixels); a piece a cell off is over 5 %.
  await keys(['ArrowRight', 'ArrowRight'], 'replay-keys.png');
  assert.ok((await ownShare('replay-2.png', 'replay-keys.png')) < 0.01, 'the right arrow did not step back to 2');
});

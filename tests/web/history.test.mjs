// Today's puzzle's memory in the browser: a day solved with hints, its share line handed to the
// clipboard from the result dialog, to the share sheet where the browser has one (and a refused
// sheet said as such), and its row in the browser's store, which a reload finds: the statistics
// screen drawn from it as the native runner draws the same store, and its share line the same.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_HEADLESS   the native runner (build/tools/headless/quilvane-headless)
//   QUILVANE_SOLVE      the native solver tool (build/tools/quilvane-solve)
//   QUILVANE_TEST_OUT   where shots, logs and settings go (in history/)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startRun } from './browser.mjs';
import { GamePage, kViewport, pinDay } from './page.mjs';
import { nativeShare } from './pixels.mjs';
import { storedSettings } from './stored.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const runner = resolve(process.env.QUILVANE_HEADLESS || 'build/tools/headless/quilvane-headless');
const solve = resolve(process.env.QUILVANE_SOLVE || 'build/tools/quilvane-solve');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web', 'history');
const webShots = join(out, 'web');
const nativeShots = join(out, 'native');

// A Tuesday whose puzzle takes 10 moves: ten hints solve it.
const kDay = '2026-12-29';
const kMoves = 10;

// Design-unit places of the buttons the play uses.
const kPuzzles = [754, 1350];
const kToday = [400, 570];
const kStatistics = [400, 165];
const kHint = [533.3, 211.7];
const kDialogShare = [293.3, 845];
const kStatsShare = [190, 170];

let server, browser, url, game;

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, [webShots, nativeShots]));
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await pinDay(page, kDay);
  // The share sheet as a phone's browser offers it, where the test asks for one: each call and
  // its text are kept, and the sheet answers as the test says (the player shares or cancels).
  // Chromium on Linux has none, which is the desktop case.
  await page.evaluateOnNewDocument(() => {
    const answer = localStorage.getItem('test-share-sheet');
    if (!answer) {
      Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: undefined });
      return;
    }
    window.sheetTexts = [];
    Object.defineProperty(Navigator.prototype, 'share', {
      configurable: true,
      value: (data) => {
        window.sheetTexts.push(data.text);
        return answer === 'share' ? Promise.resolve() : Promise.reject(new DOMException('cancelled', 'AbortError'));
      },
    });
  });
  game = new GamePage(page);
});

after(async () => {
  if (game) writeFileSync(join(out, 'console.log'), game.fullLog.join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

const solveTool = (args, input) => execFileSync(solve, args, { input, encoding: 'utf8' }).trim();

// Waits for the log line of the next hand-over and says its outcome.
async function handedOver(tapAt) {
  const before = game.log.length;
  await game.tap(tapAt);
  const end = Date.now() + 30000;
  for (;;) {
    const line = game.log.slice(before).find((l) => l.includes('text handed over: '));
    if (line) return line.split('text handed over: ')[1].trim();
    assert.ok(Date.now() < end, 'nothing was handed over');
    await game.frames(2);
  }
}

const clipboard = () => game.page.evaluate(() => navigator.clipboard.readText());

// From a fresh load to the statistics screen over My puzzles.
async function openStatistics() {
  await game.open();
  await game.screens(1);
  await game.tap(kPuzzles);
  await game.screens(2);
  await game.tap(kStatistics);
  await game.screens(3);
}

const code = solveTool(['--encode'], solveTool(['--daily', kDay]) + '\n');
const linePattern = new RegExp(
  `^Quilvane ${kDay}: ${kMoves} moves \\(best ${kMoves}\\), \\d+ hints?, [0-3] stars?, streak 1, code ${code}$`);
let shareLine;

test('today\'s puzzle solved with hints shares its line onto the clipboard from the result dialog', async () => {
  await game.open(url);
  await game.screens(1);
  await game.tap(kPuzzles);
  await game.screens(2);
  await game.tap(kToday);
  await game.screens(3);
  // A hint while a piece still slides may be taken or not: the taps go on until the solve.
  for (let taps = 0; !(await game.logged('Solved.')); taps++) {
    assert.ok(taps < 120, 'not solved by hints');
    await game.tap(kHint);
    await game.frames(6);
  }
  // The interstitial a solve is due comes first; Enter closes it.
  assert.ok(await game.logged('ads: a full-screen test ad is up', 30000), 'no interstitial after the solve');
  await game.page.keyboard.press('Enter');
  assert.ok(await game.logged('ads: the full-screen test ad is closed', 30000), 'the interstitial stayed');
  await game.frames(3);
  assert.equal(await handedOver(kDialogShare), 'copied');
  shareLine = await clipboard();
  assert.match(shareLine, linePattern);

  await game.storageIdle();
  const stored = await storedSettings(game);
  assert.match(stored.dailyHistory, new RegExp(`^${kDay} s ${kMoves} ${kMoves} \\d+ [0-3] \\d+ ${code}\\n$`));
  assert.equal(stored.dailyLatestSolve, kDay);
});

test('after a reload the statistics show the day solved, as the native runner shows the same store', async () => {
  assert.ok(shareLine, 'no day was solved');
  await openStatistics();
  await game.shot(join(webShots, 'stats.png'));
  // The browser's own settings file, played by the native runner on the same date.
  const settings = join(out, 'native-settings');
  mkdirSync(settings, { recursive: true });
  for (const [path, bytes] of Object.entries(await game.storedFiles()))
    writeFileSync(join(settings, path.split('/').pop()), bytes);
  const script = join(out, 'native-stats.txt');
  writeFileSync(script, `wait 2\nshot ${join(nativeShots, 'stats.png')}\n`);
  execFileSync(runner, ['--settings', settings, '--scene', 'stats', '--date', kDay, '--time', '12:00:00', script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', SDL_AUDIODRIVER: 'dummy',
           XDG_DATA_HOME: settings },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  assert.ok((await nativeShare(game.page, webShots, nativeShots, 'stats.png')) < 0.04,
            'the statistics differ from the native ones of the same store');
  // Nothing of the solve changed with the reload: the same line comes from the history.
  await game.page.evaluate(() => navigator.clipboard.writeText(''));
  assert.equal(await handedOver(kStatsShare), 'copied');
  assert.equal(await clipboard(), shareLine);
});

test('where the browser has a share sheet the line goes there, and a cancelled sheet is no share', async () => {
  assert.ok(shareLine, 'no day was solved');
  for (const [answer, outcome] of [['share', 'shared'], ['cancel', 'failed']]) {
    await game.page.evaluate((a) => localStorage.setItem('test-share-sheet', a), answer);
    await openStatistics();
    await game.page.evaluate(() => navigator.clipboard.writeText('untouched'));
    assert.equal(await handedOver(kStatsShare), outcome, answer);
    assert.deepEqual(await game.page.evaluate(() => window.sheetTexts), [shareLine], answer);
    assert.equal(await clipboard(), 'untouched', `${answer}: the clipboard was used as well`);
  }
  await game.page.evaluate(() => localStorage.removeItem('test-share-sheet'));
});

test('a copy the browser refuses is reported as refused, not as copied', async () => {
  assert.ok(shareLine, 'no day was solved');
  await openStatistics();
  await game.page.evaluate(() => {
    document.execCommand = () => false;
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  });
  assert.equal(await handedOver(kStatsShare), 'failed');
});

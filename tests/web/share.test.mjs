// The player's puzzles in the browser against the native headless runner: today's puzzle opened
// by taps on a fixed date, a code shared from the editor onto the browser's clipboard, and a code
// in the page address (#p=CODE) opened on a fresh store, or refused with nothing stored.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_HEADLESS   the native runner (build/tools/headless/quilvane-headless)
//   QUILVANE_SOLVE      the native solver tool (build/tools/quilvane-solve)
//   QUILVANE_TEST_OUT   where shots, logs and settings go (in share/)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startRun } from './browser.mjs';
import { GamePage, kViewport, pinDay, play, runnerScript } from './page.mjs';
import { nativeShare } from './pixels.mjs';
import { settingsIn, storedSettings } from './stored.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const runner = resolve(process.env.QUILVANE_HEADLESS || 'build/tools/headless/quilvane-headless');
const solve = resolve(process.env.QUILVANE_SOLVE || 'build/tools/quilvane-solve');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web', 'share');
const webShots = join(out, 'web');
const nativeShots = join(out, 'native');

// Both sides play on this day at noon, the page by its clock, the runner by its options.
const kDay = '2026-12-25';
// The game screen draws piece colours and pictures from a generator seeded by the random
// device: the page's gives only zeros, and the runner seeds it with 0 as well.
const kSeed = 0;

// Design-unit places of the buttons the tests use.
const kPuzzles = [754, 1350];
const kMake = [400, 850];
const kToday = [400, 570];
const kShare = [648, 380];
const kEnterCode = [400, 450];
const kPaste = [400, 400];
const kYes = [264, 618];
// The editor's board cell (row, column) from the top left, and its palette's shape i.
const editorCell = (r, c) => [236.9 + 108.5 * c, 1229.7 - 108.5 * r];
const paletteShape = (i) => [88 + 104 * i, 640];

let server, browser, url;
const pages = [];

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, [webShots, nativeShots]));
});

after(async () => {
  writeFileSync(join(out, 'console.log'), pages.flatMap((p) => p.fullLog).join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

// A page in a browser context of its own (a fresh store), on kDay's noon, with the random
// device giving zeros and the clipboard open to the test.
async function freshPage() {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(() => {
    crypto.getRandomValues = (array) => array.fill(0);
  });
  await pinDay(page, kDay);
  const game = new GamePage(page);
  pages.push(game);
  return game;
}

// The steps natively on a fresh store dated kDay; returns the store's folder.
function runNative(name, steps, extra = []) {
  const settings = join(out, `native-settings-${name}`);
  mkdirSync(settings, { recursive: true });
  const script = join(out, `native-${name}.txt`);
  writeFileSync(script, runnerScript(steps, nativeShots));
  execFileSync(runner, ['--settings', settings, '--date', kDay, '--time', '12:00:00', '--seed', String(kSeed),
                        ...extra, script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', SDL_AUDIODRIVER: 'dummy',
           XDG_DATA_HOME: settings },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return settings;
}

const solveTool = (args, input) => execFileSync(solve, args, { input, encoding: 'utf8' }).trim();

// The share of pixels of shot `name` that differ between the page and the runner.
const differing = (game, name) => nativeShare(game.page, webShots, nativeShots, name);

// The keys of the player's puzzles in a settings table.
const puzzleKeys = (settings) =>
  Object.fromEntries(Object.entries(settings).filter(([k]) => k.startsWith('myPuzzle')));

test('today\'s puzzle opened by taps on a fixed day is the native runner\'s', async () => {
  const steps = [{ wait: 2 }, { tap: kPuzzles }, { wait: 2 }, { tap: kToday }, { wait: 4 }, { shot: 'today.png' }];
  const game = await freshPage();
  await game.open(url);
  await play(game, steps, webShots);
  runNative('today', steps);
  // Another day's puzzle, drawn from the same seed, differs in over a third of the pixels.
  assert.ok((await differing(game, 'today.png')) < 0.04, 'the page shows another puzzle or screen');
});

test('a code shared in the editor is on the browser\'s clipboard and is the native tool\'s', async () => {
  // The girl at the top left and small squares everywhere but the two bottom right cells.
  const steps = [{ wait: 2 }, { tap: kPuzzles }, { wait: 2 }, { tap: kMake }, { wait: 2 }, { tap: editorCell(0, 0) },
                 { tap: paletteShape(1) }];
  for (let r = 0; r < 5; r++)
    for (let c = 0; c < 4; c++)
      if (r > 1 || c > 1) if (r < 4 || c < 2) steps.push({ tap: editorCell(r, c) });
  steps.push({ wait: 1 }, { tap: kShare }, { wait: 0.5 }, { shot: 'shared.png' });
  const game = await freshPage();
  await game.open(url);
  await play(game, steps, webShots);
  const copied = await game.page.evaluate(() => navigator.clipboard.readText());
  const code = solveTool(['--encode'], '01 11 04 04 11 11 04 04 04 04 04 04 04 04 04 04 04 04 00 00\n');
  // In a browser Share gives a link to the page itself that opens the puzzle (natively, where
  // there is no address, the code and a line saying where to type it).
  const address = await game.page.evaluate(() => window.location.href.split('#')[0]);
  assert.equal(copied, `${address}#p=${code}`);

  // The link opened on another device asks to save the puzzle, as an address with its code does.
  const friend = await freshPage();
  await friend.open(copied);
  const asks = [{ wait: 2 }, { shot: 'link-asks.png' }];
  await play(friend, asks, webShots);
  runNative('link', asks, ['--address', `p=${code}`]);
  assert.ok((await differing(friend, 'link-asks.png')) < 0.04, 'the link does not open its puzzle');
});

test('Paste in the code entry reads a link from the browser\'s clipboard and opens its puzzle', async () => {
  const code = solveTool(['--encode'], 'level 1\n');
  const game = await freshPage();
  await game.open(url);
  await game.page.evaluate((text) => navigator.clipboard.writeText(text), `have a go: ${url}#p=${code}`);
  const steps = [{ wait: 2 }, { tap: kPuzzles }, { wait: 2 }, { tap: kEnterCode }, { wait: 2 }, { tap: kPaste },
                 { wait: 2 }, { shot: 'pasted-asks.png' }];
  await play(game, steps, webShots);
  // Natively the same code opened by the address: the same question over the same screen.
  runNative('pasted', [{ wait: 2 }, { shot: 'pasted-asks.png' }], ['--address', `p=${code}`]);
  assert.ok((await differing(game, 'pasted-asks.png')) < 0.04, 'the pasted code is not opened');
});

test('today\'s code in the address opens its puzzle on a fresh store as the native runner does', async () => {
  const code = solveTool(['--encode'], solveTool(['--daily', kDay]) + '\n');
  const steps = [{ wait: 2 }, { shot: 'address-asks.png' }, { tap: kYes }, { wait: 2.5 }, { shot: 'address-game.png' }];
  const game = await freshPage();
  await game.open(`${url}#p=${code.toLowerCase()}`);
  await play(game, steps, webShots);
  const native = runNative('address', steps, ['--address', `p=${code.toLowerCase()}`]);
  assert.ok((await differing(game, 'address-asks.png')) < 0.04, 'the page does not ask to save the puzzle');
  assert.ok((await differing(game, 'address-game.png')) < 0.04, 'the page does not play the puzzle');
  await game.storageIdle();
  const stored = puzzleKeys(await storedSettings(game));
  assert.equal(stored.myPuzzles, `${code},`);
  assert.deepEqual(stored, puzzleKeys(settingsIn(native)));
});

test('a bad code in the address is refused as natively and stores nothing', async () => {
  const code = solveTool(['--encode'], 'level 1\n');
  // A wrong check character, look-alike characters, and an address as long as the browser takes
  // one (2 MB; the runner is given 1000 characters: both are far past any code).
  const cases = [
    { name: 'check', text: code.slice(0, 13) + (code[13] === '2' ? '3' : '2') },
    { name: 'characters', text: '2222SAJSEDB0I1' },
    { name: 'long', text: 'A'.repeat(2 * 1024 * 1024 - 200), native: 'A'.repeat(1000) },
  ];
  for (const c of cases) {
    const shot = `refused-${c.name}.png`;
    const steps = [{ wait: 2 }, { shot }];
    const game = await freshPage();
    await game.open(`${url}#p=${c.text}`);
    await play(game, steps, webShots);
    const native = runNative(`refused-${c.name}`, steps, ['--address', `p=${c.native ?? c.text}`]);
    assert.ok((await differing(game, shot)) < 0.04, `${c.name}: not refused as natively`);
    await game.storageIdle();
    const stored = await storedSettings(game);
    assert.deepEqual(puzzleKeys(stored), {}, `${c.name}: a puzzle was stored`);
    assert.deepEqual(Object.keys(stored).sort(), Object.keys(settingsIn(native)).sort(), c.name);
    await game.page.browserContext().close();
  }
});

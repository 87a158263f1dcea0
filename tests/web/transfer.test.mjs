// Progress carried between browsers: exported in one browser context (the clipboard and a
// download), imported into fresh ones by pasting, by the page's file chooser and by a file
// dropped on the page, with the bad files refused and nothing stored; and the request to keep
// the page's storage, made after the first pass (or at launch when installed), its refusal
// said once and not again after a reload.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_TEST_OUT   where shots, downloads and logs go (in transfer/)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startRun } from './browser.mjs';
import { GamePage, kViewport, sleep } from './page.mjs';
import { storedSettings } from './stored.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web', 'transfer');
const downloads = join(out, 'downloads');
const shots = join(out, 'web');

// Design-unit places of the buttons the tests use.
const kRelax = [400, 872.5];
const kLevel1 = [160, 1020];
const kHint = [533.3, 211.7];
const kSettings = [760, 1360];
const kMoveProgress = [400, 170];
const kExport = [400, 1095];
const kPaste = [215, 865];
const kChoose = [585, 865];
const kMerge = [215, 205];
const kCancel = [585, 205];
const kSaidOnce = 'lasting storage: said once';
// The interstitial's close button (over the game screen's header stars when no ad has come).
const kCloseAd = [725, 1325];

let server, browser, url;
const pages = [];
// What the first context exported: the text on its clipboard and the file it downloaded.
let exported = null;

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, [downloads, shots]));
});

after(async () => {
  writeFileSync(join(out, 'console.log'), pages.flatMap((p) => p.fullLog).join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

// A page in a browser context of its own (a fresh store) whose storage request answers
// `keep` and is counted (window.persistCalls), with the clipboard open to the test and
// downloads going to `downloads`. `installed` makes the page look like an installed app,
// `language` the device's language.
async function freshPage({ keep = false, installed = false, language = 'en' } = {}) {
  const context = await browser.createBrowserContext({
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
  });
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(
    (answer, app, lang) => {
      for (const name of ['language', 'languages'])
        Object.defineProperty(Navigator.prototype, name, { get: () => (name === 'language' ? lang : [lang]) });
      window.persistCalls = 0;
      navigator.storage.persist = () => {
        window.persistCalls++;
        return Promise.resolve(answer);
      };
      if (app) {
        const real = window.matchMedia.bind(window);
        window.matchMedia = (query) =>
          /display-mode: fullscreen/.test(query)
            ? { matches: true, media: query, addEventListener() {}, removeEventListener() {}, addListener() {},
                removeListener() {} }
            : real(query);
      }
    },
    keep,
    installed,
    language,
  );
  const game = new GamePage(page);
  pages.push(game);
  return game;
}

// Waits for a log line of the game's that contains `text` (since the log was last cleared).
async function said(game, text) {
  assert.ok(await game.logged(text, 30000), `the game never logged "${text}"`);
}

// From the level selection to the progress screen, through the settings.
async function openProgressScreen(game) {
  await game.tap(kSettings);
  await game.screens(3);
  await game.tap(kMoveProgress);
  await game.screens(4);
}

// Drops a file holding `text` (a string, or `size` bytes of it when given) on the page's canvas.
async function drop(game, text, name = 'progress.txt', size = 0) {
  await game.page.evaluate(
    (t, n, s) => {
      const data = new DataTransfer();
      data.items.add(new File([s ? t.repeat(Math.ceil(s / t.length)).slice(0, s) : t], n, { type: 'text/plain' }));
      const canvas = document.getElementById('canvas');
      for (const type of ['dragover', 'drop'])
        canvas.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    },
    text,
    name,
    size,
  );
}

const passed = (rec) => /[0-3]/.test(rec?.[0] ?? '');

test('a first pass asks to keep the storage; the refusal is said once, then the progress is exported', async () => {
  const game = await freshPage({ keep: false });
  await game.open(url);
  await game.screens(1);
  await game.tap(kRelax);
  await game.screens(2);
  assert.equal(await game.page.evaluate(() => window.persistCalls), 0, 'asked before any pass');
  await game.tap(kLevel1);
  await game.screens(3);
  // Hints until the pass is stored.
  for (let hints = 0; hints < 40; hints++) {
    await game.storageIdle();
    if (passed((await storedSettings(game)).recBasicPackRelax)) break;
    await game.tap(kHint);
    await sleep(800);
  }
  assert.ok(passed((await storedSettings(game)).recBasicPackRelax), 'level 1 is not passed');
  await said(game, 'lasting storage: refused');
  assert.equal(await game.page.evaluate(() => window.persistCalls), 1);
  // Not over the level just passed: on the level selection once the player is back there.
  assert.ok(!game.log.some((l) => l.includes(kSaidOnce)), 'said over the game screen');
  // Past the interstitial ad that follows the pass (a tap where its close button stands is
  // harmless without it), up to the level selection.
  for (let i = 0; i < 20 && (await game.page.evaluate(() => Module.shownScreens.count)) > 2; i++) {
    await game.tap(kCloseAd);
    await game.back();
    await game.frames(60);
  }
  await game.screens(2);
  await said(game, kSaidOnce);
  await game.frames(10);
  await game.shot(join(shots, 'refusal-said.png'));
  await game.back();
  await game.frames(5);
  await game.storageIdle();
  assert.equal((await storedSettings(game)).lastingStorage, 'refusedSaid');

  // After a reload: neither asked nor said again.
  await game.open();
  await game.screens(1);
  await game.tap(kRelax);
  await game.screens(2);
  await game.frames(30);
  assert.ok(!game.log.some((l) => l.includes(kSaidOnce)), 'said again after a reload');
  assert.equal(await game.page.evaluate(() => window.persistCalls), 0, 'asked again after a reload');

  // The box is gone: the settings open, and Export copies and downloads the text.
  await openProgressScreen(game);
  game.log.length = 0;
  await game.tap(kExport);
  await said(game, 'Also downloaded as ');
  const line = game.log.find((l) => l.includes('Also downloaded as '));
  const name = line.split('Also downloaded as ')[1].trim();
  assert.match(name, /^quilvane-progress-\d{4}-\d{2}-\d{2}\.txt$/);
  const file = join(downloads, name);
  for (let i = 0; i < 600 && !existsSync(file); i++) await sleep(50);
  assert.ok(existsSync(file), `${name} was not downloaded`);
  const copied = await game.page.evaluate(() => navigator.clipboard.readText());
  assert.equal(readFileSync(file, 'utf8'), copied, 'the download is not the copied text');
  assert.match(copied, /^quilvane-progress 1/);
  await game.shot(join(shots, 'exported.png'));
  exported = { text: copied, file, coins: Number((await storedSettings(game)).nCoin) };
});

test('an installed app asks at launch, and a kept storage is never mentioned', async () => {
  const game = await freshPage({ keep: true, installed: true });
  await game.open(url);
  await game.screens(1);
  await said(game, 'lasting storage: kept');
  assert.equal(await game.page.evaluate(() => window.persistCalls), 1);
  await game.storageIdle();
  assert.equal((await storedSettings(game)).lastingStorage, 'kept');
  await game.tap(kRelax);
  await game.screens(2);
  await game.frames(30);
  assert.ok(!game.log.some((l) => l.includes(kSaidOnce)));
});

test('the exported text pasted into a fresh browser context merges there', async () => {
  assert.ok(exported, 'nothing was exported');
  const game = await freshPage({ keep: true });
  await game.open(url);
  await game.screens(1);
  await game.tap(kRelax);
  await game.screens(2);
  const here = Number((await storedSettings(game)).nCoin);
  await openProgressScreen(game);
  await game.page.evaluate((text) => navigator.clipboard.writeText(text), exported.text);
  await game.tap(kPaste);
  await said(game, 'progress screen asks to merge a text of 1 and 0 levels passed');
  await game.frames(5);
  await game.shot(join(shots, 'pasted.png'));
  await game.tap(kMerge);
  await said(game, 'progress screen says: Merged.');
  await game.storageIdle();
  const stored = await storedSettings(game);
  assert.ok(passed(stored.recBasicPackRelax), 'the pass did not arrive');
  assert.equal(Number(stored.nCoin), Math.max(here, exported.coins));
});

// The page's chooser opened by a tap on Choose a file. A tap that a busy browser's frame did
// not turn into a press (it happened once in a fresh clone's CI run, and never again there) is
// tried again, as a player would; each try waits for the chooser itself.
async function openChooser(game) {
  for (let attempt = 1; ; attempt++) {
    await game.screens(2);
    try {
      const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: 10000 }), game.tap(kChoose)]);
      return chooser;
    } catch (error) {
      if (attempt === 3) throw error;
      console.log(`the file chooser did not open after tap ${attempt}; tapping again`);
    }
  }
}

test('a file chosen or dropped on the page merges; a repeat, a damaged and a huge file change nothing', async () => {
  assert.ok(exported, 'nothing was exported');
  const game = await freshPage({ keep: true });
  await game.open(url);
  await game.screens(1);
  // Dropped on the title, the file opens the progress screen over it; Cancel keeps all.
  await drop(game, exported.text);
  await game.screens(2);
  await said(game, 'progress screen asks to merge');
  await game.tap(kCancel);
  await said(game, 'progress screen says: Nothing was changed.');
  await game.storageIdle();
  const before = await storedSettings(game);
  assert.ok(!passed(before.recBasicPackRelax));

  // The page's own chooser, opened by the button.
  game.log.length = 0;
  const chooser = await openChooser(game);
  await chooser.accept([exported.file]);
  await said(game, 'progress screen asks to merge a text of 1 and 0 levels passed');
  await game.tap(kMerge);
  await said(game, 'progress screen says: Merged.');
  await game.storageIdle();
  const merged = await storedSettings(game);
  assert.ok(passed(merged.recBasicPackRelax), 'the chosen file did not merge');

  // The same file dropped again brings nothing new.
  game.log.length = 0;
  await drop(game, exported.text);
  await said(game, 'progress screen asks to merge');
  await game.tap(kMerge);
  await said(game, 'progress screen says: Nothing new');

  // One character changed, and 10 MB: refused with the desktop's words, nothing stored.
  const cases = [
    { what: 'damaged', text: exported.text.replace('[relax]', '[relaz]'), says: 'progress screen says: ' },
    { what: 'huge', text: exported.text, size: 10 * 1024 * 1024, says: 'far too large' },
  ];
  for (const c of cases) {
    game.log.length = 0;
    await drop(game, c.text, `${c.what}.txt`, c.size ?? 0);
    await said(game, c.says);
    assert.ok(!game.log.some((l) => l.includes('asks to merge')), `${c.what}: offered to merge`);
    await game.storageIdle();
    assert.deepEqual(await storedSettings(game), merged, `${c.what}: the store changed`);
  }
  await game.shot(join(shots, 'refused.png'));
});

test('in Japanese: the refusal said over an installed app\'s title, and the page\'s progress screen', async () => {
  assert.ok(exported, 'nothing was exported');
  const game = await freshPage({ keep: false, installed: true, language: 'ja' });
  await game.open(url);
  await game.screens(1);
  await said(game, 'lasting storage: refused');
  await said(game, kSaidOnce);
  await game.frames(10);
  await game.shot(join(shots, 'refusal-said-ja.png'));
  // The back key answers the box and leaves the title where it is.
  await game.back();
  await game.frames(5);
  await game.tap(kRelax);
  await game.screens(2);
  await openProgressScreen(game);
  await game.page.evaluate((text) => navigator.clipboard.writeText(text), exported.text);
  await game.tap(kPaste);
  await said(game, 'progress screen asks to merge a text of 1 and 0 levels passed');
  await game.frames(5);
  await game.shot(join(shots, 'pasted-ja.png'));
  await game.storageIdle();
  assert.equal((await storedSettings(game)).lastingStorage, 'refusedSaid');
});

// Plays the web build in headless Chromium: the title, level 1 solved with hints, the progress
// kept across a reload, and the same screens as the native headless runner draws them.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web; the HTTP probe page is beside it)
//   QUILVANE_HEADLESS   the native runner (build/tools/headless/quilvane-headless)
//   QUILVANE_TEST_OUT   where shots, logs and settings go
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch, startRun } from './browser.mjs';
import { GamePage, kViewport, play, runnerScript, sleep } from './page.mjs';
import { differingShare, nativeShare } from './pixels.mjs';
import { settingsIn, storedSettings } from './stored.mjs';
import { serve } from '../../tools/web/serve.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
// The HTTP client's own page, built beside the game's.
const probeDir = resolve(pageDir, '..', 'http-probe');
const runner = resolve(process.env.QUILVANE_HEADLESS || 'build/tools/headless/quilvane-headless');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web');
const webShots = join(out, 'web');
const nativeShots = join(out, 'native');

// Design-unit places of the buttons the play uses.
const kRelax = [400, 872.5];
const kLevel1 = [160, 1020];
const kHint = [533.3, 211.7];

const titleSteps = [{ wait: 2, screens: 1 }, { shot: 'title.png' }];
// Level 1 is opened with a finger: touches must drive the game as the mouse does.
// The waits leave every screen flip time to end on a slow machine too.
const level1Steps = [
  { tap: kRelax }, { wait: 2, screens: 2 }, { touch: kLevel1 }, { wait: 2.5, screens: 3 }, { shot: 'level1.png' },
];
const afterReloadSteps = [
  { wait: 2, screens: 1 }, { tap: kRelax }, { wait: 2, screens: 2 }, { shot: 'select-after-reload.png' },
];
const hintGap = 0.8;

let server, browser, game, url;
let hintsTaken = 0;

function runNative(steps, settings) {
  const script = join(out, 'native-script.txt');
  writeFileSync(script, runnerScript(steps, nativeShots));
  return execFileSync(runner, ['--settings', settings, script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', SDL_AUDIODRIVER: 'dummy',
           XDG_DATA_HOME: settings },
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
  });
}

// The share of differing pixels over the given bands of rows [top, bottom).
const share = (name, bands) => nativeShare(game.page, webShots, nativeShots, name, bands);

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, [webShots, nativeShots]));
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  // Headless Chromium lets audio start without a gesture; a phone's browser does not. Audio
  // contexts start suspended here as they do there, and only the game's gesture hook resumes them.
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  // Counts the animation frames the page asks for: the game's loop is the only one asking.
  await page.evaluateOnNewDocument(() => {
    window.framesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.framesAsked++;
      return ask(callback);
    };
  });
  game = new GamePage(page);
});

// Makes the page look hidden (another tab, a locked phone) or shown, as the browser says it.
function setHidden(hidden) {
  return game.page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const framesAsked = () => game.page.evaluate(() => window.framesAsked);

after(async () => {
  if (game) writeFileSync(join(out, 'console.log'), game.fullLog.join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

test('the title screen appears and matches the native one', async () => {
  const firstFrame = await game.open(url);
  console.log(`first title frame drawn ${Math.round(firstFrame)} ms after the page started loading`);
  assert.ok(!(await game.logged('settings: the browser refuses storage')), 'storage was refused');
  await play(game, titleSteps, webShots);
  assert.ok(await game.logged('main: startGameApp'), 'the game did not start');
});

test('a hidden page stops the frame loop and showing it starts it again', async () => {
  await setHidden(true);
  await sleep(200);
  const stopped = await framesAsked();
  await sleep(500);
  assert.ok((await framesAsked()) - stopped <= 1, 'frames went on while hidden');
  await setHidden(false);
  let started = false;
  for (const end = Date.now() + 30000; !started && Date.now() < end; await sleep(100))
    started = (await framesAsked()) - stopped > 10;
  assert.ok(started, 'frames did not start again');
});

test('audio starts at the first gesture, not before', async () => {
  const state = () => game.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  // The device opens at the first gesture; a context made before it must not be running.
  assert.notEqual(await state(), 'running', 'audio ran before any gesture');
  await play(game, level1Steps, webShots);
  assert.equal(await state(), 'running');
});

test('hints play level 1 to the result dialog', async () => {
  for (hintsTaken = 0; hintsTaken < 30 && !(await game.logged('Solved.')); hintsTaken++) {
    await game.tap(kHint);
    await sleep(hintGap * 1000);
  }
  assert.ok(await game.logged('Solved.', 30000), `not solved after ${hintsTaken} hints`);
  // Before the interstitial ad that follows a second later.
  await sleep(500);
  await game.shot(join(webShots, 'result.png'));
});

test('the progress is in the browser and a reload finds it', async () => {
  // The same play natively, for the values and the shots to compare with.
  const nativeSettings = join(out, 'native-settings');
  mkdirSync(nativeSettings, { recursive: true });
  const hints = [];
  for (let i = 0; i < hintsTaken; i++) hints.push({ tap: kHint }, { wait: hintGap });
  runNative([...titleSteps, ...level1Steps, ...hints], nativeSettings);
  const expected = settingsIn(nativeSettings);

  await game.storageIdle();
  const stored = await storedSettings(game);
  for (const key of ['nCoin', 'recBasicPackRelax'])
    assert.equal(stored[key], expected[key], `${key} as stored in the browser`);
  assert.ok(stored.nCoin < 100, 'no coins were spent');
  assert.notEqual(stored.recBasicPackRelax[0], '=', 'level 1 is not cleared');

  await game.open();
  assert.deepEqual(await storedSettings(game), stored, 'the reload changed the stored progress');
  await play(game, afterReloadSteps, webShots);
  runNative(afterReloadSteps, nativeSettings);
});

test('the screens differ from the native runner only by a small share of pixels', async () => {
  // The browser draws through WebGL and the runner with SDL's software renderer: scaled images
  // are filtered differently and glyph edges are blended differently, so edges differ a little.
  for (const name of ['title.png', 'select-after-reload.png'])
    assert.ok((await share(name)) < 0.05, `${name} differs too much`);
  // The game screen picks its pieces' colours and pictures at random each time it opens: only
  // the header, the step count and the tool bar are compared, not the board.
  assert.ok((await share('level1.png', [[0, 170], [1100, 1400]])) < 0.05, 'level1.png differs too much');
});

test('Escape is the back key', async () => {
  await game.back();
  await sleep(1500);
  await game.screens(1);
  await game.shot(join(webShots, 'title-after-back.png'));
  const result = await differingShare(game.page, join(webShots, 'title-after-back.png'), join(webShots, 'title.png'));
  assert.ok(result.share < 0.01, `not back on the title: ${(result.share * 100).toFixed(2)} % differ`);
});

test('where the browser refuses storage the game plays in memory', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(kViewport);
    await page.evaluateOnNewDocument(() => {
      indexedDB.open = () => {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
    });
    const refused = new GamePage(page);
    await refused.open(url);
    assert.ok(await refused.logged('settings: the browser refuses storage', 30000), refused.log.join('\n'));
    await refused.screens(1);
    await refused.tap(kRelax);
    await sleep(1500);
    await refused.screens(2);
    await refused.shot(join(webShots, 'select-in-memory.png'));
    assert.ok(!refused.log.some((l) => /abort|page error/i.test(l)), refused.log.join('\n'));
  } finally {
    await context.close();
  }
});

test('the HTTP client answers through the browser\'s fetch, once per request', async () => {
  const probe = await serve(probeDir, 0);
  // A port that was just free: nothing listens there.
  const closed = await new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
  const page = await browser.newPage();
  try {
    const http = new GamePage(page);
    await page.goto(`http://127.0.0.1:${probe.address().port}/?closed=http://127.0.0.1:${closed}/`);
    assert.ok(await http.logged('http: done', 20000), http.log.join('\n'));
    await sleep(500);
    const lines = http.log.filter((l) => l.startsWith('http: '));
    // Asked first, answered later: never on the asking call's stack.
    assert.equal(lines[0], 'http: asked');
    assert.deepEqual(lines.slice(1, 4).sort(), [
      'http: found status=200 succeeded=1 body=forty-two error=-',
      'http: missing status=404 succeeded=0 body= error=yes',
      'http: refused status=0 succeeded=0 body= error=yes',
    ]);
    assert.ok(!lines.some((l) => l.includes('dropped')), 'a destroyed client delivered an answer');
  } finally {
    await page.close();
    probe.close();
  }
});

test('the Japanese help draws every character of its key list as the native game does', async () => {
  // Its texts need glyphs the title's first download does not carry: they come with the later
  // files, whose fonts replace the title's.
  const kLanguage = [400, 528], kHelp = [400, 643];
  const steps = [{ wait: 2 }, { tap: kLanguage }, { wait: 1 }, { tap: kHelp }, { wait: 2 }, { shot: 'help-ja.png' }];
  const nativeSettings = mkdtempSync(join(out, 'native-help-'));
  try {
    runNative(steps, nativeSettings);
  } finally {
    rmSync(nativeSettings, { recursive: true, force: true });
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(kViewport);
    const help = new GamePage(page);
    await help.open(url);
    await play(help, steps, webShots);
  } finally {
    await context.close();
  }
  // The rows of the key list; a missing glyph there leaves about 1 % of them differing.
  const value = await share('help-ja.png', [[500, 830]]);
  assert.ok(value < 0.004, `the key list differs from the native one in ${(value * 100).toFixed(2)} % of its pixels`);
});

test('without WebGL the software renderer draws the title over the whole page', async () => {
  // As a browser that has WebGL switched off or refused for its graphics driver.
  const plain = await launch({ args: ['--disable-3d-apis'] });
  try {
    const page = await plain.newPage();
    await page.setViewport(kViewport);
    const title = new GamePage(page);
    await title.open(url);
    await play(title, [{ wait: 2 }, { shot: 'title-without-webgl.png' }], webShots);
    assert.ok(!title.log.some((l) => /abort|page error/i.test(l)), title.log.join('\n'));
  } finally {
    await plain.close();
    plain.cleanUp();
  }
  const result = await differingShare(game.page, join(webShots, 'title-without-webgl.png'), join(webShots, 'title.png'));
  console.log(`title-without-webgl.png: ${(result.share * 100).toFixed(2)} % of the pixels differ from the title with WebGL`);
  assert.ok(result.share < 0.1, `the title differs from the one with WebGL in ${(result.share * 100).toFixed(2)} % of its pixels`);
});

test('without workers the main thread decodes the title\'s pictures', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(kViewport);
    // As an older browser, or a page whose policy refuses workers.
    await page.evaluateOnNewDocument(() => {
      window.Worker = function () { throw new DOMException('Workers are refused here.', 'SecurityError'); };
    });
    const title = new GamePage(page);
    await title.open(url);
    await play(title, [{ wait: 2 }, { shot: 'title-without-workers.png' }], webShots);
    assert.ok(await title.logged('pictures: decoded on the main thread', 10000), title.log.join('\n'));
  } finally {
    await context.close();
  }
  const result = await differingShare(game.page, join(webShots, 'title-without-workers.png'), join(webShots, 'title.png'));
  assert.ok(result.share < 0.01, `the title differs from the one with workers in ${(result.share * 100).toFixed(2)} % of its pixels`);
});

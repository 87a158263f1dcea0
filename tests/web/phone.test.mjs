// The web build as a phone plays it: a phone-sized page with touch input and the CPU slowed 4x.
// Level 1 solved by dragging the pieces with a finger, the back gesture, the manifest and the
// installability as Chromium reads them, an offline reload, and an update from one build to the
// next that keeps the progress and never mixes the two builds' files.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_TEST_OUT   where shots and logs go
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';
import { GamePage, sleep } from './page.mjs';
import { differingShare } from './pixels.mjs';
import { serve } from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web', 'phone');

// A mid-range phone: its screen in CSS pixels and its pixel ratio.
const kPhone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 6a) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0.0.0 Mobile Safari/537.36';
const kRelax = [400, 872.5];
const kLanguage = [400, 527.5];
const kLevel1 = [160, 1020];
const kLevel2 = [320, 1020];
// Level 1 as the level table holds it (20 cells, rows from the top) and its shortest solution
// as head indices of the bordered board (6 + 5 * row + column), from the solver tool.
const kLevel1Cells = [0x04, 0x04, 0x04, 0x04, 0x04, 0x01, 0x11, 0x04, 0x07, 0x11, 0x11, 0x07,
  0x17, 0x04, 0x04, 0x17, 0x17, 0x00, 0x00, 0x17];
const kLevel1Solution = [[23, 28], [22, 27], [12, 17], [14, 12], [9, 13], [19, 9], [28, 24], [27, 29], [17, 22]];

let server, browser, url, tmp;
// The page that solved level 1, for the offline reload after it.
let solvedGame;

// The cells each shape covers, as offsets from its head on the bordered board.
const kShapeCells = { 1: [0, 1, 5, 6], 2: [0, 1], 3: [0, 5], 4: [0], 5: [0, 5, 6], 6: [0, 1, 6], 7: [0, 5, 10] };

// The board as head index -> shape, played move by move to find each move's path: a move that
// turns goes first the way whose corner is free.
class Board {
  constructor(cells) {
    this.heads = new Map();
    cells.forEach((code, i) => {
      if (code >= 1 && code <= 7) this.heads.set(6 + 5 * Math.floor(i / 4) + (i % 4), code);
    });
  }

  covered(except) {
    const taken = new Set();
    for (const [head, shape] of this.heads) if (head !== except) kShapeCells[shape].forEach((o) => taken.add(head + o));
    return taken;
  }

  fits(head, shape, taken) {
    return kShapeCells[shape].every((o) => {
      const i = head + o, column = i % 5, row = Math.floor(i / 5);
      return column >= 1 && column <= 4 && row >= 1 && row <= 5 && !taken.has(i);
    });
  }

  // The heads the piece passes through, from `from` to `to`.
  path(from, to) {
    const shape = this.heads.get(from);
    const taken = this.covered(from);
    const dc = (to % 5) - (from % 5), dr = Math.floor(to / 5) - Math.floor(from / 5);
    const corners = [from + dc, from + 5 * dr];
    const corner = corners.find((c) => this.fits(c, shape, taken));
    assert.ok(corner !== undefined, `no free way from ${from} to ${to}`);
    this.heads.delete(from);
    this.heads.set(to, shape);
    return corner === from || corner === to ? [from, to] : [from, corner, to];
  }
}

// The centre of the head cell of the bordered board's index, in design units.
function cellCentre(index) {
  const column = index % 5, row = Math.floor(index / 5);
  return [50 + (column - 1) * 175 + 87.5, 303 + 1 / 3 + 25 + (5 - row) * 175 + 87.5];
}

async function phonePage(context = browser) {
  const page = await context.newPage();
  await page.emulate({ viewport: kPhone, userAgent: kPhoneAgent });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return { game: new GamePage(page, kPhone), cdp };
}

// The settings table as the page's IndexedDB holds it.
async function storedSettings(game) {
  await game.storageIdle();
  const files = await game.storedFiles();
  const folder = mkdtempSync(join(tmp, 'stored-'));
  for (const [path, bytes] of Object.entries(files)) writeFileSync(join(folder, path.split('/').pop()), bytes);
  const json = execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/settings.sqlite3")
print(json.dumps(dict(db.execute("SELECT key, value FROM settings"))))`, folder], { encoding: 'utf8' });
  return JSON.parse(json);
}

// Resolves once the page's service worker is active and its later files are in.
async function settled(game) {
  await game.page.waitForFunction(() => window.Module && Module.laterFiles && !Module.laterFiles.pending,
    { timeout: 60000 });
  await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
}

// Which build the page's document and its script came from: 'A' unless the update test marked
// them as 'B'.
function buildsSeen(game) {
  return game.page.evaluate(() => ({
    html: document.querySelector('meta[name="quilvane-build"]')?.content || 'A',
    script: window.quilvaneScriptBuild || 'A',
  }));
}

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  tmp = mkdtempSync(join(tmpdir(), 'quilvane-phone-'));
  server = await serve(pageDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  browser?.cleanUp();
  server?.close();
  if (tmp) rmSync(tmp, { recursive: true, force: true });
});

test('the manifest and the installability, as Chromium reads them', async () => {
  const { game, cdp } = await phonePage();
  try {
    await game.open(url);
    await settled(game);
    const { url: manifestUrl, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(manifestUrl, `${url}manifest.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    const icons = Object.fromEntries(manifest.icons.map((i) => [`${i.sizes} ${i.purpose}`, i.src]));
    assert.deepEqual(Object.keys(icons).sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
    // Each icon is a PNG of the size it claims.
    for (const [claim, src] of Object.entries(icons)) {
      const png = readFileSync(join(pageDir, src));
      const size = claim.split(' ')[0];
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, size, src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    // No long-press menu over the game.
    const menuKept = await game.page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      return !document.getElementById('canvas').dispatchEvent(e);
    });
    assert.ok(menuKept, 'the long-press menu opens over the game');
  } finally {
    await game.page.close();
  }
});

test('the title opens only files of the first data file', async () => {
  const { game } = await phonePage();
  try {
    // Every file the program opens below /assets, with the time it was opened.
    await game.page.evaluateOnNewDocument(() => {
      window.opened = [];
      const watch = () => {
        if (!window.FS || !FS.open || FS.open.watched) return;
        const open = FS.open;
        FS.open = function (path, ...rest) {
          const stream = open.call(this, path, ...rest);
          if (typeof path === 'string' && path.startsWith('/assets/') && FS.isFile(stream.node.mode))
            window.opened.push([path.slice(8), Boolean(window.Module && Module.firstFrameAt)]);
          return stream;
        };
        FS.open.watched = true;
      };
      const timer = setInterval(watch, 1);
      addEventListener('load', () => setTimeout(() => clearInterval(timer), 60000));
    });
    await game.open(url);
    const title = readFileSync(join(here, '../../tools/web/title_files.txt'), 'utf8')
      .split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
    const beforeFirstFrame = (await game.page.evaluate(() => window.opened))
      .filter(([, after]) => !after).map(([path]) => path);
    assert.ok(beforeFirstFrame.length > 0, 'no file opening was seen');
    const outside = beforeFirstFrame.filter((p) => !title.includes(p));
    // A picture the title starts to use belongs in tools/web/title_files.txt: without it the
    // title would draw before the file is there.
    assert.deepEqual(outside, [], 'the title opened files that are not in tools/web/title_files.txt');
  } finally {
    await game.page.close();
  }
});

test('level 1 is solved by dragging its pieces with a finger', async (t) => {
  const { game } = await phonePage();
  t.after(() => writeFileSync(join(out, 'touch-console.log'), game.fullLog.join('\n') + '\n'));
  await game.open(url);
  await settled(game);
  await sleep(1000);
  await game.screens(1);
  await game.touch(kRelax);
  await game.screens(2);
  await game.touch(kLevel1);
  await game.screens(3);
  const board = new Board(kLevel1Cells);
  for (const [from, to] of kLevel1Solution) {
    await game.drag(board.path(from, to).map(cellCentre));
    await game.frames(20);
  }
  // The pass is written as the girl leaves; the store's write reaches the browser after it.
  let stored;
  for (const end = Date.now() + 30000; Date.now() < end; ) {
    stored = await storedSettings(game);
    if (stored.recBasicPackRelax?.[0] !== '=') break;
    await sleep(250);
  }
  await game.shot(join(out, 'solved-by-touch.png'));
  assert.match(stored.recBasicPackRelax?.[0] ?? '', /[0-3]/, 'level 1 is not passed');
  assert.equal(stored.recBasicPackRelax[1], '=', 'level 2 is not open');
  solvedGame = game;
});

test('an offline reload starts the game and plays with the saved progress', async () => {
  const game = solvedGame;
  assert.ok(game, 'needs the page that solved level 1');
  const before = await storedSettings(game);
  await game.page.setOfflineMode(true);
  try {
    const response = await game.page.reload({ waitUntil: 'load' });
    assert.ok(response.fromServiceWorker(), 'the page did not come from the service worker');
    await game.page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 60000 });
    await settled(game);
    assert.ok(!game.log.some((l) => l.startsWith('later files:')), game.log.join('\n'));
    assert.equal((await storedSettings(game)).recBasicPackRelax, before.recBasicPackRelax);
    // Level 2, opened by the pass, plays: the square in the bottom left corner follows the
    // finger into the free cell beside it.
    await sleep(1000);
    await game.screens(1);
    await game.touch(kRelax);
    await game.screens(2);
    await game.touch(kLevel2);
    await game.screens(3);
    await game.shot(join(out, 'offline-level2.png'));
    await game.drag([cellCentre(26), cellCentre(27)]);
    await game.frames(30);
    await game.shot(join(out, 'offline-level2-moved.png'));
    const moved = await differingShare(game.page, join(out, 'offline-level2.png'), join(out, 'offline-level2-moved.png'));
    // A square moved is about 5 % of the picture; the girl's blink is well under 1 %.
    assert.ok(!moved.error && moved.share > 0.02, 'the piece did not move offline');
  } finally {
    await game.page.setOfflineMode(false);
    // One tab plays at a time: the next tests' pages would wait for this one.
    await game.page.close();
  }
});

test('the back gesture is the back key, and on the title it leaves the page', async () => {
  const { game } = await phonePage();
  try {
    const first = `${url}manifest.webmanifest`;
    await game.page.goto(first);
    await game.open(url);
    await settled(game);
    await sleep(1000);
    await game.screens(1);
    await game.shot(join(out, 'title.png'));
    await game.touch(kRelax);
    await game.screens(2);
    await game.page.evaluate(() => history.back());
    await game.screens(1);
    await sleep(500);
    await game.shot(join(out, 'title-after-back.png'));
    const share = await differingShare(game.page, join(out, 'title.png'), join(out, 'title-after-back.png'));
    assert.ok(share.share < 0.01, `not back on the title: ${(share.share * 100).toFixed(2)} % differ`);
    assert.equal(game.page.url(), url, 'the back gesture left the page');
    await game.page.evaluate(() => history.back());
    await game.page.waitForFunction((u) => location.href === u, { timeout: 30000 }, first);
  } finally {
    await game.page.close();
  }
});

// Build B: build A with its page and its program marked, and the service worker written again.
function makeBuild(name, from, { script = true, folder = `build-${name}` } = {}) {
  const dir = join(tmp, folder);
  cpSync(from, dir, { recursive: true });
  const html = join(dir, 'index.html');
  writeFileSync(html, readFileSync(html, 'utf8').replace('<head>', `<head>\n<meta name="quilvane-build" content="${name}">`));
  if (script) {
    const js = join(dir, 'index.js');
    writeFileSync(js, `window.quilvaneScriptBuild = '${name}';\n` + readFileSync(js, 'utf8'));
  }
  execFileSync('python3', [join(here, '../../tools/web/offline.py'), dir, join(here, '../../tools/web/service_worker.js')]);
  return dir;
}

test('an update keeps the progress, takes over at the next launch and never mixes two builds', async () => {
  const buildA = join(tmp, 'build-A');
  cpSync(pageDir, buildA, { recursive: true });
  const buildB = makeBuild('B', pageDir);
  // A host caught in the middle of putting up B: B's worker, but the program is still A's.
  const halfB = makeBuild('B', pageDir, { script: false, folder: 'build-B-half' });
  cpSync(join(buildB, 'sw.js'), join(halfB, 'sw.js'));
  const updates = await serve(buildA, 0);
  const home = `http://127.0.0.1:${updates.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    let { game } = await phonePage(context);
    await game.open(home);
    await settled(game);
    await sleep(1000);
    await game.screens(1);
    await game.touch(kLanguage);
    let progress;
    for (const end = Date.now() + 30000; Date.now() < end; await sleep(250)) {
      progress = await storedSettings(game);
      if (progress.langJpn === 1) break;
    }
    assert.equal(progress.langJpn, 1, 'the language button did not switch to Japanese');
    const workers = () => game.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { active: Boolean(r?.active), waiting: Boolean(r?.waiting), caches: await caches.keys() };
    });
    const waitForUpdateCheck = () => game.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update().catch(() => {});
      for (let i = 0; i < 100 && r.installing; i++) await new Promise((ok) => setTimeout(ok, 100));
    });

    await updates.switchTo(halfB);
    await game.open();
    assert.deepEqual(await buildsSeen(game), { html: 'A', script: 'A' });
    await waitForUpdateCheck();
    assert.equal((await workers()).waiting, false, 'a worker whose files do not match its list installed');

    await updates.switchTo(buildB);
    await game.open();
    assert.deepEqual(await buildsSeen(game), { html: 'A', script: 'A' }, 'a running build changed under the page');
    await waitForUpdateCheck();
    assert.equal((await workers()).waiting, true, 'build B was not installed beside A');

    // The next launch: the last page of A is closed, and the game opened again.
    await game.page.close();
    await sleep(1500);
    ({ game } = await phonePage(context));
    await game.open(home);
    await settled(game);
    assert.deepEqual(await buildsSeen(game), { html: 'B', script: 'B' });
    const state = await workers();
    assert.equal(state.caches.length, 1, `caches left: ${state.caches.join(', ')}`);
    assert.deepEqual(await storedSettings(game), progress, 'the update changed the progress');
  } finally {
    await context.close();
    updates.close();
  }
});

// Two tabs of the game on one browser profile share one IndexedDB: one plays at a time. The
// second says it waits, plays nothing and writes nothing (not even when hidden, when a tab
// writes through), and opens the title once the first tab is closed, reading what the first
// one stored: every pass and every coin of both tabs is kept.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_TEST_OUT   where shots and logs go
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch } from './browser.mjs';
import { GamePage, kViewport, sleep } from './page.mjs';
import { serve } from '../../tools/web/serve.mjs';

const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const out = resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web-two-tabs');

const kRelax = [400, 872.5];
const kLevel = [null, [160, 1020], [320, 1000]];
const kHint = [533.3, 211.7];
const kWaiting = 'another copy of the game holds';
// The waiting screen's button that asks the other tab to show itself.
const kShowOther = [400, 499];

let server, browser, url;
const tabs = [];

async function openTab() {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  const tab = new GamePage(page);
  tabs.push(tab);
  await tab.open(url);
  return tab;
}

// Relax, the level, then hints until the pass is in the browser's storage; the number of
// hints taken.
async function solve(tab, level) {
  // A tab behind another is hidden, and a hidden tab runs no frames.
  await tab.page.bringToFront();
  await tab.screens(1);
  await tab.tap(kRelax);
  await tab.screens(2);
  await tab.tap(kLevel[level]);
  await tab.screens(3);
  const passed = async () => {
    await tab.storageIdle();
    return /[0-3]/.test((await stored(tab)).recBasicPackRelax?.[level - 1] ?? '');
  };
  let hints = 0;
  for (; hints < 40 && !(await passed()); hints++) {
    await tab.tap(kHint);
    await sleep(800);
  }
  assert.ok(await passed(), `level ${level} not solved after ${hints} hints`);
  return hints;
}

// Every row of the settings table as the browser keeps it, read with Python's SQLite.
async function stored(tab) {
  const files = await tab.storedFiles();
  const folder = mkdtempSync(join(tmpdir(), 'quilvane-two-tabs-'));
  try {
    for (const [path, bytes] of Object.entries(files)) writeFileSync(join(folder, path.split('/').pop()), bytes);
    return JSON.parse(execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/settings.sqlite3")
print(json.dumps(dict(db.execute("SELECT key, value FROM settings"))))`, folder], { encoding: 'utf8' }));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function setHidden(tab, hidden) {
  return tab.page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  server = await serve(pageDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  tabs.forEach((t, i) => writeFileSync(join(out, `tab${i + 1}-console.log`), t.fullLog.join('\n') + '\n'));
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

test('the second tab waits, plays and writes nothing, then plays on what the first one kept', async () => {
  const first = await openTab();
  await sleep(2000);
  assert.ok(!(await first.logged(kWaiting)), 'the first tab found the settings held');
  const second = await openTab();
  assert.ok(await second.logged(kWaiting, 30000), 'the second tab did not wait');
  await sleep(1500);
  await second.shot(join(out, 'waiting.png'));
  // Nothing on the waiting screen answers a tap where the title's Relax button would be.
  await second.tap(kRelax);

  // Asked from the waiting tab, the first one marks its name in the tab strip and answers;
  // once looked at, its name is as it was.
  const plainTitle = await first.page.title();
  await second.tap(kShowOther);
  // Polled by a timer: a tab behind another draws no frames.
  await first.page.waitForFunction(() => document.title.startsWith('\u2605 '), { polling: 200, timeout: 10000 });
  assert.equal(await first.page.title(), `\u2605 ${plainTitle}`);
  assert.ok(await second.logged('the other copy of the game has shown itself', 10000), 'no answer came');
  await sleep(500);
  await second.shot(join(out, 'asked.png'));
  await first.page.bringToFront();
  await first.page.waitForFunction((t) => document.title === t, { polling: 200, timeout: 15000 }, plainTitle);

  const firstHints = await solve(first, 1);
  const afterFirst = await stored(first);
  assert.notEqual(afterFirst.recBasicPackRelax[0], '=', 'level 1 is not cleared');

  // A hidden tab writes its copy through; the waiting one must not, or the first tab's
  // progress would be overwritten with what the second read before it.
  await setHidden(second, true);
  await sleep(1500);
  await setHidden(second, false);
  assert.deepEqual(await stored(first), afterFirst, 'the waiting tab wrote to the settings');

  await first.page.close();
  assert.ok(await second.logged('the game starts here', 30000), 'the second tab did not start');
  await sleep(1000);
  const secondHints = await solve(second, 2);
  const afterBoth = await stored(second);
  assert.equal(afterBoth.nCoin, afterFirst.nCoin - secondHints, `coins after ${firstHints} + ${secondHints} hints`);
  assert.equal(afterBoth.recBasicPackRelax[0], afterFirst.recBasicPackRelax[0], 'the first tab\'s pass is lost');
  assert.match(afterBoth.recBasicPackRelax[1], /[0-3]/, 'level 2 is not cleared');
});

// The web build played as a screen reader plays it: controls found in Chromium's accessibility
// tree by role and name (puppeteer's aria selectors and accessibility snapshot), pressed with
// Enter on the focused control, the board played by its own keys on its cells, and the game's
// polite announcements read back; in English and in Japanese, and from a share code. axe-core,
// pinned in package-lock.json, looks at each screen.
//   QUILVANE_WEB_PAGE   the page's folder (build-web/web)
//   QUILVANE_SOLVE      the native solver tool, for a share code (build/tools/quilvane-solve)
//   QUILVANE_TEST_OUT   where the logs go
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { startRun } from './browser.mjs';
import { GamePage, kViewport } from './page.mjs';

const solve = resolve(process.env.QUILVANE_SOLVE || 'build/tools/quilvane-solve');
const pageDir = resolve(process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const out = join(resolve(process.env.QUILVANE_TEST_OUT || 'build-web/test-web'), 'access');
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let server, browser, url;
const logs = [];

before(async () => {
  ({ server, url, browser } = await startRun(pageDir, out, []));
  mkdirSync(out, { recursive: true });
});

after(async () => {
  writeFileSync(join(out, 'console.log'), logs.join('\n') + '\n');
  await browser?.close();
  browser?.cleanUp();
  server?.close();
});

// A fresh profile's page whose browser asks for `language` first.
async function pageIn(language) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'language', { get: () => lang });
    Object.defineProperty(navigator, 'languages', { get: () => [lang] });
  }, language);
  const game = new GamePage(page);
  page.on('console', (m) => logs.push(`${language}: ${m.text()}`));
  return { context, page, game };
}

// The control of `role` named `name` in the accessibility tree, once it is there.
function control(page, role, name, timeout = 30000) {
  return page.waitForSelector(`aria/${name}[role="${role}"]`, { timeout });
}

async function press(page, role, name) {
  const handle = await control(page, role, name);
  await handle.focus();
  await page.keyboard.press('Enter');
  return handle;
}

// The accessibility tree's nodes of `role`, in document order, as Chromium exposes them.
async function nodesOf(page, role) {
  const found = [];
  const walk = (node) => {
    if (!node) return;
    if (node.role === role) found.push(node);
    (node.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return found;
}

async function noViolations(page, screen) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ path: axeScript });
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  assert.deepEqual(found, [], `axe on the ${screen}: ${found.join('; ')}`);
}

const announcement = (page) =>
  page.evaluate(() => (document.getElementById('quilvane-announcements')?.textContent || '').trim());

async function announced(page, text, timeout = 30000) {
  await page.waitForFunction(
    (t) => (document.getElementById('quilvane-announcements')?.textContent || '').includes(t),
    { timeout },
    text,
  );
}

const focusedName = (page) => page.evaluate(() => document.activeElement?.textContent);

const cases = [
  {
    language: 'en', relax: 'Relax Mode', level1: 'Level 1', hint: 'hint', start: 'Level 1, 0 / ',
    girl: 'the girl, top left of her square', square: 'small square', empty: 'empty',
    moved: '1 move', hinted: 'hint: ', solved: 'solved in ', dialog: ['restart', 'next level'],
  },
  {
    language: 'ja', relax: 'リラックス モード', level1: 'レベル1', hint: 'ヒント', start: 'Level 1, 0 / ',
    girl: '娘（左上）', square: '小さな四角', empty: '空き', moved: '1手', hinted: 'ヒント: ',
    solved: '手でクリア', dialog: ['最初から', '次のレベル'],
  },
];

// One move by the board's own keys on its cells: a small square beside an empty cell is picked
// up with Enter, slid by the arrow towards the hole and put down with Enter.
async function oneMoveByKeys(page, c) {
  const cells = (await nodesOf(page, 'gridcell')).map((n) => n.name);
  assert.equal(cells.length, 20, `the board's cells: ${cells.join(' | ')}`);
  const steps = [[-1, 0, 'ArrowDown'], [1, 0, 'ArrowUp'], [0, -1, 'ArrowRight'], [0, 1, 'ArrowLeft']];
  for (let hole = 0; hole < 20; hole++) {
    if (cells[hole] !== c.empty) continue;
    for (const [dr, dc, key] of steps) {
      const r = Math.floor(hole / 4) + dr, col = (hole % 4) + dc;
      if (r < 0 || r > 4 || col < 0 || col > 3 || cells[r * 4 + col] !== c.square) continue;
      const cell = await page.$(`#quilvane-mirror [data-row="${r}"][data-column="${col}"]`);
      await cell.focus();
      await page.keyboard.press('Enter');
      await page.keyboard.press(key);
      await announced(page, c.moved);
      await page.keyboard.press('Enter');
      // The reader's focus went with the piece, onto the cell that was the hole.
      await page.waitForFunction(
        (row, column) => {
          const f = document.activeElement;
          return f && f.getAttribute('data-row') === String(row) && f.getAttribute('data-column') === String(column);
        },
        { timeout: 10000 },
        Math.floor(hole / 4),
        hole % 4,
      );
      assert.equal(await focusedName(page), c.square);
      return;
    }
  }
  assert.fail(`no small square beside a hole: ${cells.join(' | ')}`);
}

// Presses hint until the result is announced; each hint's move is announced.
async function solveByHints(page, game, c) {
  for (let presses = 0; !(await announcement(page)).includes(c.solved); presses++) {
    assert.ok(presses < 20, `not solved after ${presses} hints: ${await announcement(page)}`);
    await press(page, 'button', c.hint);
    await page.waitForFunction(
      (h, s) => {
        const t = document.getElementById('quilvane-announcements')?.textContent || '';
        return t.includes(h) || t.includes(s);
      },
      { timeout: 30000 },
      c.hinted,
      c.solved,
    );
    await game.frames(30);
  }
}

for (const c of cases) {
  test(`level 1 of Relax from the title to the result dialog by the accessibility tree (${c.language})`, async () => {
    const { context, page, game } = await pageIn(c.language);
    try {
      await game.open(url);
      await control(page, 'button', c.relax);
      assert.equal(await page.evaluate(() => document.documentElement.lang), c.language);
      await noViolations(page, 'title');
      await press(page, 'button', c.relax);
      // The reader starts on the new screen at the grid's cursor: level 1.
      await page.waitForFunction((n) => document.activeElement?.textContent === n, { timeout: 30000 }, c.level1);
      await noViolations(page, 'level selection');
      await press(page, 'gridcell', c.level1);
      await announced(page, c.start);
      await control(page, 'gridcell', c.girl);
      await noViolations(page, 'game screen');

      await oneMoveByKeys(page, c);
      await solveByHints(page, game, c);
      // The result dialog: its buttons, the reader's focus on the first, the board left out.
      for (const name of c.dialog) await control(page, 'button', name);
      await page.waitForFunction((n) => document.activeElement?.textContent === n, { timeout: 10000 }, c.dialog[0]);
      assert.equal((await nodesOf(page, 'dialog')).length, 1);
      assert.equal((await nodesOf(page, 'gridcell')).length, 0);
      await noViolations(page, 'result dialog');
    } finally {
      await context.close();
    }
  });
}

// The full-screen ad that can come over the result dialog is drawn by the engine's overlay,
// which the mirror does not show yet, and Next under it does not go on: issue 33.
test('Next on the result dialog by the accessibility tree goes on to level 2', { todo: 'the full-screen ad over the dialog is not in the mirror yet (issue 33)' }, async () => {
  const c = cases[0];
  const { context, page, game } = await pageIn('en');
  try {
    await game.open(url);
    await press(page, 'button', c.relax);
    await press(page, 'gridcell', c.level1);
    await control(page, 'gridcell', c.girl);
    await solveByHints(page, game, c);
    await press(page, 'button', c.dialog[1]);
    await page.waitForFunction(
      () => [...document.querySelectorAll('#quilvane-mirror p')].some((p) => p.textContent === 'Level 2'),
      { timeout: 30000 },
    );
  } finally {
    await context.close();
  }
});

test('a share code in the address is saved and played by the accessibility tree', async () => {
  const code = execFileSync(solve, ['--encode'], { input: 'level 1\n', encoding: 'utf8' }).trim();
  const c = cases[0];
  const { context, page, game } = await pageIn('en');
  try {
    await game.open(`${url}#p=${code.toLowerCase()}`);
    // The box asking to save it: only its texts and buttons are in the tree.
    await control(page, 'button', 'Yes');
    assert.equal((await nodesOf(page, 'dialog')).length, 1);
    assert.equal((await nodesOf(page, 'button')).length >= 2, true);
    await noViolations(page, 'box asking to save a code');
    await press(page, 'button', 'Yes');
    await control(page, 'gridcell', c.girl);
    await solveByHints(page, game, c);
    await control(page, 'button', c.dialog[0]);
  } finally {
    await context.close();
  }
});

test('every other screen is in the accessibility tree with its controls, and axe finds nothing on it', async () => {
  const { context, page, game } = await pageIn('en');
  // Presses the button named `name` and waits for `screens` to be stacked, then for `shown`.
  const go = async (name, screens, shown) => {
    await press(page, 'button', name);
    await game.screens(screens);
    await control(page, 'button', shown);
  };
  const check = (screen) => noViolations(page, screen);
  try {
    await game.open(url);
    await game.screens(1);
    await go('Help', 2, 'back');
    await check('help');
    await go('back', 1, 'My puzzles');
    await go('My puzzles', 2, 'Make a puzzle');
    await check('My puzzles');
    await go('Make a puzzle', 3, 'Clear');
    await check('editor');
    await go('back', 2, 'Enter a code');
    await go('Enter a code', 3, 'Paste');
    await check('code entry');
    await go('back', 2, 'Daily statistics');
    await go('Daily statistics', 3, 'Share');
    await check('statistics');
    await go('back', 2, 'back');
    await go('back', 1, 'Relax Mode');
    await go('Relax Mode', 2, 'settings');
    await go('settings', 3, 'Move progress');
    await check('settings');
    await go('Move progress', 4, 'back');
    await check('progress transfer');
    await go('back', 3, 'Clear Progress');
    await press(page, 'button', 'Clear Progress');
    await control(page, 'button', 'No');
    assert.equal((await nodesOf(page, 'dialog')).length, 1);
    await check('reset question');
  } finally {
    await context.close();
  }
});

// Measures the web page: what a player downloads (as served, gzip-compressed), the time from
// page load to the first drawn title frame, the main-thread time of the game screen's frames
// while the result dialog is open, and what keeping the screen reader's mirror in step costs a
// frame, while the board moves and on a still screen. Goals: 5 MB, 1.5 s, 4 ms, 0.5 ms.
// Usage: node tools/web/measure.mjs [PAGE_FOLDER] [LOADS]   (needs `make web` and tests/web's npm ci)
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../../tests/web/browser.mjs';
import { GamePage, kViewport, sleep } from '../../tests/web/page.mjs';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build-web/web');
const loads = Number(process.argv[3] || 7);
const goals = { downloadBytes: 5 * 1024 * 1024, firstFrameMs: 1500, frameMs: 4, mirrorMs: 0.5 };

const kRelax = [400, 872.5], kLevel1 = [160, 1020], kHint = [533.3, 211.7], kCloseAd = [725, 1325];

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function downloadSize() {
  const files = readdirSync(folder).filter((f) => !f.startsWith('.'));
  let raw = 0, compressed = 0;
  const rows = files.map((f) => {
    const bytes = readFileSync(join(folder, f));
    const zipped = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += zipped;
    return `  ${f.padEnd(20)} ${String(bytes.length).padStart(9)} B, ${String(zipped).padStart(9)} B compressed`;
  });
  return { raw, compressed, rows };
}

async function firstFrameTimes(url) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    // A fresh profile each time: nothing cached, as on a first visit.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport(kViewport);
      times.push(await new GamePage(page).open(url));
    } finally {
      await browser.close();
      browser.cleanUp();
    }
  }
  return times;
}

// The mirror's own time (the game's count: the look at the screen after each frame drawn anew,
// its description and the page's update of its document) over `seconds` of frames, beside the
// frames' main-thread time in the same window, and how often the document was touched.
async function mirrorWindow(page, seconds, during = async () => sleep(seconds * 1000)) {
  const read = () =>
    page.evaluate(() => ({
      ms: Module._quilvane_mirror_milliseconds(),
      frames: Module._quilvane_mirror_frames(),
      updates: Module.mirrorUpdates || 0,
    }));
  await page.tracing.start({ categories: ['devtools.timeline'] });
  const before = await read();
  await during();
  const after = await read();
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  const frames = (trace.traceEvents ?? trace).filter((e) => e.name === 'FireAnimationFrame' && e.dur);
  const frameMs = frames.reduce((a, e) => a + e.dur / 1000, 0) / Math.max(1, frames.length);
  const n = after.frames - before.frames;
  return { perFrame: (after.ms - before.ms) / Math.max(1, n), frames: n, updates: after.updates - before.updates, frameMs };
}

async function mirrorCost(url) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(kViewport);
    const game = new GamePage(page);
    await game.open(url);
    // Counts the page's updates of the mirror's document.
    await page.evaluate(() => {
      const show = Module.showScreenMirror;
      Module.showScreenMirror = (m) => {
        Module.mirrorUpdates = (Module.mirrorUpdates || 0) + 1;
        show(m);
      };
    });
    await sleep(1500);
    await game.tap(kRelax);
    await sleep(2000);
    const still = await mirrorWindow(page, 3);
    await game.tap(kLevel1);
    await sleep(2000);
    // Hints move a piece every 0.4 s: the board, the count and the mirror change.
    const busy = await mirrorWindow(page, 0, async () => {
      for (let i = 0; i < 8; i++) {
        await game.tap(kHint);
        await sleep(400);
      }
    });
    return { still, busy };
  } finally {
    await browser.close();
    browser.cleanUp();
  }
}

async function resultDialogFrames(url) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(kViewport);
    const game = new GamePage(page);
    await game.open(url);
    await sleep(1500);
    await game.tap(kRelax);
    await sleep(1500);
    await game.tap(kLevel1);
    await sleep(2000);
    for (let i = 0; i < 30 && !(await game.logged('Solved.')); i++) {
      await game.tap(kHint);
      await sleep(800);
    }
    if (!(await game.logged('Solved.', 3000))) throw new Error('level 1 was not solved');
    // The interstitial ad that follows the result is closed: the dialog is what is measured.
    await sleep(2500);
    await game.tap(kCloseAd);
    await sleep(500);
    await game.shot(join(folder, '..', 'measured-frame.png'));
    await page.tracing.start({ categories: ['devtools.timeline'] });
    await sleep(3000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
    const events = trace.traceEvents ?? trace;
    return events.filter((e) => e.name === 'FireAnimationFrame' && e.dur).map((e) => e.dur / 1000);
  } finally {
    await browser.close();
    browser.cleanUp();
  }
}

const server = await serve(folder, 0);
// The debug log says when the level is solved.
const url = `http://127.0.0.1:${server.address().port}/?debug-log`;
try {
  const size = downloadSize();
  console.log(`download: ${(size.compressed / 1048576).toFixed(2)} MB compressed ` +
              `(${(size.raw / 1048576).toFixed(2)} MB raw; goal ${goals.downloadBytes / 1048576} MB)`);
  size.rows.forEach((r) => console.log(r));

  const times = await firstFrameTimes(url);
  console.log(`first title frame: median ${Math.round(percentile(times, 50))} ms, ` +
              `worst ${Math.round(Math.max(...times))} ms over ${times.length} fresh loads ` +
              `(goal ${goals.firstFrameMs} ms)`);

  const mirror = await mirrorCost(url);
  const say = (what, m) =>
    console.log(`screen reader mirror, ${what}: ${(m.perFrame * 1000).toFixed(1)} us a frame on average over ` +
                `${m.frames} frames, ${m.updates} updates of the page's document; the frames' main thread ` +
                `${m.frameMs.toFixed(2)} ms on average (goal ${goals.mirrorMs} ms, nothing on a still frame)`);
  say('level selection standing still', mirror.still);
  say('game screen with a hint every 0.4 s', mirror.busy);

  const frames = await resultDialogFrames(url);
  const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
  console.log(`game screen with the result dialog: ${frames.length} frames in 3 s, main thread ` +
              `mean ${mean.toFixed(2)} ms, p95 ${percentile(frames, 95).toFixed(2)} ms, ` +
              `worst ${Math.max(...frames).toFixed(2)} ms (goal ${goals.frameMs} ms)`);
} finally {
  server.close();
}

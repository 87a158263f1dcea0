// The game's page in a browser tab, driven in the game's design units (800 x 1400, y up), and
// the same steps written as a script for the native headless runner.
export const kDesign = { width: 800, height: 1400 };
// A CSS viewport of half the design at a pixel ratio of 2: the canvas then has exactly the
// design's pixels, as the runner's shots do.
export const kViewport = { width: 400, height: 700, deviceScaleFactor: 2, hasTouch: true };

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A design point in CSS pixels of a viewport: the game shows the whole design area, scaled by one
// factor and centred, with borders where the viewport's shape is not the design's.
export function toCss([x, y], viewport = kViewport) {
  const scale = Math.min(viewport.width / kDesign.width, viewport.height / kDesign.height);
  const left = (viewport.width - kDesign.width * scale) / 2;
  const top = (viewport.height - kDesign.height * scale) / 2;
  return [left + x * scale, top + (kDesign.height - y) * scale];
}

// The page's clock at noon of `day` (YYYY-MM-DD) from its next load on, running on from there.
export function pinDay(page, day) {
  return page.evaluateOnNewDocument((pinned) => {
    const Real = Date;
    const [y, m, d] = pinned.split('-').map(Number);
    const shift = new Real(y, m - 1, d, 12).getTime() - Real.now();
    window.Date = class extends Real {
      constructor(...args) {
        if (args.length) super(...args);
        else super(Real.now() + shift);
      }
      static now() {
        return Real.now() + shift;
      }
    };
  }, day);
}

export class GamePage {
  constructor(page, viewport = kViewport) {
    this.page = page;
    this.viewport = viewport;
    // Since the last load, and all of it.
    this.log = [];
    this.fullLog = [];
    const add = (line) => {
      this.log.push(line);
      this.fullLog.push(line);
    };
    page.on('console', (m) => add(m.text()));
    page.on('pageerror', (e) => add(`page error: ${e.message}`));
  }

  // Loads (or reloads) the page and waits for the first drawn frame; returns its time in ms
  // from the start of the navigation.
  async open(url) {
    this.log.length = 0;
    if (url) await this.page.goto(url, { waitUntil: 'load' });
    else await this.page.reload({ waitUntil: 'load' });
    await this.page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 60000 });
    return this.page.evaluate(() => Module.firstFrameAt);
  }

  async tap(point) {
    const [x, y] = toCss(point, this.viewport);
    await this.page.mouse.click(x, y);
  }

  async touch(point) {
    const [x, y] = toCss(point, this.viewport);
    await this.page.touchscreen.tap(x, y);
  }

  // A finger put down at the first design point, moved through the others in small steps (each
  // given time to reach the game), and lifted at the last.
  async drag(points, { stepUnits = 25, stepMs = 16 } = {}) {
    const css = (p) => toCss(p, this.viewport);
    await this.page.touchscreen.touchStart(...css(points[0]));
    for (let i = 1; i < points.length; i++) {
      const [x0, y0] = points[i - 1], [x1, y1] = points[i];
      const steps = Math.max(1, Math.ceil(Math.hypot(x1 - x0, y1 - y0) / stepUnits));
      for (let k = 1; k <= steps; k++) {
        await this.page.touchscreen.touchMove(...css([x0 + ((x1 - x0) * k) / steps, y0 + ((y1 - y0) * k) / steps]));
        await sleep(stepMs);
      }
    }
    await this.page.touchscreen.touchEnd();
  }

  async back() {
    await this.page.keyboard.press('Escape');
  }

  async shot(path) {
    await this.page.screenshot({ path });
  }

  // Resolves when the game's log has a line containing `text`, false after `ms`.
  async logged(text, ms = 0) {
    const end = Date.now() + ms;
    for (;;) {
      if (this.log.some((line) => line.includes(text))) return true;
      if (Date.now() >= end) return false;
      await sleep(50);
    }
  }

  // Resolves once `count` screens are stacked and no flip between them runs, as the game tells
  // the page (Module.shownScreens), and a few frames more have been drawn: a loaded machine
  // takes longer, never a different path.
  async screens(count, { timeout = 60000 } = {}) {
    await this.page.waitForFunction(
      (n) => {
        const s = window.Module && Module.shownScreens;
        return Boolean(s && s.count === n && !s.moving);
      },
      { timeout },
      count,
    );
    await this.frames(3);
  }

  // Resolves after the browser has drawn `n` more frames (the game steps once a frame).
  async frames(n) {
    await this.page.evaluate(
      (k) =>
        new Promise((ok) => {
          const next = () => (k-- <= 0 ? ok() : requestAnimationFrame(next));
          requestAnimationFrame(next);
        }),
      n,
    );
  }

  // Waits until the settings folder's last write to IndexedDB has finished.
  async storageIdle() {
    await this.page.waitForFunction(() => Module.storagePending === 0, { timeout: 30000 });
  }

  // The settings database as the browser stores it: { name: Uint8Array } of the folder's files.
  async storedFiles() {
    const files = await this.page.evaluate(
      () =>
        new Promise((ok, fail) => {
          const open = indexedDB.open('/persistent');
          open.onerror = () => fail(open.error);
          open.onsuccess = () => {
            const db = open.result;
            const out = {};
            const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
            store.openCursor().onsuccess = (e) => {
              const c = e.target.result;
              if (!c) return ok(out);
              if (c.value.contents) out[c.key] = btoa(String.fromCharCode(...c.value.contents));
              c.continue();
            };
          };
        }),
    );
    return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
  }
}

// A step list as the headless runner's script: `wait` seconds, design-unit taps, shots. A wait
// may name the `screens` stacked once it is over, which the browser then also waits for.
export function runnerScript(steps, shotDir) {
  return steps
    .map((s) => {
      if (s.wait) return `wait ${s.wait}`;
      if (s.tap || s.touch) return `tap ${(s.tap || s.touch).join(' ')}`;
      if (s.back) return 'key back';
      if (s.shot) return `shot ${shotDir}/${s.shot}`;
      throw new Error(`unknown step ${JSON.stringify(s)}`);
    })
    .join('\n') + '\n';
}

// Plays the same steps in the browser; `wait` is real time there.
export async function play(game, steps, shotDir) {
  for (const s of steps) {
    if (s.wait) {
      await sleep(s.wait * 1000);
      if (s.screens) await game.screens(s.screens);
    }
    else if (s.tap) await game.tap(s.tap);
    else if (s.touch) await game.touch(s.touch);
    else if (s.back) await game.back();
    else if (s.shot) await game.shot(`${shotDir}/${s.shot}`);
  }
}

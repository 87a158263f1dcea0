// Compares two PNG screenshots in the browser's own decoder: no image library needed.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// Share of pixels (0..1) whose largest channel difference exceeds `tolerance`, over the whole
// picture or the rows [top, bottom) of it.
export async function differingShare(page, fileA, fileB, { tolerance = 24, top = 0, bottom } = {}) {
  const a = readFileSync(fileA).toString('base64');
  const b = readFileSync(fileB).toString('base64');
  return page.evaluate(
    async (a64, b64, tol, y0, y1) => {
      async function pixels(b64png) {
        const bytes = Uint8Array.from(atob(b64png), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(bitmap, 0, 0);
        return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
      }
      const [pa, pb] = await Promise.all([pixels(a64), pixels(b64)]);
      if (pa.width !== pb.width || pa.height !== pb.height)
        return { error: `sizes differ: ${pa.width}x${pa.height} and ${pb.width}x${pb.height}` };
      const from = y0, to = Math.min(y1 ?? pa.height, pa.height);
      let differing = 0;
      for (let y = from; y < to; y++)
        for (let x = 0; x < pa.width; x++) {
          const i = (y * pa.width + x) * 4;
          const d = Math.max(
            Math.abs(pa.data[i] - pb.data[i]),
            Math.abs(pa.data[i + 1] - pb.data[i + 1]),
            Math.abs(pa.data[i + 2] - pb.data[i + 2]),
          );
          if (d > tol) differing++;
        }
      return { share: differing / ((to - from) * pa.width) };
    },
    a, b, tolerance, top, bottom,
  );
}

// The share of pixels of the shot `name` that differ between the page's (in `webShots`) and the
// native runner's (in `nativeShots`), over the given bands of rows [top, bottom), each weighed
// by its height; said on the console.
export async function nativeShare(page, webShots, nativeShots, name, bands = [[0, 1400]]) {
  let differing = 0, rows = 0;
  for (const [top, bottom] of bands) {
    const result = await differingShare(page, join(webShots, name), join(nativeShots, name), { top, bottom });
    if (result.error) throw new Error(`${name}: ${result.error}`);
    differing += result.share * (bottom - top);
    rows += bottom - top;
  }
  const value = differing / rows;
  console.log(`${name}: ${(value * 100).toFixed(2)} % of the compared pixels differ from the native runner's`);
  return value;
}

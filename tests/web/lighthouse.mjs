// Lighthouse's mobile run (a mid-range phone: 4x slower CPU, slow 4G, simulated) against the
// page served as a host would serve it. Fails below the goals; the reports stay beside the page.
//   node tests/web/lighthouse.mjs [PAGE_FOLDER] [RUNS]
// A run's figures move a little with the machine's load: the median of RUNS runs (3 by default)
// is held to the goals, each run's report is kept.
import lighthouse from 'lighthouse';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch } from './browser.mjs';
import { serve } from '../../tools/web/serve.mjs';

const folder = resolve(process.argv[2] || process.env.QUILVANE_WEB_PAGE || 'build-web/web');
const runs = Number(process.argv[3] || process.env.QUILVANE_LIGHTHOUSE_RUNS || 3);
const reports = resolve(process.env.QUILVANE_LIGHTHOUSE_OUT || join(folder, '..', 'lighthouse'));

// [what, how it is read from a report, the goal, true when higher is better]
const goals = [
  ['performance score', (r) => r.categories.performance.score, 0.95, true],
  ['time to interactive (ms)', (r) => r.audits.interactive.numericValue, 5000, false],
  ['total blocking time (ms)', (r) => r.audits['total-blocking-time'].numericValue, 200, false],
  ['accessibility score', (r) => r.categories.accessibility.score, 0.95, true],
  ['SEO score', (r) => r.categories.seo.score, 0.9, true],
  ['best practices score', (r) => r.categories['best-practices'].score, 1.0, true],
];
// Shown beside the goals, to see where the time goes.
const extras = [
  ['first contentful paint (ms)', (r) => r.audits['first-contentful-paint'].numericValue],
  ['speed index (ms)', (r) => r.audits['speed-index'].numericValue],
  ['largest contentful paint (ms)', (r) => r.audits['largest-contentful-paint'].numericValue],
  ['bytes transferred', (r) => r.audits['total-byte-weight'].numericValue],
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const shown = (v) => (v > 10 ? String(Math.round(v)) : v.toFixed(2));

mkdirSync(reports, { recursive: true });
const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const results = [];
try {
  for (let i = 1; i <= runs; i++) {
    // A fresh profile each run: a first visit, nothing cached and no service worker yet.
    const browser = await launch();
    try {
      const port = Number(new URL(browser.wsEndpoint()).port);
      const run = await lighthouse(url, {
        port, logLevel: 'error', output: ['html', 'json'],
        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      });
      const [html, json] = run.report;
      writeFileSync(join(reports, `run-${i}.html`), html);
      writeFileSync(join(reports, `run-${i}.json`), json);
      if (run.lhr.runtimeError) throw new Error(`lighthouse: ${run.lhr.runtimeError.message}`);
      results.push(run.lhr);
      console.log(`run ${i}: ` + goals.map(([name, read]) => `${name} ${shown(read(run.lhr))}`).join(', '));
    } finally {
      await browser.close();
      browser.cleanUp();
    }
  }
} finally {
  server.close();
}

let failed = 0;
const lines = [`Lighthouse ${results[0].lighthouseVersion}, median of ${runs} runs (reports in ${reports}):`];
for (const [name, read, goal, higher] of goals) {
  const value = median(results.map(read));
  const met = higher ? value >= goal : value <= goal;
  if (!met) failed++;
  lines.push(`  ${met ? 'ok  ' : 'FAIL'} ${name}: ${shown(value)} (goal ${higher ? '>=' : '<='} ${goal})`);
}
for (const [name, read] of extras) lines.push(`       ${name}: ${shown(median(results.map(read)))}`);
console.log(lines.join('\n'));
writeFileSync(join(reports, 'summary.txt'), lines.join('\n') + '\n');
process.exit(failed ? 1 : 0);

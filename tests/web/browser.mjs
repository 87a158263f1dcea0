// Starts Debian's Chromium headless for the tests, with a profile folder of its own.
import puppeteer from 'puppeteer-core';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../tools/web/serve.mjs';

export function chromiumPath() {
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

// `profile` keeps the browser's storage between launches (a restart); by default it is fresh.
// `args` are more switches for Chromium.
export async function launch({ profile, args: more = [] } = {}) {
  const userDataDir = profile || mkdtempSync(join(tmpdir(), 'quilvane-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${userDataDir}`, '--autoplay-policy=user-gesture-required',
    '--enable-unsafe-swiftshader',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...more);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir,
    ignoreDefaultArgs: ['--enable-automation'],
  });
  // After a first pass the page asks the browser to keep its storage, and a refusal is said in a
  // box over the next screen: the tests' pages are kept, as an installed app's would be, unless
  // a test answers the request itself (transfer.test.mjs). The grant lasts while its session
  // stays open; it is made for each context the tests open too, and kept when a test grants
  // that context other permissions (a grant for an origin refuses every other one).
  const session = await browser.target().createCDPSession();
  const keep = (browserContextId) =>
    session.send('Browser.grantPermissions', { permissions: ['durableStorage'], browserContextId });
  await keep(undefined);
  const createContext = browser.createBrowserContext.bind(browser);
  browser.createBrowserContext = async (options) => {
    const context = await createContext(options);
    await keep(context.id);
    const grant = context.overridePermissions.bind(context);
    context.overridePermissions = (origin, permissions) =>
      grant(origin, [...permissions, 'persistent-storage']);
    return context;
  };
  browser.cleanUp = () => { if (!profile) rmSync(userDataDir, { recursive: true, force: true }); };
  return browser;
}

// A test file's run: its output folder made afresh with `shotFolders` in it, the page served on
// 127.0.0.1 with its debug log on (its lines tell the tests where the game is), and a browser.
export async function startRun(pageDir, out, shotFolders) {
  rmSync(out, { recursive: true, force: true });
  for (const folder of shotFolders) mkdirSync(folder, { recursive: true });
  const server = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/?debug-log`;
  return { server, url, browser: await launch() };
}

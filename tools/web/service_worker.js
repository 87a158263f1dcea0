// The page's service worker: keeps every file of one build in a cache named after the build's
// content and answers from it, so the game starts without a network. A new build installs beside
// the old one and takes over at the next launch (when no tab of the old one is left), so a page
// never sees files of two builds. The build step fills in kBuild and kFiles.
'use strict';

const kBuild = '@BUILD@';
// [path relative to this file, SHA-256 of its bytes]
const kFiles = @FILES@;
const kCache = `quilvane-${kBuild}`;
const kPrefix = 'quilvane-';

async function sha256(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches every file past the browser's HTTP cache and checks it against this build's list: a
// host that already serves a newer build fails the install, rather than mixing two builds in one
// cache. The next launch tries again with the newer worker.
async function fill(cache) {
  await Promise.all(kFiles.map(async ([path, hash]) => {
    const url = new URL(path, self.registration.scope).href;
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error(`${path}: ${response.status}`);
    const bytes = await response.clone().arrayBuffer();
    if ((await sha256(bytes)) !== hash) throw new Error(`${path} is not of build ${kBuild}`);
    await cache.put(url, response);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then(fill).catch(async (error) => {
    await caches.delete(kCache);
    throw error;
  }));
});

// Only the running build's cache is kept.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith(kPrefix) && n !== kCache).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page's own address, with whatever it carries after ? or #, is the page.
  const key = url.pathname === scope.pathname ? new URL('index.html', scope).href : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});

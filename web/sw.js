// The page's service worker: it keeps the page's files, so that after one visit the page
// opens and converts without the network. scripts/web.sh writes the build's version and
// its files below; every file but the entry ones (the page, this worker, the manifest,
// the icons) carries the version in its name, so a new build is a new set of files in a
// cache of its own. A new worker waits until no page of the old build is open (or until
// the page asks it to take over, and reloads), then drops the old cache: an open page
// never loses a file it still needs.
'use strict';

const kVersion = 'dev';
const kFiles = ['./', 'index.html'];
const kCache = `zeichenwerk-${kVersion}`;

self.addEventListener('install', (event) => {
  // Where the browser can, it answers from the cache itself, without starting this worker
  // for each visit (the static routing API): the page without a query and every file of
  // the build. A file missing there goes to the network.
  if (event.addRoutes) {
    const here = new URL('./', self.location).pathname;
    event.waitUntil(event.addRoutes([
      { condition: { requestMode: 'navigate', urlPattern: new URLPattern({ pathname: `${here}{index.html}?`, search: '' }) },
        source: { cacheName: kCache } },
      { condition: { not: { requestMode: 'navigate' } }, source: { cacheName: kCache } },
    ]).catch(() => {}));
  }
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Past the browser's HTTP cache: a page kept there could name another build's files.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' })));
  })());
});

// "Neue Fassung laden" on the page (app_shell.js).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('zeichenwerk-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

async function answer(request) {
  const cache = await caches.open(kCache);
  // The page with a query (one the system adds when it hands over a file) is the page of
  // this build; anything else the build does not hold goes to the network.
  const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
  return kept || fetch(request);
}

// The game offline: every file of one build is kept in a cache named after that build's set
// (`precache`, written above by site.mjs) and served from there. A new build's worker fills
// its own cache while the old one still serves the pages open; it takes over only once those
// are closed, and then drops the old cache whole, so a page never mixes two builds' files.
'use strict';

const cacheName = 'nook-' + precache.set;
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Hashed files may come from the browser's cache; the fixed names are asked of the host.
    await cache.addAll([...precache.hashed,
                        ...precache.plain.map((name) => new Request(name, { cache: 'no-cache' }))]);
    // A host that changed builds between this worker and its page would pair them wrongly.
    const page = await (await cache.match('index.html')).text();
    if (!page.includes(`"set":"${precache.set}"`)) {
      await caches.delete(cacheName);
      throw new Error('the host sends the page of another build; not installed');
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('nook-') && name !== cacheName) await caches.delete(name);
    }
    // The first visit's page, loaded from the network, is this build too.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin ||
      !url.pathname.startsWith(scope.pathname)) {
    return;
  }
  const rest = url.pathname.slice(scope.pathname.length);
  const isPage = request.mode === 'navigate' && (rest === '' || rest === 'index.html');
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const hit = isPage ? await cache.match('index.html') : await cache.match(request);
    return hit || fetch(request);
  })());
});

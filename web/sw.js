// The service worker: caches the whole game on the first visit, so it plays offline, and
// answers from that cache. A new build has a new cache name (a hash of its files): it is
// filled when the new worker installs, takes over at once, and the old caches are deleted.
const CACHE = 'tumbledome-@BUILD@';
const FILES = [@FILES@];

// The files come from the network, never from the browser's HTTP cache: a new build's
// worker would otherwise cache the previous build's files under its own name.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tumbledome-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page's address carries the command line: any query is the same page.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? './' : event.request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request))));
});

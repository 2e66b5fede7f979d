// The site's service worker: the whole site kept in one cache named by its
// version, so the game installs and plays offline after one visit. scripts/web
// fills in the version (a hash of the site's files) and the file list.
//
// A new version is fetched whole into a cache of its own while the old one
// keeps serving; it takes over only once no page runs the old one (or a page
// hands over to it before loading the game), and then the old cache goes.
// Every page is served from one cache alone: never two versions at once.
"use strict";
const version = "@SITE_VERSION@";
const files = [@SITE_FILES@];
// The later levels' pictures: not part of the install, so the first visit
// fetches no more than the game needs to start. Each is cached as the page
// fetches it, and the page asks for the rest once it runs (see "cache-packs"),
// so every level plays offline after the first visit all the same.
const packs = [@SITE_PACKS@];
const cacheName = `brinmoor-${version}`;

self.addEventListener("install", (event) => {
  // All or nothing: one file that cannot be fetched fails the install, and
  // the version before stays in charge.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("brinmoor-") && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// One pack at a time, in the background: a pack that cannot be fetched now is
// fetched when the page asks for it.
function cachePacks() {
  return caches.open(cacheName).then((cache) => packs.reduce((done, pack) => done
    .then(() => cache.match(pack))
    .then((hit) => hit || cache.add(new Request(pack, { cache: "reload" })).catch(() => {})), Promise.resolve()));
}

// A page about to load the game may let a waiting version take over; a page
// that runs asks for the packs.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
  if (event.data === "cache-packs") event.waitUntil(cachePacks());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query (?paused) is the one page.
  const navigate = request.mode === "navigate";
  const pack = packs.some((p) => request.url === new URL(p, self.location).href);
  event.respondWith(caches.open(cacheName).then((cache) => cache
    .match(navigate ? "./" : request, { ignoreSearch: navigate })
    .then((hit) => hit || fetch(request).then((response) => {
      if (pack && response.ok) return cache.put(request, response.clone()).then(() => response, () => response);
      return response;
    }))));
});

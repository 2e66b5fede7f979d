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

// A page about to load the game may let a waiting version take over.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query (?paused) is the one page.
  const navigate = request.mode === "navigate";
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(navigate ? "./" : request, { ignoreSearch: navigate }))
    .then((hit) => hit || fetch(request)));
});

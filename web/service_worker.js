// The game's offline copy: every file of one build (BUILD, FILES above) in a cache of its own.
// A new build is installed whole before it serves anything: each file is taken from an older
// build's cache when its digest is the same, fetched otherwise, and checked against its digest, so
// a page never gets the files of another build. It takes over once no page of the old build is
// open (a phone closes the game's page when the player leaves the app), and the old copy goes.
// The save lives in IndexedDB, which this never touches.
'use strict';

const scope = new URL(self.registration.scope);
// Named after the scope too: two copies of the site on one host keep apart.
const PREFIX = 'purro ' + scope.pathname + ' ';
const CACHE = PREFIX + BUILD;

// A file's entry, named by its digest, so that an unchanged file is found in any build's cache.
function keyOf(path) {
    return new URL(path + '?digest=' + FILES[path], scope).href;
}

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function download(path) {
    // Revalidated, so the first visit's files come from the browser's HTTP cache when unchanged.
    const response = await fetch(new URL(path, scope), {cache: 'no-cache'});
    if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
    const body = await response.arrayBuffer();
    const digest = hex(await crypto.subtle.digest('SHA-256', body)).slice(0, 16);
    if (digest !== FILES[path]) throw new Error(`${path} is not this build's (${digest})`);
    const type = response.headers.get('Content-Type');
    return new Response(body, {headers: type ? {'Content-Type': type} : {}});
}

async function install() {
    const cache = await caches.open(CACHE);
    const paths = Object.keys(FILES);
    let next = 0;
    let fetched = 0;
    async function worker() {
        while (next < paths.length) {
            const path = paths[next++];
            const key = keyOf(path);
            if (await cache.match(key)) continue;
            let response = await caches.match(key);
            if (!response) {
                response = await download(path);
                fetched++;
            }
            await cache.put(key, response);
        }
    }
    await Promise.all(Array.from({length: 6}, worker));
    console.log(`PURRO_SW build ${BUILD} kept: ${paths.length} files, ${fetched} downloaded`);
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
    for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
    const path = request.mode === 'navigate' ? 'index.html' : url.pathname.slice(scope.pathname.length);
    if (!(path in FILES)) return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(keyOf(path)))
        .then((kept) => kept || fetch(request)));
});

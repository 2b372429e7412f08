// Starts the game in the page: the program and the first asset package (the intro and a new
// game's alley) under a loading screen that counts their bytes, then the program. From the first
// frame the other assets follow as single files, a few at a time in the order assets.js lists
// them, and any file the game asks for before it has come is fetched at once (web/pack_assets.py
// decides what goes where). Once every file is in, the service worker (web/service_worker.js)
// keeps the site for offline starts. The page also keeps a history entry of its own, so that the
// phone's back gesture is the game's back key, and covers the game with a card while a phone is
// held sideways.
(function () {
    'use strict';
    var loading = document.getElementById('loading');
    var fill = loading.querySelector('.fill');
    var label = loading.querySelector('.label');
    var turn = document.getElementById('turn');

    function failed(what) {
        label.textContent = 'No se pudo cargar el juego';
        console.error('PURRO_WEB cannot load ' + what);
    }

    function script(src, then) {
        var element = document.createElement('script');
        element.src = src;
        element.onload = then || null;
        element.onerror = function () {
            failed(src);
        };
        document.body.appendChild(element);
    }

    function running() {
        return !!(window.Module && Module.calledRun && Module.purroFrames.count > 0);
    }

    // The assets after the first frame, each 'remote', 'fetching', 'here' or 'failed'.
    var assets = {
        files: [],
        byPath: new Map(),  // by file name, and by resource path (the name without extension)
        running: 0,
        started: 0,
        arrived: 0,

        init: function (list) {
            list.forEach(function (entry) {
                var file = {path: entry[0], bytes: entry[1], size: entry.length > 3 ? [entry[2], entry[3]] : null,
                    state: 'remote'};
                assets.files.push(file);
                assets.byPath.set(file.path, file);
                assets.byPath.set(file.path.replace(/\.[^./]*$/, ''), file);
            });
        },

        start: function () {
            assets.started = performance.now();
            assets.pump();
        },

        pump: function () {
            for (var i = 0; i < assets.files.length && assets.running < 4; i++) {
                if (assets.files[i].state === 'remote') assets.fetch(assets.files[i]);
            }
        },

        fetch: function (file) {
            file.state = 'fetching';
            assets.running++;
            fetch('assets/' + file.path).then(function (response) {
                if (!response.ok) throw new Error('HTTP ' + response.status);
                return response.arrayBuffer();
            }).then(function (buffer) {
                var full = '/assets/' + file.path;
                Module.FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
                Module.FS.writeFile(full, new Uint8Array(buffer));
                file.state = 'here';
                if (++assets.arrived === assets.files.length) {
                    console.log('PURRO_WEB assets all here ' +
                        Math.round(performance.now() - assets.started) + ' ms after the first frame');
                    offline.keep();
                }
            }).catch(function (error) {
                file.state = 'failed';
                console.error('PURRO_WEB cannot fetch assets/' + file.path + ': ' + error.message);
            }).then(function () {
                assets.running--;
                if (assets.started) assets.pump();
            });
        },

        // An image's width and height as listed, for the stand-in the game shows meanwhile.
        imageSize: function (path) {
            var file = assets.byPath.get(path);
            return file ? file.size : null;
        },

        // Called by the game for a file it cannot open: 1 while that file is on its way (its
        // fetch starts now if it had not), 0 when the page has nothing more to bring.
        want: function (path) {
            var file = assets.byPath.get(path);
            if (!file) return 0;
            if (file.state === 'remote') assets.fetch(file);
            return file.state === 'fetching' ? 1 : 0;
        },
    };

    // The game's work per frame (ms) for the last 600 frames, read by the benchmark.
    var frames = {count: 0, first: 0, work: new Float64Array(600)};

    window.Module = {
        canvas: document.getElementById('canvas'),
        print: function (line) {
            console.log(line);
        },
        // SDL's log prefixes each line with its priority.
        printErr: function (line) {
            if (/^(ERROR|CRITICAL): /.test(line)) {
                console.error(line);
            } else if (/^WARN: /.test(line)) {
                console.warn(line);
            } else {
                console.log(line);
            }
        },
        purroAssets: assets,
        purroFrames: frames,
        purroFrameDone: function (ms) {
            frames.work[frames.count % frames.work.length] = ms;
            frames.count++;
            if (frames.count !== 1) return;
            frames.first = performance.now();
            loading.style.display = 'none';
            console.log('PURRO_WEB first frame at ' + Math.round(frames.first) + ' ms');
            assets.start();
            sideways.apply();
            askToKeepStorage();
        },
    };
    // Browsers start sound only from a gesture, and a touch counts once the finger lifts
    // (touchend, pointerup); emscripten's own resume listens for touchstart, which never counts.
    function resumeSound() {
        var sound = Module.SDL2 && Module.SDL2.audioContext;
        if (sound && sound.state === 'suspended') sound.resume();
    }
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
        window.addEventListener(name, resumeSound, true);
    });

    window.addEventListener('error', function (event) {
        label.textContent = 'Error: ' + event.message;
    });

    // The offline copy. The worker is registered once every file is in, so that its install
    // revalidates what the browser's HTTP cache already holds instead of downloading the site twice.
    var offline = {
        // The newest build's version comes from the network (version.json, never kept), and
        // each build registers a worker script of its own name, so a new build installs as soon
        // as a page of the old one has all its files.
        keep: function () {
            var workers = navigator.serviceWorker;
            if (!workers) return;
            var controlled = !!workers.controller;
            function ready() {
                console.log('PURRO_WEB offline ready: build ' + (window.purroBuild ? purroBuild.version : '?'));
            }
            function watch(worker) {
                if (!worker || worker.purroWatched || !controlled) return;
                worker.purroWatched = true;
                console.log('PURRO_WEB a new build is on its way');
                worker.addEventListener('statechange', function () {
                    if (worker.state === 'installed') console.log('PURRO_WEB the new build is kept; it starts once this page is closed');
                    if (worker.state === 'redundant') console.warn('PURRO_WEB the new build could not be kept');
                });
            }
            if (controlled) ready();
            else workers.addEventListener('controllerchange', ready, {once: true});
            if (!navigator.onLine) return;  // the next start online looks
            fetch('version.json', {cache: 'no-store'}).then(function (response) {
                if (!response.ok) throw new Error('version.json: HTTP ' + response.status);
                return response.json();
            }).then(function (newest) {
                return workers.register('sw.js?build=' + encodeURIComponent(newest.version));
            }).then(function (registration) {
                registration.addEventListener('updatefound', function () {
                    watch(registration.installing);
                });
                watch(registration.installing);
            }).catch(function (error) {
                console.log('PURRO_WEB no new build looked for: ' + error.message);
            });
        },
    };

    // Storage pressure must not evict the player's game; the answer is the browser's.
    function askToKeepStorage() {
        var storage = navigator.storage;
        if (!storage || !storage.persist) return;
        storage.persisted().then(function (already) {
            return already || storage.persist();
        }).then(function (granted) {
            console.log('PURRO_WEB persistent storage ' + (granted ? 'granted' :
                'not granted: the browser may clear the game when space runs short'));
        }).catch(function (error) {
            console.warn('PURRO_WEB cannot ask for persistent storage: ' + error.message);
        });
    }

    // The back gesture. The page's own entry goes on top of the history at the first gesture
    // (a browser skips entries pushed without one); the back gesture then lands on the entry
    // below, which is the game's back key, and the page's entry goes on top again.
    var back = {
        ours: function (state) {
            return !!(state && state.purro);
        },
        push: function () {
            if (!back.ours(history.state)) history.pushState({purro: true}, '');
        },
    };
    ['pointerup', 'keydown'].forEach(function (name) {
        window.addEventListener(name, back.push, true);
    });
    window.addEventListener('popstate', function (event) {
        if (back.ours(event.state)) return;  // forward again onto our entry
        if (running()) Module.ccall('purro_web_back', null, [], []);
        back.push();
    });

    // A phone held sideways: the game is made for portrait, so a card covers it and the game
    // pauses. A desktop window (a fine pointer) keeps the portrait column instead.
    var sideways = {
        query: matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)'),
        shown: false,
        apply: function () {
            var now = sideways.query.matches;
            turn.classList.toggle('shown', now);
            if (!running() || now === sideways.shown) return;
            sideways.shown = now;
            Module.ccall('purro_web_sideways', null, ['number'], [now ? 1 : 0]);
        },
    };
    sideways.query.addEventListener('change', sideways.apply);
    sideways.apply();

    // The two files before the first frame, fetched here so that the loading screen counts their
    // bytes (build.js lists them), then handed to the program and the package loader.
    function download(name, onBytes) {
        return fetch(name).then(function (response) {
            if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
            var reader = response.body && response.body.getReader();
            if (!reader) return response.arrayBuffer().then(function (buffer) {
                onBytes(buffer.byteLength);
                return buffer;
            });
            var parts = [];
            var length = 0;
            function pump() {
                return reader.read().then(function (chunk) {
                    if (chunk.done) {
                        var all = new Uint8Array(length);
                        var at = 0;
                        parts.forEach(function (part) {
                            all.set(part, at);
                            at += part.length;
                        });
                        return all.buffer;
                    }
                    parts.push(chunk.value);
                    length += chunk.value.length;
                    onBytes(chunk.value.length);
                    return pump();
                });
            }
            return pump();
        });
    }

    function loadFirstFiles() {
        var sizes = (window.purroBuild && purroBuild.bytes) || {};
        var total = (sizes['purro.wasm'] || 0) + (sizes['core.data'] || 0);
        var got = 0;
        function progress(bytes) {
            got += bytes;
            var percent = total > 0 ? Math.min(100, Math.floor((100 * got) / total)) : 0;
            fill.style.width = percent + '%';
            label.textContent = 'Cargando… ' + percent + ' %';
        }
        progress(0);
        return Promise.all([download('purro.wasm', progress), download('core.data', progress)])
            .then(function (files) {
                label.textContent = 'Preparando el callejón…';
                Module.wasmBinary = files[0];
                var data = files[1];
                Module.getPreloadedPackage = function (name) {
                    var mine = /core\.data$/.test(name) ? data : null;
                    data = null;
                    return mine;
                };
            });
    }

    script('build.js', function () {
        script('assets.js', function () {
            assets.init(window.purroAssetFiles || []);
            loadFirstFiles().then(function () {
                script('core.js', function () {
                    script('purro.js');
                });
            }, function (error) {
                failed(error.message);
            });
        });
    });
})();

// Starts the game in the page: the first asset package (the intro and a new game's alley) with a
// progress bar, then the program. From the first frame the other assets follow as single files,
// a few at a time in the order assets.js lists them, and any file the game asks for before it has
// come is fetched at once (web/pack_assets.py decides what goes where).
(function () {
    'use strict';
    var loading = document.getElementById('loading');
    var fill = loading.querySelector('.fill');
    var label = loading.querySelector('.label');

    function script(src, then) {
        var element = document.createElement('script');
        element.src = src;
        element.onload = then || null;
        element.onerror = function () {
            label.textContent = 'No se pudo cargar el juego';
            console.error('PURRO_WEB cannot load ' + src);
        };
        document.body.appendChild(element);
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
        setStatus: function (text) {
            var m = /\((\d+)\/(\d+)\)/.exec(text || '');
            if (m && +m[2] > 0) fill.style.width = Math.min(100, (100 * m[1]) / m[2]) + '%';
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

    script('assets.js', function () {
        assets.init(window.purroAssetFiles || []);
        script('core.js', function () {
            script('purro.js');
        });
    });
})();

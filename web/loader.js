// Starts the game in the page: the first asset package (the intro and a new game's alley) with a
// progress bar, then the program; after the first frame the other packages follow in the
// background, one after the other (web/pack_assets.py decides what goes where).
(function () {
    'use strict';
    var loading = document.getElementById('loading');
    var fill = loading.querySelector('.fill');
    var label = loading.querySelector('.label');
    var background = ['soon', 'later'];
    var pending = null;  // the background package being fetched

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

    function nextPackage() {
        if (pending || !background.length) return;
        pending = {name: background.shift(), start: performance.now()};
        script(pending.name + '.js');
    }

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
        monitorRunDependencies: function (left) {
            if (left !== 0 || !pending || !Module.calledRun) return;
            console.log('PURRO_WEB package ' + pending.name + ' loaded in ' +
                Math.round(performance.now() - pending.start) + ' ms');
            pending = null;
            nextPackage();
        },
        purroFrames: frames,
        purroFrameDone: function (ms) {
            frames.work[frames.count % frames.work.length] = ms;
            frames.count++;
            if (frames.count !== 1) return;
            frames.first = performance.now();
            loading.style.display = 'none';
            console.log('PURRO_WEB first frame at ' + Math.round(frames.first) + ' ms');
            nextPackage();
        },
    };
    window.addEventListener('error', function (event) {
        label.textContent = 'Error: ' + event.message;
    });

    script('core.js', function () {
        script('purro.js');
    });
})();

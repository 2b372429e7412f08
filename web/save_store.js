// The save's files in IndexedDB (linked into purro.js ahead of the program). Before the program
// starts, every stored file is written into the memory file system under its own path; afterwards
// src/storage/indexeddb_save_storage.cpp mirrors each change here as one transaction. IndexedDB
// runs read-write transactions on one store in the order they were made, each whole or not at
// all, so the database only ever holds the files as they stood after some completed change.

var purroSaveStore = {
    db: null,
    failure: '',  // why the database cannot be used, or why the last transaction failed
    queued: 0,    // transactions made, and those the browser reports committed
    committed: 0,

    // Fills the memory file system, then calls done (also when the browser has no storage).
    load: function (done) {
        var store = this;
        var fail = function (why) {
            store.failure = 'the browser storage is unavailable: ' + why;
            err('ERROR: PURRO_WEB ' + store.failure);
            done();
        };
        if (typeof indexedDB === 'undefined') return fail('no IndexedDB');
        var request;
        try {
            request = indexedDB.open('purro', 1);
        } catch (e) {
            return fail(e);
        }
        request.onupgradeneeded = function () {
            request.result.createObjectStore('files');
        };
        request.onerror = function () {
            fail(request.error);
        };
        request.onsuccess = function () {
            var db = request.result;
            var tx = db.transaction('files', 'readonly');
            var files = tx.objectStore('files');
            var keys = files.getAllKeys();
            var values = files.getAll();
            tx.oncomplete = function () {
                for (var i = 0; i < keys.result.length; i++) {
                    var path = keys.result[i];
                    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
                    FS.writeFile(path, values.result[i]);
                }
                store.db = db;
                out('PURRO_WEB save files loaded: ' + keys.result.length);
                done();
            };
            tx.onerror = function () {
                fail(tx.error);
            };
        };
    },

    // Queues one read-write transaction doing `work(files)`; returns what C++ reports back.
    change: function (work) {
        var failure = this.failure;
        if (!this.db) return allocateUTF8(failure || 'the browser storage is not open');
        this.failure = '';
        var store = this;
        try {
            var tx = this.db.transaction('files', 'readwrite', {durability: 'strict'});
            work(tx.objectStore('files'));
            var report = function () {
                store.failure = 'the browser storage refused a change: ' + (tx.error || 'aborted');
                err('ERROR: PURRO_WEB ' + store.failure);
            };
            tx.onerror = report;
            tx.onabort = report;
            tx.oncomplete = function () {
                store.committed++;
            };
            this.queued++;
        } catch (e) {
            return allocateUTF8('the browser storage refused a change: ' + e);
        }
        return failure ? allocateUTF8(failure) : 0;
    },

    put: function (path) {
        var bytes = FS.readFile(path);
        return this.change(function (files) {
            files.put(bytes, path);
        });
    },

    move: function (from, to) {
        var bytes = FS.readFile(to);
        return this.change(function (files) {
            files.put(bytes, to);
            files.delete(from);
        });
    },

    remove: function (path) {
        return this.change(function (files) {
            files.delete(path);
        });
    },
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    addRunDependency('purro-save-store');
    purroSaveStore.load(function () {
        removeRunDependency('purro-save-store');
    });
});

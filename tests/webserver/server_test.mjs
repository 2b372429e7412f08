// The browser build's static server, against a folder of its own on 127.0.0.1: bodies stream
// from disk as the reader takes them, gzip goes only where the reader accepts it, and no path
// reaches outside the folder. Run: node --test tests/webserver/server_test.mjs
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {open} from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {gunzipSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const {startServer} = await import(path.join(here, '../../web/server.mjs'));

const work = mkdtempSync(path.join(os.tmpdir(), 'purro-server-test-'));
const site = path.join(work, 'site');
const script = 'console.log("purro");\n'.repeat(2000);
let server;
let port;

before(async () => {
    mkdirSync(path.join(site, 'sub'), {recursive: true});
    writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>Purro</title>\n');
    writeFileSync(path.join(site, 'game.js'), script);
    writeFileSync(path.join(work, 'secret.txt'), 'not to be served\n');
    symlinkSync(path.join(work, 'secret.txt'), path.join(site, 'link.txt'));
    symlinkSync(work, path.join(site, 'up'));
    // The gzipped copies go to the temporary folder, which the test can then look into.
    process.env.TMPDIR = work;
    server = await startServer({root: site, port: 0});
    port = server.address().port;
});

after(() => {
    server.closeAllConnections();
    server.close();
    rmSync(work, {recursive: true, force: true});
});

// A raw request: the path goes out exactly as written, unlike a URL's.
function get(target, headers = {}, method = 'GET') {
    return new Promise((resolve, reject) => {
        const request = http.request({host: '127.0.0.1', port, path: target, method, headers}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                body: Buffer.concat(chunks)}));
        });
        request.on('error', reject);
        request.end();
    });
}

test('a large file streams from disk as the reader takes it', async () => {
    // Far more than the socket's buffers hold: what the reader has not taken yet is still on disk.
    const size = 64 * 1024 * 1024;
    const tail = 1024 * 1024;
    const file = path.join(site, 'big.png');
    const handle = await open(file, 'w');
    await handle.write(Buffer.alloc(size, 1), 0, size, 0);
    await handle.close();

    const body = await new Promise((resolve, reject) => {
        const request = http.get({host: '127.0.0.1', port, path: '/big.png',
            headers: {'Accept-Encoding': 'gzip'}}, (response) => {
            assert.equal(response.statusCode, 200);
            assert.equal(response.headers['content-encoding'], undefined);  // PNG is compressed
            assert.equal(Number(response.headers['content-length']), size);
            const chunks = [];
            response.once('data', async (first) => {
                chunks.push(first);
                response.pause();
                // A reader that stops: the server waits for it rather than holding the file.
                const changed = await open(file, 'r+');
                await changed.write(Buffer.alloc(tail, 2), 0, tail, size - tail);
                await changed.close();
                response.on('data', (chunk) => chunks.push(chunk));
                response.resume();
            });
            response.on('end', () => resolve(Buffer.concat(chunks)));
            response.on('error', reject);
        });
        request.on('error', reject);
    });
    assert.equal(body.length, size);
    assert.equal(body[0], 1);
    assert.equal(body[size - 1], 2, 'the end was read from disk when the reader came to it');
    rmSync(file);
});

test('gzip only where the reader accepts it', async () => {
    const cases = [
        ['gzip', true],
        ['GZIP', true],
        ['deflate, gzip', true],
        ['br;q=1.0, gzip;q=0.5', true],
        ['*', true],
        ['x-gzip', true],
        ['gzip;q=0', false],
        ['gzip; q=0.000', false],
        ['gzip;q=0, *', false],
        ['*;q=0', false],
        ['gzip;q=high', false],
        ['identity', false],
        ['', false],
    ];
    for (const [accept, gzipped] of cases) {
        const response = await get('/game.js', {'Accept-Encoding': accept});
        assert.equal(response.status, 200, accept);
        assert.equal(response.headers['content-encoding'], gzipped ? 'gzip' : undefined, accept);
        assert.equal(Number(response.headers['content-length']), response.body.length, accept);
        const text = (gzipped ? gunzipSync(response.body) : response.body).toString();
        assert.equal(text, script, accept);
    }
    const head = await get('/game.js', {'Accept-Encoding': 'gzip'}, 'HEAD');
    assert.equal(head.headers['content-encoding'], 'gzip');
    assert.ok(Number(head.headers['content-length']) < script.length / 10);
    assert.equal(head.body.length, 0);

    // A new version of the file is gzipped again.
    writeFileSync(path.join(site, 'game.js'), 'console.log("again");\n');
    const again = await get('/game.js', {'Accept-Encoding': 'gzip'});
    assert.equal(gunzipSync(again.body).toString(), 'console.log("again");\n');
    writeFileSync(path.join(site, 'game.js'), script);
});

test('no path reaches outside the folder, nor a folder or a link out of it', async () => {
    const refused = ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt',
        '/sub/../../secret.txt', '/sub/%2e%2e/%2e%2e/secret.txt', '//../secret.txt', '/link.txt',
        '/up/secret.txt', '/sub', '/sub/', '/index.html%00.js', '/%zz',
        '/no-such-file.js'];
    for (const target of refused) {
        const response = await get(target);
        assert.equal(response.status, 404, target);
        assert.ok(!response.body.toString().includes('not to be served'), target);
    }
    const index = await get('/');
    assert.equal(index.status, 200);
    assert.match(index.body.toString(), /<title>Purro<\/title>/);
    assert.equal((await get('/index.html', {}, 'POST')).status, 405);
    const etag = index.headers.etag;
    assert.equal((await get('/index.html', {'If-None-Match': etag})).status, 304);
});

test('the gzipped copies go when the server does', async () => {
    const copies = () => readdirSync(work).filter((name) => name.startsWith('purro-gzip-'));
    assert.equal(copies().length, 1);
    const other = await startServer({root: site, port: 0});
    assert.equal(copies().length, 2);
    await new Promise((resolve) => other.close(resolve));
    assert.equal(copies().length, 1);
});

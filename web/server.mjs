// A small static server for the browser build: node web/server.mjs --root DIR [--host H]
// [--port P]. It serves only regular files below the root, binds to 127.0.0.1 unless told
// otherwise, answers GET and HEAD, and gzips the compressible files once per version, so the
// figures measured here are what a compressing web server would send. Every body streams from
// disk (the gzipped ones from a temporary folder of the server's own), so a slow reader of a
// large file costs a stream's buffer, not the file.
import {createServer} from 'node:http';
import {createReadStream, createWriteStream, promises as fs, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pipeline} from 'node:stream/promises';
import {createGzip} from 'node:zlib';
import {pathToFileURL} from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
};
// PNG and Ogg are compressed already; the packages hold WAV sounds and fonts, which shrink.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.json', '.wasm', '.data', '.css']);

function parseArgs(argv) {
    const options = {root: null, host: '127.0.0.1', port: 8080, quiet: false};
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        const value = argv[i + 1];
        if (arg === '--root' && value) options.root = value;
        else if (arg === '--host' && value) options.host = value;
        else if (arg === '--port' && /^\d+$/.test(value || '') && +value < 65536) options.port = +value;
        else if (arg === '--quiet') {
            options.quiet = true;
            continue;
        } else throw new Error(`unknown or incomplete argument ${arg} (use --root DIR, --host H, --port P)`);
        i++;
    }
    if (!options.root) throw new Error('--root DIR is required');
    return options;
}

// The file a request names, or null when it is outside the root or not a regular file.
export async function resolveFile(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) return null;
    if (decoded.endsWith('/')) decoded += 'index.html';
    const candidate = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    let real;
    try {
        real = await fs.realpath(candidate);
    } catch {
        return null;
    }
    if (real !== root && !real.startsWith(root + path.sep)) return null;
    const stat = await fs.stat(real);
    return stat.isFile() ? {file: real, stat} : null;
}

// Whether an Accept-Encoding header takes gzip: named (or "*", when gzip is not), with a weight
// above 0. "gzip;q=0" refuses it, and so does a weight that is not one.
export function acceptsGzip(header) {
    let gzip = null;
    let any = null;
    for (const part of (header || '').split(',')) {
        const [coding, ...params] = part.split(';').map((t) => t.trim().toLowerCase());
        let weight = 1;
        for (const param of params) {
            if (!param.startsWith('q=')) continue;
            weight = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(param.slice(2)) ? Number(param.slice(2)) : 0;
        }
        if (coding === 'gzip' || coding === 'x-gzip') gzip = Math.max(gzip ?? 0, weight);
        else if (coding === '*') any = weight;
    }
    return (gzip ?? any ?? 0) > 0;
}

// Sends a file's first `size` bytes (what Content-Length promised, should it grow meanwhile).
async function send(response, file, size) {
    if (size === 0) {
        response.end();
        return;
    }
    const handle = await fs.open(file, 'r');
    try {
        await pipeline(handle.createReadStream({start: 0, end: size - 1, autoClose: false}), response);
    } catch (error) {
        // A reader that goes away mid-file is not the server's fault.
        if (!response.destroyed) throw error;
    } finally {
        await handle.close();
    }
}

export async function startServer({root, host = '127.0.0.1', port = 8080, quiet = true}) {
    const realRoot = await fs.realpath(root);
    // The gzipped versions, one file each, in a folder that goes when the server does.
    const cacheDir = await fs.mkdtemp(path.join(os.tmpdir(), 'purro-gzip-'));
    const removeCache = () => rmSync(cacheDir, {recursive: true, force: true});
    process.once('exit', removeCache);
    const closed = () => {
        process.off('exit', removeCache);
        removeCache();
    };
    const compressed = new Map();  // file -> {key, ready: Promise<{file, size}>}
    let made = 0;

    function gzipped(file, stat) {
        const key = `${stat.size}:${stat.mtimeMs}`;
        const cached = compressed.get(file);
        if (cached && cached.key === key) return cached.ready;
        const target = path.join(cacheDir, `${++made}.gz`);
        const ready = pipeline(createReadStream(file), createGzip({level: 6}), createWriteStream(target))
            .then(async () => ({file: target, size: (await fs.stat(target)).size}));
        compressed.set(file, {key, ready});
        ready.catch(() => {
            if (compressed.get(file)?.ready === ready) compressed.delete(file);
        });
        // The version it replaces; a reader still sending it keeps its open file.
        if (cached) cached.ready.then((old) => fs.rm(old.file, {force: true}), () => {});
        return ready;
    }

    const server = createServer(async (request, response) => {
        try {
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                response.writeHead(405, {Allow: 'GET, HEAD'}).end();
                return;
            }
            const found = await resolveFile(realRoot, request.url || '/');
            if (!found) {
                response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found\n');
                return;
            }
            const ext = path.extname(found.file);
            const etag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`;
            const headers = {
                'Content-Type': TYPES[ext] || 'application/octet-stream',
                'Cache-Control': 'no-cache',  // always revalidated, so a rebuild shows on reload
                ETag: etag,
                Vary: 'Accept-Encoding',
            };
            if (request.headers['if-none-match'] === etag) {
                response.writeHead(304, headers).end();
                return;
            }
            let body = {file: found.file, size: found.stat.size};
            if (COMPRESSIBLE.has(ext) && acceptsGzip(request.headers['accept-encoding'])) {
                body = await gzipped(found.file, found.stat);
                headers['Content-Encoding'] = 'gzip';
            }
            headers['Content-Length'] = body.size;
            response.writeHead(200, headers);
            if (request.method === 'HEAD') response.end();
            else await send(response, body.file, body.size);
            if (!quiet) console.log(`${request.method} ${request.url} ${body.size}`);
        } catch (error) {
            console.error(`server: ${request.url}: ${error.message}`);
            if (!response.headersSent) response.writeHead(500).end();
            else response.destroy();
        }
    });
    server.once('close', closed);
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, resolve);
    }).catch((error) => {
        closed();
        throw error;
    });
    return server;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
    let options;
    try {
        options = parseArgs(process.argv.slice(2));
    } catch (error) {
        console.error(`server: ${error.message}`);
        process.exit(2);
    }
    startServer({...options, quiet: true}).then(
        (server) => {
            const {address, port} = server.address();
            const shown = address.includes(':') ? `[${address}]` : address;
            console.log(`Purro is served on http://${shown}:${port}/ (Ctrl+C stops the server)`);
            // Through 'exit', so the gzipped copies go too.
            process.once('SIGINT', () => process.exit(130));
            process.once('SIGTERM', () => process.exit(143));
        },
        (error) => {
            console.error(`server: cannot listen on ${options.host}:${options.port}: ${error.message}`);
            process.exit(1);
        });
}

// A small static server for the browser build: node web/server.mjs --root DIR [--host H]
// [--port P]. It serves only regular files below the root, binds to 127.0.0.1 unless told
// otherwise, answers GET and HEAD, and gzips the compressible files once per version (kept in
// memory), so the figures measured here are what a compressing web server would send.
import {createServer} from 'node:http';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {gzip} from 'node:zlib';
import {pathToFileURL} from 'node:url';
import {promisify} from 'node:util';

const gzipAsync = promisify(gzip);

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.ico': 'image/x-icon',
};
// PNG and Ogg are compressed already; the packages hold WAV sounds and fonts, which shrink.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.json', '.wasm', '.data', '.css', '.webmanifest']);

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

export async function startServer({root, host = '127.0.0.1', port = 8080, quiet = true}) {
    const realRoot = await fs.realpath(root);
    const compressed = new Map();  // file -> {key, body}

    async function gzipped(file, stat) {
        const key = `${stat.size}:${stat.mtimeMs}`;
        const cached = compressed.get(file);
        if (cached && cached.key === key) return cached.body;
        const body = gzipAsync(await fs.readFile(file), {level: 6});
        compressed.set(file, {key, body});
        return body;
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
            let body;
            if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
                body = await gzipped(found.file, found.stat);
                headers['Content-Encoding'] = 'gzip';
            } else {
                body = await fs.readFile(found.file);
            }
            headers['Content-Length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
            if (!quiet) console.log(`${request.method} ${request.url} ${body.length}`);
        } catch (error) {
            console.error(`server: ${request.url}: ${error.message}`);
            if (!response.headersSent) response.writeHead(500).end();
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, resolve);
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
        },
        (error) => {
            console.error(`server: cannot listen on ${options.host}:${options.port}: ${error.message}`);
            process.exit(1);
        });
}

// The web build's download on a first visit, as our server sent it (compressed, headers
// included), printed, never asserted: the bytes before the first frame, and the whole game (every
// asset in, and the offline copy kept when the page makes one).
//
// node tests/web/download_size.mjs [--site build-web/site]
import path from 'node:path';

import {openPhone, repoRoot, sleep} from './browser.mjs';

const at = process.argv.indexOf('--site');
const site = at > 0 && process.argv[at + 1] ? path.resolve(process.argv[at + 1]) : path.join(repoRoot, 'build-web/site');

const phone = await openPhone({site});
// Counted at the socket, so the figure is what went over the wire whatever the server streams.
const sent = {bytes: 0, requests: 0, byPath: new Map()};
phone.server.on('request', (request, response) => {
    const socket = request.socket;
    const start = socket.bytesWritten;
    response.on('close', () => {
        const bytes = socket.bytesWritten - start;
        sent.bytes += bytes;
        sent.requests++;
        const file = new URL(request.url, 'http://x').pathname;
        sent.byPath.set(file, (sent.byPath.get(file) || 0) + bytes);
    });
});

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const {page, log} = phone;
await page.goto(phone.url, {waitUntil: 'load'});
await log.wait(/PURRO_WEB first frame at \d+ ms/, {ms: 60000});
const first = {bytes: sent.bytes, requests: sent.requests};
await log.wait(/PURRO_WEB assets all here/, {ms: 300000});
// A page with an offline copy announces when the copy is complete; one without never does.
const kept = await log.wait(/PURRO_WEB offline ready/, {ms: 60000}).then(() => true, () => false);
await sleep(500);  // the last responses' close events

const largest = [...sent.byPath].sort((a, b) => b[1] - a[1]).slice(0, 8);
console.log('Largest downloads:');
for (const [file, bytes] of largest) console.log(`  ${mb(bytes).padStart(9)}  ${file}`);
console.log(`before the first frame: ${mb(first.bytes)} in ${first.requests} requests`);
console.log(`the whole game${kept ? ' (the offline copy included)' : ''}: ` +
    `${mb(sent.bytes)} in ${sent.requests} requests`);
await phone.close();

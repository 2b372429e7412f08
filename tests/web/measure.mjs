// Figures of the web build in headless Chromium as a phone, printed, never asserted:
//  - a first visit: the bytes transferred before the first frame (as the network saw them,
//    compressed) and the time from the navigation's start to the first frame;
//  - a busy alley: a save the simulator played for 6 hours, loaded into the browser's storage as
//    saved just now, then the browser's own frame timing (requestAnimationFrame) and the game's
//    work per frame.
//
// node tests/web/measure.mjs [--site build-web/site] [--save FILE] [--scale N]
// Without --save the 6 h save is made with build/tools/sim/purro-sim --autoplay --ticks 216000.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {hidePage, openPhone, Phone, repoRoot, skipIntro, sleep, tapNode} from './browser.mjs';

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
}
const site = option('--site', path.join(repoRoot, 'build-web/site'));
let saveFile = option('--save', null);
const scaleAt = process.argv.indexOf('--scale');
const scale = scaleAt > 0 ? Number(process.argv[scaleAt + 1]) : Phone.deviceScaleFactor;

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

async function firstVisit() {
    const phone = await openPhone({site});
    const client = await phone.page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', {cacheDisabled: true});
    const urls = new Map();
    const finished = [];
    client.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
    client.on('Network.loadingFinished', (e) =>
        finished.push({url: urls.get(e.requestId), bytes: e.encodedDataLength, at: Date.now()}));
    await phone.page.goto(phone.url, {waitUntil: 'load'});
    await phone.log.wait(/PURRO_WEB first frame at \d+ ms/);
    const firstFrameAt = Date.now();
    const timing = await phone.page.evaluate(() => ({
        firstFrame: Module.purroFrames.first,
        load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    }));
    const before = finished.filter((f) => f.at <= firstFrameAt);
    const total = before.reduce((sum, f) => sum + f.bytes, 0);
    console.log('First visit (cache off, gzip from our server):');
    for (const f of before.sort((a, b) => b.bytes - a.bytes))
        console.log(`  ${mb(f.bytes).padStart(9)}  ${new URL(f.url).pathname}`);
    console.log(`  transferred before the first frame: ${mb(total)}`);
    console.log(`  first frame ${Math.round(timing.firstFrame)} ms after the navigation started ` +
        `(load event at ${Math.round(timing.load)} ms)`);
    const rest = await phone.log.wait(/PURRO_WEB assets all here (\d+) ms after the first frame/, {ms: 120000});
    const all = finished.reduce((sum, f) => sum + f.bytes, 0);
    console.log(`  every package in: ${mb(all)} in all, the last one ${rest[1]} ms after the first frame`);
    await phone.close();
}

async function busyAlley() {
    let tmp = null;
    if (!saveFile) {
        tmp = mkdtempSync(path.join(tmpdir(), 'purro-6h-'));
        saveFile = path.join(tmp, 'save.json');
        execFileSync(path.join(repoRoot, 'build/tools/sim/purro-sim'),
            ['--autoplay', '--ticks', '216000', '--save', saveFile], {stdio: 'ignore'});
    }
    // Loaded as saved just now, whenever the file was written: its cats are out at work, as a
    // player who closed the game a moment ago finds them.
    const document = Buffer.from(readFileSync(saveFile, 'utf8')
        .replace(/"savedUtc":-?\d+/, `"savedUtc":${Math.floor(Date.now() / 1000)}`));
    const phone = await openPhone({site, scale});
    const {page, log} = phone;
    await page.goto(phone.url, {waitUntil: 'load'});
    await log.wait(/PURRO_GAME new/);
    // The game's own save path, learnt from the first save it writes at a pause.
    await hidePage(phone);
    const main = await page.evaluate(() => new Promise((resolve) => {
        const open = indexedDB.open('purro', 1);
        open.onsuccess = () => {
            const keys = open.result.transaction('files').objectStore('files').getAllKeys();
            keys.onsuccess = () => resolve(keys.result.find((k) => /\.json$/.test(k)));
        };
    }));
    // The 6 h save takes the place of every file as the next page starts, after what the closing
    // page saves and before the game reads its files.
    const swap = await page.evaluateOnNewDocument((bytes, main) => {
        const open = indexedDB.open('purro', 1);
        open.onsuccess = () => {
            const tx = open.result.transaction('files', 'readwrite');
            const files = tx.objectStore('files');
            files.clear();
            files.put(new Uint8Array(bytes), main);
            tx.oncomplete = () => open.result.close();
        };
    }, [...document], main);
    const from = log.mark;
    await page.reload({waitUntil: 'load'});
    await page.removeScriptToEvaluateOnNewDocument(swap.identifier);
    const loaded = await log.wait(/PURRO_GAME loaded: (.*)/, {from});
    await skipIntro(phone, from);
    // Saved just now, the game greets with no card of the time away; one that comes all the same
    // (a slow start) is put away as a player would. Then the busy alley alone.
    await log.wait(/PURRO_GAME loaded/, {from});
    for (let i = 0; i < 4 && !(await tapNode(page, 'text:Seguir')); i++) await sleep(250);
    await sleep(3000);
    const figures = await frameTiming(page);
    const ms = (v) => v.toFixed(2) + ' ms';
    const show = (s) => `mean ${ms(s.mean)}, median ${ms(s.p50)}, 95th ${ms(s.p95)}, max ${ms(s.max)}`;
    console.log(`Busy alley at device scale ${scale} (the simulator's 6 h save, saved just now; ${loaded[1]}):`);
    console.log(`  browser frame interval (requestAnimationFrame): ${show(figures.intervals)}`);
    console.log(`  = ${(300 / figures.seconds).toFixed(1)} frames per second over ${figures.seconds.toFixed(1)} s`);
    console.log(`  the game's work per frame (${figures.frames} frames): ${show(figures.work)}`);
    await page.screenshot({path: path.join(repoRoot, `build-web/busy-alley-x${scale}.png`)});
    // The same browser drawing nothing but a cleared WebGL canvas of the same size: the ceiling
    // this machine's software GL sets.
    await page.setContent('<canvas style="width:100vw;height:100vh;display:block"></canvas>');
    await page.evaluate(() => {
        const canvas = document.querySelector('canvas');
        canvas.width = canvas.clientWidth * devicePixelRatio;
        canvas.height = canvas.clientHeight * devicePixelRatio;
        const gl = canvas.getContext('webgl');
        let t = 0;
        const clear = () => {
            gl.clearColor((t++ % 60) / 60, 0.2, 0.3, 1);
            gl.clear(gl.COLOR_BUFFER_BIT);
            requestAnimationFrame(clear);
        };
        clear();
    });
    await sleep(1000);
    const blank = await frameTiming(page);
    console.log(`  an empty WebGL canvas of the same size: ${(300 / blank.seconds).toFixed(1)} frames per second`);
    await phone.close();
    if (tmp) rmSync(tmp, {recursive: true, force: true});
}

// The browser's own frame timing over 300 animation frames, and the game's work per frame over
// the same frames when the game is running.
async function frameTiming(page) {
    return page.evaluate(async () => {
        const frames = window.Module ? Module.purroFrames : {count: 0, work: []};
        const start = frames.count;
        const stamps = [];
        await new Promise((resolve) => {
            const tick = (t) => {
                stamps.push(t);
                if (stamps.length < 301) requestAnimationFrame(tick);
                else resolve();
            };
            requestAnimationFrame(tick);
        });
        const intervals = stamps.slice(1).map((t, i) => t - stamps[i]);
        const n = Math.min(frames.count - start, frames.work.length);
        const work = [];
        for (let i = 0; i < n; i++) work.push(frames.work[(frames.count - 1 - i) % frames.work.length]);
        const stats = (values) => {
            const sorted = [...values].sort((a, b) => a - b);
            const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
            const mean = values.reduce((s, v) => s + v, 0) / values.length;
            return {mean, p50: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1]};
        };
        return {intervals: stats(intervals), work: n ? stats(work) : null, frames: n,
            seconds: (stamps[stamps.length - 1] - stamps[0]) / 1000};
    });
}

await firstVisit();
await busyAlley();

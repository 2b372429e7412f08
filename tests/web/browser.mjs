// What the browser test and the measurements share: the page served from build-web/site by our
// own server, in Debian's Chromium as a phone (390 x 844 CSS pixels, touch, device scale 3), the
// console collected, and taps at the nodes the game names.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

import {startServer} from '../../web/server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');

export const Phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export async function openPhone({site, scale = Phone.deviceScaleFactor,
    chromium = process.env.PURRO_CHROMIUM || '/usr/bin/chromium'}) {
    const server = await startServer({root: site, host: '127.0.0.1', port: 0});
    const url = `http://127.0.0.1:${server.address().port}/`;
    const profile = mkdtempSync(path.join(tmpdir(), 'purro-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args: [
            '--no-sandbox',  // CI runs as root
            '--enable-unsafe-swiftshader',  // WebGL on the CPU: there is no GPU here
            '--disable-background-timer-throttling',
            '--disable-renderer-backgrounding',
            '--no-first-run',
        ],
    });
    async function phonePage() {
        const page = await browser.newPage();
        await page.emulate({
            viewport: {...Phone, deviceScaleFactor: scale},
            userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                'Chrome/126.0 Mobile Safari/537.36',
        });
        return page;
    }
    const page = await phonePage();
    const log = new Console(page);
    return {
        server, browser, page, url, log,
        // Closes the page, as a phone does when the player leaves the app, and opens a new one
        // (with a console of its own) on the same browser profile.
        async reopen() {
            await this.page.close();
            this.page = await phonePage();
            this.log = new Console(this.page);
            return this.page;
        },
        async close() {
            await browser.close().catch(() => {});
            await new Promise((resolve) => server.close(resolve));
            rmSync(profile, {recursive: true, force: true});
        },
    };
}

// Every console line and page error, with waits for lines that match.
export class Console {
    constructor(page) {
        this.lines = [];
        this.errors = [];
        this.waiters = [];
        // Only the test cuts the network (the server is on this machine): a request the browser
        // refuses for that, such as the page looking for a newer build while offline, is the
        // offline step's doing, and that step's own waits check that the game starts without it.
        const offline = (text) => /net::ERR_INTERNET_DISCONNECTED/.test(text);
        page.on('console', (message) => {
            const text = message.text();
            this.add(message.type() === 'error' && offline(text) ? 'log' : message.type(), text);
        });
        page.on('pageerror', (error) => this.add('error', `page error: ${error.message}`));
        // A reload cancels the downloads still running; anything else failing is an error.
        page.on('requestfailed', (request) => {
            const why = request.failure()?.errorText || '';
            const expected = why === 'net::ERR_ABORTED' || offline(why);
            this.add(expected ? 'log' : 'error', `request failed: ${request.url()} ${why}`);
        });
    }

    add(type, text) {
        const line = {type, text, at: Date.now()};
        this.lines.push(line);
        if (type === 'error') this.errors.push(text);
        if (process.env.PURRO_WEB_TEST_VERBOSE) console.log(`  [${type}] ${text}`);
        this.waiters = this.waiters.filter((w) => !w.test(line));
    }

    // The first line matching `pattern` after line `from` (an index), waiting up to `ms`.
    wait(pattern, {from = 0, ms = 20000} = {}) {
        const found = this.lines.slice(from).find((line) => pattern.test(line.text));
        if (found) return Promise.resolve(found.text.match(pattern));
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.waiters = this.waiters.filter((w) => w !== waiter);
                reject(new Error(`no console line like ${pattern} within ${ms} ms`));
            }, ms);
            const waiter = {
                test: (line) => {
                    const m = line.text.match(pattern);
                    if (!m) return false;
                    clearTimeout(timer);
                    resolve(m);
                    return true;
                },
            };
            this.waiters.push(waiter);
        });
    }

    get mark() {
        return this.lines.length;
    }
}

// The CSS pixel at the centre of the first shown node with that name, or null.
export async function nodeCenter(page, name) {
    return page.evaluate((name) => {
        if (!window.Module || !Module.calledRun || !Module.ccall('purro_web_find', 'number', ['string'], [name]))
            return null;
        const canvas = Module.canvas;
        const scale = canvas.width / canvas.clientWidth;
        return {x: Module.purroFound.x / scale, y: Module.purroFound.y / scale};
    }, name);
}

// A finger's tap at the node's centre; false when no such node is shown.
export async function tapNode(page, name) {
    const at = await nodeCenter(page, name);
    if (!at) return false;
    await page.touchscreen.tap(at.x, at.y);
    return true;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Taps where the intro shows until it is done; each tap skips the part on screen.
export async function skipIntro({page, log}, from) {
    await log.wait(/PURRO_INTRO play 0/, {from});
    const done = log.wait(/PURRO_INTRO done/, {from, ms: 30000});
    let finished = false;
    done.then(() => (finished = true), () => {});
    while (!finished) {
        await page.touchscreen.tap(195, 420);
        await Promise.race([done, sleep(400)]).catch(() => {});
    }
    await done;
}

// Hides the page as a switch to another app does, and waits until the save written at that
// pause is committed to the browser's storage. Returns the fish and cats the game logged.
export async function hidePage({page, log}) {
    const from = log.mark;
    await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        document.dispatchEvent(new Event('visibilitychange'));
    });
    const [, fish, cats] = await log.wait(/PURRO_GAME saved at pause: fish (\S+), cats (\d+)/, {from});
    await page.waitForFunction(() => purroSaveStore.queued > 0 &&
        purroSaveStore.committed === purroSaveStore.queued);
    return {fish, cats};
}

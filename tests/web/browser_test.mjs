// The browser test: the web build in Debian's headless Chromium as a phone. The page loads from
// our server under its loading screen; the intro plays and taps skip it (and start the sound); a
// tap on the can drops a box; a tab opens the sheet and Escape (the back key) closes it, and so
// does the phone's back gesture, which stays on the page; a save written at a pause survives a
// reload with the same fish and cats; a broken save in the browser's storage gives way to its
// backup; the manifest and its icons load and Chromium finds nothing against installing the app;
// with the network cut, a reload starts the game from the offline copy; a new build is kept whole
// while the old one runs on, takes over at the next start and the old copy goes; a phone held sideways
// gets the turn-the-phone card and the game pauses; nothing is logged as an error on the way.
// Screenshots of each go to the output folder.
//
// node tests/web/browser_test.mjs --site build-web/site --out build-web/test-output
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {hidePage, openPhone, Phone, repoRoot, skipIntro, sleep, tapNode} from './browser.mjs';

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
}
const site = option('--site', path.join(repoRoot, 'build-web/site'));
const out = option('--out', path.join(repoRoot, 'build-web/test-output'));
mkdirSync(out, {recursive: true});

// A copy of the site is served, so that a step can publish a new build of it.
const served = mkdtempSync(path.join(tmpdir(), 'purro-site-'));
cpSync(site, served, {recursive: true});
const phone = await openPhone({site: served});
let {page, log} = phone;
const logs = [log];  // one per page the test opened
async function closeAll() {
    await phone.close();
    rmSync(served, {recursive: true, force: true});
}

// What the browser's storage holds under a path: the bytes as text, or null.
function storedText(file) {
    return page.evaluate((file) => new Promise((resolve, reject) => {
        const open = indexedDB.open('purro', 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const get = open.result.transaction('files').objectStore('files').get(file);
            get.onsuccess = () => {
                resolve(get.result ? new TextDecoder().decode(get.result) : null);
                open.result.close();
            };
        };
    }), file);
}

async function reload() {
    const from = log.mark;
    await page.reload({waitUntil: 'load'});
    return from;
}

const steps = [];
async function step(name, body) {
    const started = Date.now();
    try {
        await body();
        steps.push(`ok   ${name} (${Date.now() - started} ms)`);
        console.log(steps.at(-1));
    } catch (error) {
        console.log(`FAIL ${name}: ${error.message}`);
        console.log('The page said, last:');
        for (const line of log.lines.slice(-40)) console.log(`  [${line.type}] ${line.text}`);
        await page.screenshot({path: path.join(out, 'failure.png')}).catch(() => {});
        await closeAll();
        process.exit(1);
    }
}

await step('the page loads and the intro plays; taps skip it and start the sound', async () => {
    await page.goto(phone.url, {waitUntil: 'domcontentloaded'});
    await page.screenshot({path: path.join(out, 'loading.png')});
    await log.wait(/PURRO_WEB first frame at \d+ ms/);
    await skipIntro(phone, 0);
    assert.ok(log.lines.some((l) => /PURRO_INTRO end 0 .* skip true/.test(l.text)),
        'the first clip ended through a tap');
    await log.wait(/PURRO_GAME new: fish 0, cats \d+/);
    // The browser keeps sound off until a gesture; the first tap started SDL's Web Audio output.
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), 'running',
        'the sound runs after the first tap');
});

await step('a tap on the can drops a box', async () => {
    // The can refills on a timer; a refused tap is tried again a moment later.
    const deadline = Date.now() + 20000;
    for (;;) {
        const from = log.mark;
        assert.ok(await tapNode(page, 'can'), 'the can is on screen');
        const answer = await log.wait(/PURRO_CAN (a box drops|refused)/, {from, ms: 5000});
        if (answer[1] === 'a box drops') break;
        assert.ok(Date.now() < deadline, 'the can gave a box within 20 s');
        await sleep(500);
    }
    await sleep(600);  // the box lands
    await page.screenshot({path: path.join(out, 'alley.png')});
});

await step('a tab opens the sheet, the back key closes it', async () => {
    let from = log.mark;
    assert.ok(await tapNode(page, 'text:Casas'), 'the houses tab is on screen');
    await log.wait(/PURRO_MENU open houses/, {from});
    await sleep(800);  // the sheet slides in
    await page.screenshot({path: path.join(out, 'menu-houses.png')});
    from = log.mark;
    await page.keyboard.press('Escape');
    await log.wait(/PURRO_MENU closed/, {from});
});

await step('the back gesture closes the open menu and stays on the page', async () => {
    const url = page.url();
    await page.evaluate(() => (window.purroSamePage = true));
    let from = log.mark;
    assert.ok(await tapNode(page, 'text:Casas'), 'the houses tab is on screen');
    await log.wait(/PURRO_MENU open houses/, {from});
    await sleep(800);
    from = log.mark;
    await page.goBack();
    await log.wait(/PURRO_MENU closed/, {from});
    await sleep(500);  // the sheet slides out
    assert.equal(page.url(), url);
    assert.equal(await page.evaluate(() => window.purroSamePage), true, 'the same page, not a new one');
    assert.equal(await page.evaluate(() => history.state?.purro), true,
        'the page\'s own history entry is back on top for the next gesture');
    await page.screenshot({path: path.join(out, 'back-gesture.png')});
});

let saved;
await step('a reload finds the game saved at the pause: the same fish and cats', async () => {
    await page.waitForFunction(() => Module.purroFrames.count > 0);
    saved = await hidePage(phone);
    const from = await reload();
    const [, fish, cats] = await log.wait(/PURRO_GAME loaded: fish (\S+), cats (\d+)/, {from});
    assert.deepEqual({fish, cats}, saved);
    await skipIntro(phone, from);
});

await step('a broken save in the browser storage gives way to its backup', async () => {
    await hidePage(phone);
    const files = await page.evaluate(() => new Promise((resolve) => {
        const open = indexedDB.open('purro', 1);
        open.onsuccess = () => {
            const keys = open.result.transaction('files').objectStore('files').getAllKeys();
            keys.onsuccess = () => resolve(keys.result);
        };
    }));
    // The save itself, not the other files beside it (the guide's progress).
    const main = files.find((f) => /\/purro-v\d+\.json$/.test(f));
    assert.ok(main, `a save document among ${files.join(', ')}`);
    assert.ok(files.includes(`${main}.bak`), `its backup among ${files.join(', ')}`);
    // Half a document, as a write cut short would leave on a disk. It is written as the next
    // page starts, after anything the closing page saves and before the game reads its files.
    const broken = await page.evaluateOnNewDocument((file) => {
        const open = indexedDB.open('purro', 1);
        open.onsuccess = () => {
            const tx = open.result.transaction('files', 'readwrite');
            tx.objectStore('files').put(new TextEncoder().encode('{"version":'), file);
            tx.oncomplete = () => open.result.close();
        };
    }, main);
    const from = await reload();
    await page.removeScriptToEvaluateOnNewDocument(broken.identifier);
    const backupFish = Number((await storedText(`${main}.bak`)).match(/"fish":([-0-9.e+]+)/)[1]);
    const [, fish] = await log.wait(/PURRO_GAME loaded: fish (\S+), cats (\d+)/, {from});
    assert.equal(Number(fish), backupFish, 'the backup\'s fish');
    assert.ok(log.lines.slice(from).some((l) => /Cannot load local progress/.test(l.text)),
        'the broken document is reported');
    await skipIntro(phone, from);
});

await step('the manifest and its icons load; Chromium finds nothing against installing', async () => {
    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        const response = await fetch(link.href);
        const body = await response.json();
        const icons = [];
        for (const icon of body.icons) {
            const image = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
            icons.push({...icon, loaded: `${image.width}x${image.height}`});
        }
        const favicon = await fetch(document.querySelector('link[rel=icon]').href);
        return {...body, icons, favicon: favicon.ok && (await favicon.blob()).size};
    });
    assert.equal(manifest.name, 'Purro');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.favicon > 0, 'the favicon loads');
    for (const icon of manifest.icons) assert.equal(icon.loaded, icon.sizes, icon.src);
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
    const client = await page.createCDPSession();
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    await client.detach();
    assert.deepEqual(installabilityErrors, []);
    // The icons as a launcher would show them.
    const sheet = await phone.browser.newPage();
    await sheet.setViewport({width: 600, height: 240});
    await sheet.setContent('<body style="margin:0;background:#444;display:flex;gap:20px;padding:20px">' +
        manifest.icons.map((i) => `<img src="${new URL(i.src, phone.url)}" width=180 height=180 ` +
            `style="${i.purpose === 'maskable' ? 'border-radius:50%' : ''}">`).join('') + '</body>',
    {waitUntil: 'load'});
    await sheet.screenshot({path: path.join(out, 'icons.png')});
    await sheet.close();
});

await step('with the network cut, a reload starts the game from the offline copy', async () => {
    await log.wait(/PURRO_WEB offline ready: build \w+/, {ms: 120000});
    await page.setOfflineMode(true);
    try {
        const from = await reload();
        await log.wait(/PURRO_WEB first frame at \d+ ms/, {from});
        await log.wait(/PURRO_GAME loaded: fish \S+, cats \d+/, {from});
        await skipIntro(phone, from);
        await log.wait(/PURRO_WEB assets all here/, {from});
        await sleep(500);
        await page.screenshot({path: path.join(out, 'offline.png')});
    } finally {
        await page.setOfflineMode(false);
    }
});

await step('a new build is kept whole while the old runs on, then takes over once its page is closed', async () => {
    const kept = () => page.evaluate(() => caches.keys());
    const [old] = await kept();
    // The new build: a changed page script, described again as the build does.
    appendFileSync(path.join(served, 'loader.js'), "\nconsole.log('PURRO_WEB the new build runs');\n");
    execFileSync('python3', [path.join(repoRoot, 'web/write_worker.py'), '--site', served,
        '--template', path.join(repoRoot, 'web/service_worker.js')]);
    let from = await reload();
    await log.wait(/PURRO_WEB the new build is kept; it starts once this page is closed/, {from, ms: 60000});
    assert.ok(!log.lines.slice(from).some((l) => /the new build runs/.test(l.text)), 'the old build runs on');
    assert.equal((await kept()).length, 2, 'both copies are kept until the switch');
    // The player leaves the app and comes back: a new page.
    page = await phone.reopen();
    log = phone.log;
    logs.push(log);
    from = 0;
    await page.goto(phone.url, {waitUntil: 'load'});
    await log.wait(/PURRO_WEB the new build runs/, {from});
    await log.wait(/PURRO_GAME loaded/, {from});
    const now = await kept();
    assert.equal(now.length, 1, `one copy left: ${now.join(', ')}`);
    assert.notEqual(now[0], old, 'the new one');
    await skipIntro(phone, from);
});

await step('a phone held sideways gets the turn-the-phone card and the game pauses', async () => {
    const from = log.mark;
    await page.setViewport({...Phone, width: Phone.height, height: Phone.width, isLandscape: true});
    await log.wait(/PURRO_WEB held sideways: paused/, {from});
    await log.wait(/PURRO_GAME saved at pause/, {from});
    const card = await page.evaluate(() => {
        const turn = document.getElementById('turn');
        return {shown: getComputedStyle(turn).display !== 'none', text: turn.innerText};
    });
    assert.ok(card.shown, 'the card covers the game');
    assert.match(card.text, /Gira el teléfono/);
    await sleep(300);
    await page.screenshot({path: path.join(out, 'landscape.png')});
    const back = log.mark;
    await page.setViewport(Phone);
    await log.wait(/PURRO_WEB held upright/, {from: back});
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none');
});

await step('nothing went wrong on the console', async () => {
    const errors = logs.flatMap((l) => l.errors);
    assert.deepEqual(errors, [], errors.join('\n'));
});

await closeAll();
console.log(`browser test: ${steps.length} steps passed; screenshots in ${out}`);

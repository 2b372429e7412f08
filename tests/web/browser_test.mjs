// The browser test: the web build in Debian's headless Chromium as a phone. The page loads from
// our server; the intro plays and taps skip it (and start the sound); a tap on the can drops a
// box; a tab opens the sheet and Escape (the back key) closes it; a save written at a pause
// survives a reload with the same fish and cats; a broken save in the browser's storage gives way
// to its backup; nothing is logged as an error on the way. Screenshots of the alley and of a menu
// go to the output folder.
//
// node tests/web/browser_test.mjs --site build-web/site --out build-web/test-output
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';

import {hidePage, openPhone, repoRoot, skipIntro, sleep, tapNode} from './browser.mjs';

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
}
const site = option('--site', path.join(repoRoot, 'build-web/site'));
const out = option('--out', path.join(repoRoot, 'build-web/test-output'));
mkdirSync(out, {recursive: true});

const phone = await openPhone({site});
const {page, log} = phone;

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
        await phone.close();
        process.exit(1);
    }
}

await step('the page loads and the intro plays; taps skip it and start the sound', async () => {
    await page.goto(phone.url, {waitUntil: 'load'});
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

await step('nothing went wrong on the console', async () => {
    assert.deepEqual(log.errors, [], log.errors.join('\n'));
});

await phone.close();
console.log(`browser test: ${steps.length} steps passed; screenshots in ${out}`);

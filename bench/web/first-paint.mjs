// The web edition's start against a hand-written twin of its start window, in one interleaved
// run in headless Chromium: each round loads both, in shuffled order, each in a fresh browser
// context, and takes from each
//   - the start window's first paint: navigation to the first frame with text in it (the first
//     contentful paint; every text the page shows at its start is the start window's),
//   - the start window complete: the paint of its largest text, in its own font (the last
//     largest-contentful-paint entry within the window once the page has loaded),
//   - the page's memory then: its renderer process's private resident memory, and its JS heap
//     with the array buffers beside it (the WebAssembly memory among them).
// Prints medians, the per-round ratios' median and quartiles, and the files' sizes.
//   node bench/web/first-paint.mjs PAGE.html TWIN.html [ROUNDS]
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './chromium.mjs';

const [page, twin, roundsText = '21'] = process.argv.slice(2);
if (!page || !twin) {
    console.error('usage: node bench/web/first-paint.mjs PAGE.html TWIN.html [ROUNDS]');
    process.exit(2);
}
const rounds = Number(roundsText);

const TARGET = 1.25;
const subjects = [
    { name: 'program', url: pathToFileURL(path.resolve(page)).href, size: fs.statSync(page).size, runs: [] },
    { name: 'twin', url: pathToFileURL(path.resolve(twin)).href, size: fs.statSync(twin).size, runs: [] },
];

// A process's own memory: its private pages, resident (the shared library pages of the browser
// left out, which every process maps).
const privateMemory = (pid) => {
    try {
        const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
        const kb = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm'))?.[1] ?? 0);
        return (kb('Private_Clean') + kb('Private_Dirty')) * 1024;
    } catch {
        return 0;
    }
};

async function renderers(browser) {
    const session = await browser.target().createCDPSession();
    const { processInfo } = await session.send('SystemInfo.getProcessInfo');
    await session.detach();
    return processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
}

// Runs in the page: the first contentful paint, and the latest largest-contentful-paint entry
// whose element lies in the window captioned "Grübelcheck", once every font is loaded.
function paints() {
    return new Promise((resolve) => {
        const found = {};
        let fonts = false;
        document.fonts.ready.then(() => requestAnimationFrame(() => setTimeout(() => { fonts = true; done(); })));
        const done = () => fonts && found.fcp !== undefined && found.window !== undefined && resolve(found);
        new PerformanceObserver((list) => {
            const entry = list.getEntriesByName('first-contentful-paint')[0];
            if (entry) found.fcp = entry.startTime;
            done();
        }).observe({ type: 'paint', buffered: true });
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.element?.closest('[role="dialog"][aria-label="Grübelcheck"]')) {
                    found.window = entry.startTime;
                }
            }
            done();
        }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
}

async function load(browser, subject) {
    const before = new Set(await renderers(browser));
    const context = await browser.createBrowserContext();
    try {
        const tab = await context.newPage();
        await tab.setViewport({ width: 1024, height: 768 });
        const session = await tab.createCDPSession();
        await tab.goto(subject.url, { waitUntil: 'load' });
        const found = await Promise.race([
            tab.evaluate(paints),
            new Promise((_, reject) => setTimeout(() => reject(new Error(`${subject.name}: no paint of the start window`)), 30000)),
        ]);
        // The JS heap, and the array buffers beside it (the program's WebAssembly memory is one).
        const heap = await session.send('Runtime.getHeapUsage');
        // The tab's renderer: the larger of the two started for this load (the other holds the
        // empty tab the load began in).
        const started = (await renderers(browser)).filter((pid) => !before.has(pid));
        const memory = Math.max(0, ...started.map(privateMemory));
        return { fcp: found.fcp, window: found.window, memory, heap: heap.usedSize + (heap.backingStorageSize ?? 0) };
    } finally {
        await context.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length / 2;
    return sorted.length % 2 ? sorted[Math.floor(mid)] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const quartiles = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.round(q * (sorted.length - 1)))];
    return [at(0.25), at(0.75)];
};

const browser = await launchChromium();
try {
    // One round of each first, not counted: the browser's own start-up.
    for (const subject of subjects) await load(browser, subject);
    for (let round = 0; round < rounds; round++) {
        const order = Math.random() < 0.5 ? subjects : [...subjects].reverse();
        for (const subject of order) subject.runs.push(await load(browser, subject));
    }
} finally {
    await browser.close();
}

const [program, yardstick] = subjects;
const row = (what, key, unit, scale = 1, digits = 1) => {
    const ratios = program.runs.map((r, i) => r[key] / yardstick.runs[i][key]);
    const [q1, q3] = quartiles(ratios);
    console.log(`| ${what} | ${(median(program.runs.map((r) => r[key])) / scale).toFixed(digits)} ${unit} | ` +
        `${(median(yardstick.runs.map((r) => r[key])) / scale).toFixed(digits)} ${unit} | ` +
        `${median(ratios).toFixed(2)} (${q1.toFixed(2)}-${q3.toFixed(2)}) |`);
    return median(ratios);
};
console.log(`${rounds} rounds, interleaved, in ${(await import('node:child_process')).execFileSync('/usr/bin/chromium', ['--version']).toString().trim()}\n`);
console.log('| at the start window | program | twin | program / twin (quartiles) |');
console.log('| --- | --- | --- | --- |');
const firstPaint = row("navigation to the start window's first paint", 'fcp', 'ms');
row('navigation to the start window complete', 'window', 'ms');
row("the tab's renderer, private memory", 'memory', 'MB', 1024 * 1024);
row('JS heap used and array buffers', 'heap', 'MB', 1024 * 1024, 2);
console.log(`| file size | ${(program.size / 1024).toFixed(0)} KB | ${(twin ? yardstick.size / 1024 : 0).toFixed(0)} KB | ${(program.size / yardstick.size).toFixed(2)} |`);
console.log(`\nFirst paint ${firstPaint.toFixed(2)} x the twin's, target ${TARGET}: ${firstPaint <= TARGET ? 'met' : 'MISSED'}`);
console.log(`The file: ${program.size} bytes, target 1 MB (1048576 bytes): ${program.size <= 1048576 ? 'met' : 'MISSED'}`);

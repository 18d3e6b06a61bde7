// Where the web edition's start spends its time, in headless Chromium: the page is loaded ROUNDS
// times, each in a fresh browser context, with hooks set before any of its script runs, and the
// medians (with quartiles) of these moments after navigation are printed:
//   - the HTML read, the page's first script begun, the document parsed up to its end,
//   - the WebAssembly asked for, compiled and instantiated,
//   - the fonts' load asked for and done,
//   - main() begun, the first window in the document, something in it shown, the program's
//     first wait (its loop's), the first contentful paint.
//   node bench/web/phases.mjs PAGE.html [ROUNDS]
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './chromium.mjs';

const [page, roundsText = '15'] = process.argv.slice(2);
if (!page) {
    console.error('usage: node bench/web/phases.mjs PAGE.html [ROUNDS]');
    process.exit(2);
}

// Runs in the page before its own script: marks the moments the start passes.
function hooks() {
    const marks = {};
    window.__marks = marks;
    const mark = (name) => { if (!(name in marks)) marks[name] = performance.now(); };
    // The page's scripts begin by asking whether a Module is there already, or by making it.
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get() { mark('first script begun'); return module; },
        set(value) {
            mark('first script begun');
            module = value;
            const ready = value.onRuntimeInitialized;
            value.onRuntimeInitialized = function () { mark('main() begun'); if (ready) ready.apply(this, arguments); };
        },
    });
    const wrap = (owner, name, begun, done) => {
        const original = owner[name];
        if (!original) return;
        owner[name] = function () {
            if (begun) mark(begun);
            const result = original.apply(this, arguments);
            if (done && result && result.then) result.then(() => mark(done), () => {});
            return result;
        };
    };
    wrap(WebAssembly, 'compile', 'wasm compile asked', 'wasm compiled');
    wrap(WebAssembly, 'compileStreaming', 'wasm compile asked', 'wasm compiled');
    wrap(WebAssembly, 'instantiate', 'wasm instantiate asked', 'wasm instantiated');
    wrap(WebAssembly, 'instantiateStreaming', 'wasm instantiate asked', 'wasm instantiated');
    const construct = (name, begun, done) => {
        const original = WebAssembly[name];
        WebAssembly[name] = new Proxy(original, {
            construct(target, args) {
                mark(begun);
                const made = Reflect.construct(target, args);
                mark(done);
                return made;
            },
        });
    };
    construct('Module', 'wasm compile asked (at once)', 'wasm compiled (at once)');
    construct('Instance', 'wasm instantiate asked (at once)', 'wasm instantiated (at once)');
    wrap(window, 'fetch', 'fetch asked', 'fetch answered');
    wrap(window, 'atob', 'atob asked');
    if (window.FontFaceSet) wrap(FontFaceSet.prototype, 'load', 'fonts asked', 'fonts loaded');
    // The program works in one stretch until its loop first waits: its calls into the document
    // are watched as they come, the document's changes when that stretch has ended.
    const appendChild = Node.prototype.appendChild;
    Node.prototype.appendChild = function (child) {
        if (child.getAttribute?.('role') === 'dialog') mark('first window in the document');
        return appendChild.call(this, child);
    };
    const setProperty = CSSStyleDeclaration.prototype.setProperty;
    CSSStyleDeclaration.prototype.setProperty = function (name, value) {
        if (name === 'display' && value !== 'none' && marks['first window in the document'] !== undefined) {
            mark('first window shown');
        }
        return setProperty.apply(this, arguments);
    };
    new MutationObserver(() => { if ('main() begun' in marks) mark('the program first waits'); }).observe(document, { childList: true, subtree: true });
}

function collect() {
    return new Promise((resolve) => {
        const finish = () => {
            const nav = performance.getEntriesByType('navigation')[0];
            const marks = { ...window.__marks, 'HTML read': nav.responseEnd, 'script done (DOM interactive)': nav.domInteractive };
            const fcp = performance.getEntriesByName('first-contentful-paint')[0];
            if (fcp) marks['first contentful paint'] = fcp.startTime;
            resolve(marks);
        };
        new PerformanceObserver((list, observer) => {
            if (list.getEntriesByName('first-contentful-paint').length) {
                observer.disconnect();
                setTimeout(finish, 100);
            }
        }).observe({ type: 'paint', buffered: true });
    });
}

const browser = await launchChromium();
const url = pathToFileURL(path.resolve(page)).href;
const runs = [];
try {
    for (let round = 0; round <= Number(roundsText); round++) {
        const context = await browser.createBrowserContext();
        try {
            const tab = await context.newPage();
            await tab.setViewport({ width: 1024, height: 768 });
            await tab.evaluateOnNewDocument(hooks);
            await tab.goto(url, { waitUntil: 'load' });
            const marks = await tab.evaluate(collect);
            if (round > 0) runs.push(marks); // the first round warms the browser up
        } finally {
            await context.close();
        }
    }
} finally {
    await browser.close();
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const at = (values, q) => values[Math.min(values.length - 1, Math.round(q * (values.length - 1)))];
const names = [...new Set(runs.flatMap((r) => Object.keys(r)))];
const rows = names.map((name) => {
    const values = sorted(runs.map((r) => r[name]).filter((v) => v !== undefined));
    return { name, median: at(values, 0.5), q1: at(values, 0.25), q3: at(values, 0.75), n: values.length };
}).sort((a, b) => a.median - b.median);
console.log(`${runs.length} loads of ${page}\n`);
console.log('| moment after navigation | median | quartiles |');
console.log('| --- | --- | --- |');
for (const row of rows) {
    console.log(`| ${row.name}${row.n < runs.length ? ` (${row.n} of ${runs.length})` : ''} | ${row.median.toFixed(0)} ms | ${row.q1.toFixed(0)}-${row.q3.toFixed(0)} ms |`);
}

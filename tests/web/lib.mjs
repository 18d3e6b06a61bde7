// Shared by the browser journeys: the browser started headless, the page opened from file://,
// what the page shows read as a person reads it (windows by their caption, buttons by their text,
// the end by its words), and input given as a person gives it: the pointer, touch and keys of
// the browser's own input, at the places where the page shows things.
//
//   node JOURNEY.mjs --browser chromium|firefox --page build-web/gruebelcheck.html
//
// A journey fails by throwing; the failure is printed with what the page showed last.

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const TITLE = 'Grübelcheck';
export const ABOUT = 'Über Grübelcheck...';
export const REFUSAL = 'Diese Taste tut leider nicht!';
export const QUESTION =
    'Herzlichen Glückwunsch! Sie haben den Grübelcheck bestanden! Wollen Sie ihn jetzt beenden?';
export const NEIN_FIRST = 'Das dachte ich mir!';
export const NEIN_SECOND = 'Sie haben den Grübelcheck nicht bestanden!';
export const NEIN_LAST = 'Es hat keinen Zweck. Geben Sie es auf! Sie sind einfach zu dumm!';
export const ENDED = 'Grübelcheck ist beendet.';

// How long a wait for something the page is to show may take: long enough for a busy machine,
// short against the journey's own time limit. The countdown takes ten seconds of its own.
export const WAIT_MS = 15000;
export const COUNTDOWN_MS = 10000 + WAIT_MS;

const BROWSERS = {
    chromium: { browser: 'chrome', executable: '/usr/bin/chromium' },
    firefox: { browser: 'firefox', executable: '/usr/bin/firefox-esr' },
};

export function options(argv = process.argv.slice(2)) {
    const given = {};
    for (let i = 0; i < argv.length; i += 2) {
        if (!argv[i].startsWith('--') || argv[i + 1] === undefined) usage();
        given[argv[i].slice(2)] = argv[i + 1];
    }
    if (!BROWSERS[given.browser] || !given.page) usage();
    const file = path.resolve(given.page);
    if (!fs.existsSync(file)) throw new Error(`no page at ${file}: build it first (cmake --build --preset web)`);
    return { browserName: given.browser, ...BROWSERS[given.browser], file, url: pathToFileURL(file).href };
}

function usage() {
    console.error('usage: node JOURNEY.mjs --browser chromium|firefox --page PATH');
    process.exit(2);
}

// Runs a journey: one browser for all of its pages, closed however the journey ends.
export async function journey(name, body) {
    const opts = options();
    if (!fs.existsSync(opts.executable)) {
        console.error(`${name}: no ${opts.executable} (scripts/setup --with-web installs it)`);
        process.exit(1);
    }
    let browser;
    const pages = [];
    try {
        browser = await puppeteer.launch({
            browser: opts.browser,
            executablePath: opts.executable,
            headless: true,
            // Chromium's sandbox refuses to run as root; /dev/shm is small in containers.
            args: opts.browser === 'chrome'
                ? ['--disable-dev-shm-usage', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])]
                : [],
        });
        const context = { ...opts, browserHandle: browser, pages };
        await body(context);
        for (const program of pages) program.assertNoRequests();
        console.log(`${name} in ${opts.browserName}: passed`);
    } catch (error) {
        console.error(`${name} in ${opts.browserName}: FAILED`);
        console.error(error?.stack ?? error);
        for (const program of pages) {
            const shown = await program.snapshot().catch((e) => `(page not readable: ${e.message})`);
            console.error(`${program.label} showed:\n${JSON.stringify(shown, null, 1)}`);
        }
        process.exitCode = 1;
    } finally {
        await browser?.close().catch(() => {});
    }
}

// Opens the page in a new tab of the journey's browser, at a viewport of the given CSS size and
// device pixel ratio, optionally as a touch device. Every request the page makes other than for
// the file itself is refused and fails the journey: the page is one self-contained file.
// `watch`, a function, runs in the page before the page's own script, to watch what it shows.
export async function open(context, { width = 1024, height = 768, dpr = 1, touch = false, label, url = context.url, watch } = {}) {
    const page = await context.browserHandle.newPage();
    const program = new Program(page, context, label ?? `page ${context.pages.length + 1}`);
    context.pages.push(program);
    await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch });
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        const url = request.url();
        program.seen.push(url);
        if (url === context.url || url.startsWith('data:') || url.startsWith('blob:')) {
            request.continue().catch(() => {});
        } else {
            program.requests.push(url);
            request.abort().catch(() => {});
        }
    });
    page.on('pageerror', (error) => program.errors.push(String(error?.message ?? error)));
    if (watch) await page.evaluateOnNewDocument(watch);
    await page.goto(url, { waitUntil: 'load' });
    return program;
}

// What the page shows, read from its elements the way a person (or a screen reader) reads
// them: every visible window with its caption, whether it is modal, its buttons, labels and
// menu items with their text and place in CSS pixels; the end notice; the exit code. Runs in the
// page; it reads and calls nothing of the program's own.
function readPage() {
    const visible = (el) => {
        if (!el || !el.getClientRects().length) return false;
        const style = getComputedStyle(el);
        return style.visibility !== 'hidden' && style.display !== 'none';
    };
    const box = (el) => {
        const r = el.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
    };
    const text = (el) => (el.textContent ?? '').replace(/\s+/g, ' ').trim();
    const windows = [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].filter(visible).map((el) => ({
        caption: el.getAttribute('aria-label'),
        modal: el.getAttribute('aria-modal') === 'true',
        // A message box is an alert, described by the text it shows.
        box: el.getAttribute('role') === 'alertdialog',
        description: (() => {
            const id = el.getAttribute('aria-describedby');
            const described = id && document.getElementById(id);
            return described && el.contains(described) ? text(described) : null;
        })(),
        rect: box(el),
        title: (() => {
            const c = el.querySelector(':scope > .caption');
            return c && visible(c) ? { text: text(c), rect: box(c) } : null;
        })(),
        client: (() => {
            const c = el.querySelector(':scope > .client');
            return c ? box(c) : null;
        })(),
        // A box's text as its label shows it, its lines read one after the other.
        text: el.getAttribute('role') === 'alertdialog'
            ? [...el.querySelectorAll('.label')].filter(visible).map(text).join(' ') : null,
        buttons: [...el.querySelectorAll('button')].filter(visible).map((b) => ({
            text: text(b),
            accelerator: b.querySelector('u') ? text(b.querySelector('u')) : null,
            disabled: b.disabled,
            focused: document.activeElement === b,
            pressed: b.classList.contains('pressed'),
            rect: box(b),
        })),
        // A label's lines as it holds them, the tops of the lines the page draws, and whether it
        // shows all of its text: a label cut off at its bounds hides some.
        labels: [...el.querySelectorAll('.label')].filter(visible).map((l) => ({
            text: text(l),
            rect: box(l),
            lines: l.textContent.split('\n').length,
            drawn: (() => {
                const range = document.createRange();
                range.selectNodeContents(l);
                const tops = [...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top));
                return [...new Set(tops)].sort((a, b) => a - b);
            })(),
            cut: l.scrollWidth > l.clientWidth || l.scrollHeight > l.clientHeight,
        })),
        menu: [...el.querySelectorAll('[role="menuitem"]')].filter(visible).map((m) => ({ text: text(m), rect: box(m) })),
        hasMenuBar: !!el.querySelector('[role="menubar"]'),
    }));
    const ended = document.getElementById('ended');
    const restart = document.getElementById('restart');
    return {
        exitCode: document.documentElement.dataset.exitCode ?? null,
        viewport: { w: window.innerWidth, h: window.innerHeight },
        dpr: window.devicePixelRatio,
        windows,
        ended: ended && visible(ended)
            ? { text: text(ended), restart: restart && visible(restart) ? { text: text(restart), rect: box(restart) } : null }
            : null,
        stored: (() => {
            try {
                return { local: localStorage.length, session: sessionStorage.length, cookie: document.cookie };
            } catch (error) {
                return { unreadable: String(error) };
            }
        })(),
    };
}

export const center = (rect) => ({ x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 });

export class Program {
    constructor(page, context, label) {
        this.page = page;
        this.context = context;
        this.label = label;
        this.chromium = context.browser === 'chrome';
        this.seen = [];
        this.requests = [];
        this.errors = [];
    }

    snapshot() {
        return this.page.evaluate(readPage);
    }

    assertNoRequests() {
        if (this.requests.length) throw new Error(`${this.label} made requests: ${this.requests.join(', ')}`);
        if (this.errors.length) throw new Error(`${this.label} raised: ${this.errors.join('; ')}`);
    }

    // Waits until `test` returns something truthy for what the page shows, and returns it; fails
    // after `timeout` naming what was awaited. The page is read again every few milliseconds.
    async until(what, test, timeout = WAIT_MS) {
        const end = Date.now() + timeout;
        let unreadable;
        for (;;) {
            // While the page loads anew (started afresh) it cannot be read for a moment.
            const shown = await this.snapshot().catch((error) => {
                unreadable = error;
                return null;
            });
            const found = shown && test(shown);
            if (found) return found;
            if (Date.now() > end) {
                throw new Error(`${this.label}: waited ${timeout} ms for ${what}${shown ? '' : ` (${unreadable.message})`}`);
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
    }

    // The visible windows with this caption; boxes apart from other windows when asked.
    static windowsIn(shown, caption, { box } = {}) {
        return shown.windows.filter((w) => w.caption === caption && (box === undefined || w.box === box));
    }

    // The start window: the window captioned "Grübelcheck" without a menu bar that is no box.
    static start(shown) {
        return shown.windows.find((w) => w.caption === TITLE && !w.box && !w.hasMenuBar);
    }

    // The test window: the window captioned "Grübelcheck" with a menu bar.
    static test(shown) {
        return shown.windows.find((w) => w.caption === TITLE && w.hasMenuBar);
    }

    static boxes(shown) {
        return shown.windows.filter((w) => w.box);
    }

    static button(win, text) {
        return win?.buttons.find((b) => b.text === text);
    }

    untilStart() {
        return this.until('the start window', (s) => Program.start(s));
    }

    untilTest() {
        return this.until('the test window, alone', (s) =>
            s.windows.length === 1 && Program.test(s) && !Program.start(s) ? Program.test(s) : null);
    }

    // Waits for exactly one box, with this text, over the test window, and returns it.
    untilBox(text, timeout = WAIT_MS) {
        return this.until(`one box "${text}"`, (s) => {
            const boxes = Program.boxes(s);
            return boxes.length === 1 && boxes[0].text === text && boxes[0].modal && boxes[0].caption === TITLE
                ? boxes[0] : null;
        }, timeout);
    }

    untilNoBox() {
        return this.until('no box and no other window over the test window', (s) =>
            s.windows.length === 1 && Program.test(s) && !s.ended ? Program.test(s) : null);
    }

    // The end as the page shows it: no window left, the notice and the offer to start again, and
    // the exit code.
    async untilEnded(exitCode = '0', timeout = WAIT_MS) {
        const shown = await this.until('the end notice', (s) => (s.ended ? s : null), timeout);
        if (shown.windows.length) throw new Error(`${this.label}: windows left after the end: ${shown.windows.map((w) => w.caption)}`);
        if (!shown.ended.text.startsWith(ENDED)) {
            throw new Error(`${this.label}: the end notice reads "${shown.ended.text}"`);
        }
        if (shown.ended.restart?.text !== 'Neu starten') throw new Error(`${this.label}: no "Neu starten" after the end`);
        if (shown.exitCode !== exitCode) throw new Error(`${this.label}: exit code "${shown.exitCode}", not "${exitCode}"`);
        return shown;
    }

    // --- the pointer -------------------------------------------------------------------------

    async moveTo(point, steps = 1) {
        await this.page.mouse.move(point.x, point.y, { steps });
    }

    async click(point) {
        await this.page.mouse.click(point.x, point.y);
    }

    async clickButton(win, text) {
        const button = Program.button(win, text);
        if (!button) throw new Error(`${this.label}: no button "${text}" in "${win?.caption}": ${win?.buttons.map((b) => b.text)}`);
        await this.click(center(button.rect));
    }

    async tap(point) {
        await this.page.touchscreen.tap(point.x, point.y);
    }

    // --- assistive technology ----------------------------------------------------------------

    // Presses a button or menu command of a visible window with no pointer, as a screen reader's
    // press or a script's click() does: a click event and nothing before it. `kind` says which
    // window, as the helpers below tell them apart: 'start', 'test' or 'box'; `text` the
    // command's text, or 'close' for the close box in a box's title bar.
    async activate(kind, text) {
        const found = await this.page.evaluate((kind, text) => {
            const visible = (el) => el.getClientRects().length && getComputedStyle(el).display !== 'none';
            const menuBar = (w) => !!w.querySelector('[role="menubar"]');
            const alert = (w) => w.getAttribute('role') === 'alertdialog';
            const win = [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].filter(visible).find((w) =>
                kind === 'box' ? alert(w) : kind === 'test' ? menuBar(w) : !alert(w) && !menuBar(w));
            const target = !win ? null : text === 'close' ? win.querySelector('.close-box')
                : [...win.querySelectorAll('button, [role="menuitem"]')]
                    .find((el) => el.textContent.replace(/\s+/g, ' ').trim() === text);
            target?.click();
            return !!target;
        }, kind, text);
        if (!found) throw new Error(`${this.label}: no "${text}" to activate in the ${kind} window`);
    }

    // --- keys ----------------------------------------------------------------------------------
    // A key as the browser reports it to the page: `key` (the character it types, or the key's
    // name), `code` (its place on the keyboard), held modifiers. Chromium takes the key event
    // itself, which can carry any key of any layout; Firefox's driver types a key by the value
    // it gives (a character, or a named key) and the modifiers it holds.

    async key(key, { code, modifiers = [], keyCode } = {}) {
        if (this.chromium) return this.#cdpKey(key, { code, modifiers, keyCode });
        const keyboard = this.page.keyboard;
        for (const m of modifiers) await keyboard.down(m);
        // The driver's "Enter" is the keypad's; the main key is its "Return".
        await keyboard.press(key === 'Enter' ? '\uE006' : key);
        for (const m of [...modifiers].reverse()) await keyboard.up(m);
    }

    async keys(...list) {
        for (const key of list) await this.key(key);
    }

    // A key held down, and let go, with no modifier: its key event and nothing else, each.
    async keyDown(key) {
        if (this.chromium) return this.#cdpKeyEvent('down', key);
        await this.page.keyboard.down(key);
    }

    async keyUp(key) {
        if (this.chromium) return this.#cdpKeyEvent('up', key);
        await this.page.keyboard.up(key);
    }

    async #cdpKeyEvent(way, key) {
        const session = await this.#cdp();
        const named = NAMED[key];
        const character = named ? named.text : key;
        const description = {
            key,
            code: named?.code ?? codeOf(key),
            windowsVirtualKeyCode: named?.keyCode ?? key.toUpperCase().charCodeAt(0),
        };
        if (way === 'up') return session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...description });
        await session.send('Input.dispatchKeyEvent', {
            type: character ? 'keyDown' : 'rawKeyDown', ...description,
            ...(character ? { text: character, unmodifiedText: character } : {}),
        });
    }

    async #cdp() {
        this.session ??= await this.page.createCDPSession();
        return this.session;
    }

    async #cdpKey(key, { code, modifiers, keyCode }) {
        const session = await this.#cdp();
        const bits = { Alt: 1, Control: 2, Meta: 4, Shift: 8 };
        const named = NAMED[key];
        const character = named ? named.text : key;
        let held = 0;
        for (const m of modifiers) {
            await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: m, code: NAMED[m].code,
                windowsVirtualKeyCode: NAMED[m].keyCode, modifiers: (held |= bits[m] ?? 0) });
        }
        // A character typed with Ctrl or Alt held (no AltGr) types none, as browsers report it.
        const types = character && !(held & 3 && /^[a-z]$/i.test(character));
        const description = {
            key,
            code: code ?? named?.code ?? codeOf(key),
            windowsVirtualKeyCode: keyCode ?? named?.keyCode ?? key.toUpperCase().charCodeAt(0),
            modifiers: held,
        };
        await session.send('Input.dispatchKeyEvent', {
            type: types ? 'keyDown' : 'rawKeyDown', ...description,
            ...(types ? { text: character, unmodifiedText: character } : {}),
        });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...description });
        for (const m of [...modifiers].reverse()) {
            held &= ~(bits[m] ?? 0);
            await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: m, code: NAMED[m].code,
                windowsVirtualKeyCode: NAMED[m].keyCode, modifiers: held });
        }
    }

    // --- the way through the countdown ---------------------------------------------------------

    // Waits out the countdown as a person does, until "OK" can be pressed, and presses it: by a
    // click, by Enter (it has the focus then) or by its accelerator 'o'. Returns the test window.
    async passCountdown(way = 'click') {
        await this.untilStart();
        const start = await this.until('"OK" enabled in the start window', (s) => {
            const w = Program.start(s);
            const ok = Program.button(w, 'OK');
            return ok && !ok.disabled ? w : null;
        }, COUNTDOWN_MS);
        if (way === 'click') await this.clickButton(start, 'OK');
        else if (way === 'enter') await this.key('Enter');
        else await this.key('o');
        return this.untilTest();
    }

    // --- pictures ------------------------------------------------------------------------------

    // A picture of a part of the page in device pixels: { width, height, rgba }.
    async picture(rect) {
        const png = await this.page.screenshot({ clip: { x: rect.x, y: rect.y, width: rect.w, height: rect.h } });
        return decodePng(Buffer.from(png));
    }
}

const NAMED = {
    Enter: { code: 'Enter', keyCode: 13, text: '\r' },
    Escape: { code: 'Escape', keyCode: 27, text: '' },
    ' ': { code: 'Space', keyCode: 32, text: ' ' },
    Tab: { code: 'Tab', keyCode: 9, text: '' },
    Shift: { code: 'ShiftLeft', keyCode: 16 },
    Control: { code: 'ControlLeft', keyCode: 17 },
    Alt: { code: 'AltLeft', keyCode: 18 },
    Meta: { code: 'MetaLeft', keyCode: 91 },
    F5: { code: 'F5', keyCode: 116, text: '' },
    F11: { code: 'F11', keyCode: 122, text: '' },
    F12: { code: 'F12', keyCode: 123, text: '' },
    AltGraph: { code: 'AltRight', keyCode: 225, text: '' },
    Dead: { code: 'Backquote', keyCode: 220, text: '' },
};

function codeOf(key) {
    if (/^[a-z]$/i.test(key)) return `Key${key.toUpperCase()}`;
    if (/^[0-9]$/.test(key)) return `Digit${key}`;
    return '';
}

// A PNG as a browser's screenshot makes it: 8 bits per channel, RGB or RGBA, not interlaced.
export function decodePng(png) {
    if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let offset = 8;
    let width, height, colourType;
    const data = [];
    while (offset < png.length) {
        const length = png.readUInt32BE(offset);
        const type = png.toString('latin1', offset + 4, offset + 8);
        const body = png.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            colourType = body[9];
            if (body[8] !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6)) {
                throw new Error(`PNG of depth ${body[8]}, colour type ${colourType}, interlace ${body[12]}`);
            }
        } else if (type === 'IDAT') data.push(body);
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const channels = colourType === 6 ? 4 : 3;
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = pixels.subarray(y * stride, (y + 1) * stride);
        const up = y ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = up[i];
            const c = i >= channels ? up[i - channels] : 0;
            let v = line[i];
            if (filter === 1) v += a;
            else if (filter === 2) v += b;
            else if (filter === 3) v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[i] = v & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0, j = 0; i < pixels.length; i += channels, j += 4) {
        rgba[j] = pixels[i];
        rgba[j + 1] = pixels[i + 1];
        rgba[j + 2] = pixels[i + 2];
        rgba[j + 3] = channels === 4 ? pixels[i + 3] : 255;
    }
    return { width, height, rgba };
}

export function expect(condition, message) {
    if (!condition) throw new Error(message);
}

export function same(actual, expected, what) {
    const a = JSON.stringify(actual), e = JSON.stringify(expected);
    if (a !== e) throw new Error(`${what}: ${a}, not ${e}`);
}

// The key filter of the test window, typed as a German keyboard types: each key that types a
// character draws one box "Diese Taste tut leider nicht!", answered by Enter; Space draws none.
// That no second box follows shows Alt+I: the about window opens next, not another box.
// AltGr reaches a page in two ways: as the key AltGraph and then the character (browsers on
// Linux), or as Ctrl and Alt held with the character (browsers on Windows). Firefox's driver
// types no AltGraph and no dead key, so those rows are Chromium's.
// Ctrl with a letter types the letter's control character, whatever the browser reports as the
// key: Ctrl+M is refused, not the 'm' that gives Ja the focus. Ctrl and Alt with a letter where
// AltGr types nothing type nothing: neither the 'm' nor NEIN's 'n', and no box. Ja never has
// the focus here.
// The browser's own keys (zoom, reload, address bar, search, printing, with Ctrl or the system
// key, and F5, F11, F12) are the browser's: the page leaves them uncancelled and the program sees
// none, so no box follows; here the journey itself cancels them once it has seen them, so that the
// browser does not act on them.
import { journey, open, Program, REFUSAL, ABOUT, same, expect } from './lib.mjs';

const rows = [
    { name: 'Space', type: (p) => p.key(' '), boxes: 0 },
    { name: "'ä'", type: (p) => p.key('ä', { code: 'Quote', keyCode: 222 }), boxes: 1 },
    { name: "'@' by AltGraph", only: 'chromium', boxes: 1,
        type: async (p) => { await p.key('AltGraph'); await p.key('@', { code: 'KeyQ', keyCode: 81 }); } },
    { name: "'@' by Ctrl+Alt", type: (p) => p.key('@', { code: 'KeyQ', keyCode: 81, modifiers: ['Control', 'Alt'] }), boxes: 1 },
    { name: "dead '^' then 'e'", only: 'chromium', boxes: 1,
        type: async (p) => { await p.key('Dead', { code: 'Backquote' }); await p.key('ê', { code: 'KeyE', keyCode: 69 }); } },
    { name: "'M'", type: (p) => p.key('M', { modifiers: ['Shift'] }), boxes: 1 },
    { name: 'Ctrl+M', type: (p) => p.key('m', { modifiers: ['Control'] }), boxes: 1 },
    { name: 'Ctrl+Alt+M', type: (p) => p.key('m', { modifiers: ['Control', 'Alt'] }), boxes: 0 },
    { name: 'Ctrl+Alt+N', type: (p) => p.key('n', { modifiers: ['Control', 'Alt'] }), boxes: 0 },
    { name: 'Enter with no button focused', type: (p) => p.key('Enter'), boxes: 1 },
    ...[
        ['=', 'Control', 'Equal', 187], ['-', 'Control', 'Minus', 189], ['0', 'Control', 'Digit0', 48],
        ['r', 'Control'], ['l', 'Control'], ['f', 'Control'], ['p', 'Control'], ['=', 'Meta', 'Equal', 187], ['r', 'Meta'],
        ['F5'], ['F11'], ['F12'],
    ].map(([key, modifier, code, keyCode]) => ({
        name: `${modifier ? `${modifier}+` : ''}${key}`, boxes: 0, browsers: key,
        type: (p) => p.key(key, { code, keyCode, modifiers: modifier ? [modifier] : [] }),
    })),
];

// Keys with Ctrl or the system key, and function keys, as they reach the end of their way through
// the page: whether the page cancelled them. Any that the page takes stops before.
function watchBrowserKeys() {
    window.browserKeys = [];
    addEventListener('keydown', (event) => {
        if (['Control', 'Meta', 'Shift', 'Alt'].includes(event.key)) return;
        if (!event.ctrlKey && !event.metaKey && !/^F[0-9]+$/.test(event.key)) return;
        window.browserKeys.push({ key: event.key, cancelled: event.defaultPrevented });
        event.preventDefault();
    });
}

await journey('key filter', async (context) => {
    const program = await open(context);
    await program.page.evaluate(watchBrowserKeys);
    await program.passCountdown('o');
    for (const row of rows.filter((r) => !r.only || r.only === context.browserName)) {
        await row.type(program);
        if (row.browsers) {
            const seen = await program.page.evaluate(() => window.browserKeys.splice(0));
            same(seen, [{ key: row.browsers, cancelled: false }], `${row.name}: the key at the end of its way through the page`);
        }
        if (row.boxes) {
            await program.untilBox(REFUSAL).catch((error) => {
                throw new Error(`${row.name}: ${error.message}`);
            });
            await program.key('Enter');
            await program.untilNoBox();
        }
        await program.key('i', { modifiers: ['Alt'] });
        const about = await program.until(`the about window after ${row.name}`, (s) => {
            const windows = s.windows.filter((w) => w !== Program.test(s));
            if (windows.length && windows[0].caption !== ABOUT) throw new Error(`${row.name}: "${windows[0].text ?? windows[0].caption}" instead of the about window`);
            return windows.length === 1 ? windows[0] : null;
        });
        same(about.caption, ABOUT, `${row.name}: the window after Alt+I`);
        // Beside the labels, in the right part of the about window's client area.
        await program.click({ x: about.client.x + about.client.w - 10, y: about.client.y + 40 });
        const test = await program.untilNoBox();
        expect(!Program.button(test, 'Ja').focused, `${row.name}: Ja has the focus`);
    }
    expect(!(await program.snapshot()).ended, 'the program ended');
});

// The start window, centred in the viewport with its caption, counts down from "10 Sekunden"
// to "1 Sekunde" on a button that cannot be pressed meanwhile. "Beenden" ends the program at any
// time: its accelerator 'b' at "1 Sekunde", a click, Alt+B, and Enter, as it has the focus until
// the countdown ends. The page then shows the end and the exit code 0, and "Neu starten" begins
// afresh.
import { journey, open, Program, TITLE, expect, same, center, COUNTDOWN_MS } from './lib.mjs';

const countdownButton = (start) => start?.buttons.find((b) => b.text !== 'Beenden');

// Runs in the page from its start: notes each caption the countdown's button shows, in order,
// however busy the machine that reads the page is.
function watchCaptions() {
    const seen = (window.captionsSeen = []);
    new MutationObserver(() => {
        for (const button of document.querySelectorAll('button')) {
            const text = button.textContent.trim();
            if (/^\d+ Sekunden?$/.test(text) && text !== seen.at(-1)) seen.push(text);
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

const ways = [
    { name: "'b' at \"1 Sekunde\"", atOne: true, end: (p) => p.key('b') },
    { name: 'a click on "Beenden"', end: (p, start) => p.clickButton(start, 'Beenden') },
    { name: 'Alt+B', end: (p) => p.key('b', { modifiers: ['Alt'] }) },
    { name: 'Enter', end: (p) => p.key('Enter') },
];

await journey('countdown', async (context) => {
    for (const way of ways) {
        const program = await open(context, { label: way.name, watch: way.atOne ? watchCaptions : undefined });
        let shown = await program.until('the start window', (s) => (Program.start(s) ? s : null));
        let start = Program.start(shown);
        same(start.title?.text, TITLE, `${way.name}: the start window's caption`);
        same([start.client?.w, start.client?.h], [403, 229], `${way.name}: the start window's client area`);
        const middle = center(start.rect);
        expect(Math.abs(middle.x - shown.viewport.w / 2) <= 1 && Math.abs(middle.y - shown.viewport.h / 2) <= 1,
            `${way.name}: the start window at ${JSON.stringify(start.rect)} is not centred in ${JSON.stringify(shown.viewport)}`);
        same(countdownButton(start)?.text, '10 Sekunden', `${way.name}: the first caption`);
        expect(countdownButton(start).disabled, `${way.name}: the countdown's button can be pressed`);
        expect(Program.button(start, 'Beenden')?.focused, `${way.name}: "Beenden" has not the focus`);
        same(shown.exitCode, null, `${way.name}: the exit code while running`);

        if (way.atOne) {
            // Pressing the countdown's button does nothing while it counts.
            await program.click(center(countdownButton(start).rect));
            start = await program.until('"1 Sekunde"', (s) => {
                const w = Program.start(s);
                return countdownButton(w)?.text === '1 Sekunde' ? w : null;
            }, COUNTDOWN_MS);
            const expected = [...Array(9).keys()].map((i) => `${10 - i} Sekunden`).concat('1 Sekunde');
            same(await program.page.evaluate(() => window.captionsSeen), expected, 'the countdown');
            expect(countdownButton(start).disabled, '"1 Sekunde" can be pressed');
        }
        await way.end(program, start);
        shown = await program.untilEnded('0');

        // Start again: a new countdown, and no exit code yet.
        await program.click(center(shown.ended.restart.rect));
        shown = await program.until('the start window after "Neu starten"', (s) => (Program.start(s) && !s.ended ? s : null));
        same(countdownButton(Program.start(shown))?.text, '10 Sekunden', `${way.name}: the caption after "Neu starten"`);
        same(shown.exitCode, null, `${way.name}: the exit code after "Neu starten"`);
        await program.page.close();
    }
});

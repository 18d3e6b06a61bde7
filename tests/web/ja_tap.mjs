// On touch screens smaller than the designs (a phone upright and on its side, a small tablet):
// every window lies whole inside the page - the start window, turned with the page and centred
// anew, the test window's NEIN, the about window and every box - the designs scaled down as one.
// "OK" is tapped after the countdown, the test window fills the screen, and a tap on Ja is a
// movement and then a press: Ja flees the movement, so the press lands beside it and presses
// nothing. "Info" opens the about window, a tap on it closes it; NEIN tapped three times answers
// with its boxes, each answered by a tap, and the third ends the program.
import { journey, open, Program, ABOUT, NEIN_FIRST, NEIN_SECOND, NEIN_LAST, COUNTDOWN_MS, center, expect, same } from './lib.mjs';

const screens = [
    { name: 'portrait phone', width: 390, height: 844, dpr: 3 },
    { name: 'landscape phone', width: 844, height: 390, dpr: 3 },
    { name: 'small tablet', width: 480, height: 800, dpr: 2 },
];

function expectInside(rect, shown, what) {
    expect(rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= shown.viewport.w && rect.y + rect.h <= shown.viewport.h,
        `${what} at ${JSON.stringify(rect)} leaves the page ${JSON.stringify(shown.viewport)}`);
}

const centred = (rect, shown) =>
    Math.abs(rect.x + rect.w / 2 - shown.viewport.w / 2) <= 1 && Math.abs(rect.y + rect.h / 2 - shown.viewport.h / 2) <= 1;

// Taps the button of the one box with this text, once the box lies whole inside the page.
async function answerBox(program, text, what) {
    const box = await program.untilBox(text);
    expectInside(box.rect, await program.snapshot(), `${what}: the box "${text}"`);
    await program.tap(center(Program.button(box, 'OK').rect));
}

await journey('tap on Ja', async (context) => {
    // The pages open at once, so that their countdowns run side by side; each in turn then.
    const programs = [];
    for (const screen of screens) programs.push(await open(context, { ...screen, touch: true, label: screen.name }));
    for (const [i, screen] of screens.entries()) {
        const program = programs[i];
        const turned = { width: screen.height, height: screen.width, deviceScaleFactor: screen.dpr, hasTouch: true, isMobile: true };
        await program.page.bringToFront();
        let shown = await program.until('the start window', (s) => (Program.start(s) ? s : null));
        expectInside(Program.start(shown).rect, shown, `${screen.name}: the start window`);
        // Turned and back: the start window centred anew each time, and whole.
        for (const viewport of [turned, { ...turned, width: screen.width, height: screen.height }]) {
            await program.page.setViewport(viewport);
            shown = await program.until(`${screen.name}: the start window centred on the page ${viewport.width} x ${viewport.height}`,
                (s) => s.viewport.w === viewport.width && Program.start(s) && centred(Program.start(s).rect, s) ? s : null);
            expectInside(Program.start(shown).rect, shown, `${screen.name} at ${viewport.width} x ${viewport.height}: the start window`);
        }
        const start = await program.until('"OK" enabled', (s) => {
            const w = Program.start(s);
            return Program.button(w, 'OK') && !Program.button(w, 'OK').disabled ? w : null;
        }, COUNTDOWN_MS);
        await program.tap(center(Program.button(start, 'OK').rect));
        const test = await program.untilTest();
        shown = await program.snapshot();
        same([test.rect.x, test.rect.y, test.rect.w, test.rect.h], [0, 0, shown.viewport.w, shown.viewport.h],
            `${screen.name}: the test window against the screen`);
        for (const button of test.buttons) expectInside(button.rect, shown, `${screen.name}: ${button.text}`);

        let ja = Program.button(test, 'Ja');
        for (let tap = 1; tap <= 2; tap++) {
            const before = ja.rect;
            await program.tap(center(before));
            ja = await program.until(`Ja moved by 29, 23 after tap ${tap}`, (s) => {
                const now = Program.button(Program.test(s), 'Ja');
                return now && now.rect.x === before.x + 29 && now.rect.y === before.y + 23 ? now : null;
            });
        }
        expect(!Program.boxes(await program.snapshot()).length, `${screen.name}: a box after the taps on Ja`);

        await program.tap(center(test.menu.find((m) => m.text === 'Info').rect));
        const about = await program.until('the about window', (s) => s.windows.find((w) => w.caption === ABOUT));
        expectInside(about.rect, await program.snapshot(), `${screen.name}: the about window`);
        await program.tap({ x: about.client.x + about.client.w - 4, y: about.client.y + about.client.h / 2 });
        await program.untilNoBox();

        const nein = center(Program.button(test, 'NEIN').rect);
        for (const round of [1, 2]) {
            await program.tap(nein);
            await answerBox(program, NEIN_FIRST, `${screen.name}, round ${round}`);
            await answerBox(program, NEIN_SECOND, `${screen.name}, round ${round}`);
            await program.untilNoBox();
        }
        await program.tap(nein);
        await answerBox(program, NEIN_LAST, `${screen.name}, round 3`);
        await program.untilEnded('0');
        await program.page.close();
    }
});

// On a phone-sized touch screen: "OK" is tapped after the countdown, the test window fills the
// screen, and a tap on Ja is a movement and then a press: Ja flees the movement, so the press
// lands beside it and presses nothing. A tap on NEIN then answers with its first box, which shows
// that the tap on Ja opened no question.
import { journey, open, Program, NEIN_FIRST, NEIN_SECOND, COUNTDOWN_MS, center, expect, same } from './lib.mjs';

const phones = [
    { name: 'portrait phone', width: 390, height: 844, dpr: 3 },
    { name: 'landscape phone', width: 844, height: 390, dpr: 3 },
];

await journey('tap on Ja', async (context) => {
    // Both pages open at once, so that their countdowns run side by side; each in turn then.
    const programs = [];
    for (const phone of phones) programs.push(await open(context, { ...phone, touch: true, label: phone.name }));
    for (const [i, phone] of phones.entries()) {
        const program = programs[i];
        await program.page.bringToFront();
        await program.untilStart();
        const start = await program.until('"OK" enabled', (s) => {
            const w = Program.start(s);
            return Program.button(w, 'OK') && !Program.button(w, 'OK').disabled ? w : null;
        }, COUNTDOWN_MS);
        await program.tap(center(Program.button(start, 'OK').rect));
        const test = await program.untilTest();
        const shown = await program.snapshot();
        same([test.rect.x, test.rect.y, test.rect.w, test.rect.h], [0, 0, shown.viewport.w, shown.viewport.h],
            `${phone.name}: the test window against the screen`);

        let ja = Program.button(test, 'Ja');
        for (let tap = 1; tap <= 2; tap++) {
            const before = ja.rect;
            await program.tap(center(before));
            ja = await program.until(`Ja moved by 29, 23 after tap ${tap}`, (s) => {
                const now = Program.button(Program.test(s), 'Ja');
                return now && now.rect.x === before.x + 29 && now.rect.y === before.y + 23 ? now : null;
            });
        }
        expect(!Program.boxes(await program.snapshot()).length, `${phone.name}: a box after the taps on Ja`);
        // NEIN may reach past a narrow screen: tapped in the middle of the part that is shown.
        const nein = Program.button(Program.test(shown), 'NEIN').rect;
        const right = Math.min(nein.x + nein.w, shown.viewport.w), bottom = Math.min(nein.y + nein.h, shown.viewport.h);
        await program.tap({ x: (nein.x + right) / 2, y: (nein.y + bottom) / 2 });
        const box = await program.untilBox(NEIN_FIRST);
        await program.tap(center(Program.button(box, 'OK').rect));
        const second = await program.untilBox(NEIN_SECOND);
        await program.tap(center(Program.button(second, 'OK').rect));
        await program.untilNoBox();
        await program.page.close();
    }
});

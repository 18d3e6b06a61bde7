// Keys typed in one burst, faster than the boxes they open can appear, each reach the box or the
// window that is there when their turn comes. First 'm' (Ja focused), Enter (Ja's question),
// Escape (No), 'x' and Enter (the refusal, answered); then 'x' and Enter three times, and 'n'
// (NEIN) with Enter for each of its two boxes: had an Enter come before its box, it would have
// pressed the focused Ja. Alt+I after each burst opens the about window, so none is left open;
// and 'n' counted once: two more clicks on NEIN bring the last box.
import { journey, open, Program, ABOUT, NEIN_FIRST, NEIN_SECOND, NEIN_LAST, center } from './lib.mjs';

const bursts = [
    ['m', 'Enter', 'Escape', 'x', 'Enter'],
    ['x', 'Enter', 'x', 'Enter', 'x', 'Enter', 'n', 'Enter', 'Enter'],
];

await journey('type-ahead', async (context) => {
    const program = await open(context);
    const test = await program.passCountdown('enter');
    for (const burst of bursts) {
        // The browser hands each key to the page and goes on; nothing here waits for a box.
        for (const key of burst) await program.key(key);
        // Alt+I comes after the burst: the about window opens only once every key before it has
        // been taken, and only over the test window alone, not over a box left open.
        await program.key('i', { modifiers: ['Alt'] });
        const about = await program.until(`the about window after ${burst.join(' ')}`, (s) => {
            const others = s.windows.filter((w) => w !== Program.test(s));
            return others.length === 1 && others[0].caption === ABOUT ? others[0] : null;
        });
        await program.click({ x: about.client.x + about.client.w - 10, y: about.client.y + 40 });
        await program.untilNoBox();
    }
    const nein = center(Program.button(test, 'NEIN').rect);
    await program.click(nein);
    await program.clickButton(await program.untilBox(NEIN_FIRST), 'OK');
    await program.clickButton(await program.untilBox(NEIN_SECOND), 'OK');
    await program.untilNoBox();
    await program.click(nein);
    await program.clickButton(await program.untilBox(NEIN_LAST), 'OK');
    await program.untilEnded('0');
});

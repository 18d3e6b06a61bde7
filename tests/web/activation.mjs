// Buttons pressed with no pointer, as a screen reader presses them (a click event and nothing
// before it, here a script's click()): "OK" after the countdown opens the test window, "Info"
// the about window, NEIN its boxes. While a box is open, NEIN beneath it takes no such press:
// the box's close box answers it, the second box follows, and the next NEIN counts as the
// second, not the third; the third brings the last box and the end.
import { journey, open, Program, ABOUT, NEIN_FIRST, NEIN_SECOND, NEIN_LAST, COUNTDOWN_MS } from './lib.mjs';

await journey('activation', async (context) => {
    const program = await open(context);
    await program.untilStart();
    await program.until('"OK" enabled in the start window', (s) => {
        const ok = Program.button(Program.start(s), 'OK');
        return ok && !ok.disabled;
    }, COUNTDOWN_MS);
    await program.activate('start', 'OK');
    await program.untilTest();

    await program.activate('test', 'Info');
    const about = await program.until('the about window', (s) =>
        s.windows.find((w) => w.caption === ABOUT && w !== Program.test(s)));
    await program.click({ x: about.client.x + about.client.w - 10, y: about.client.y + 40 });
    await program.untilNoBox();

    await program.activate('test', 'NEIN');
    await program.untilBox(NEIN_FIRST);
    await program.activate('test', 'NEIN');
    await program.activate('box', 'close');
    await program.untilBox(NEIN_SECOND);
    await program.activate('box', 'OK');
    await program.untilNoBox();

    await program.activate('test', 'NEIN');
    await program.untilBox(NEIN_FIRST);
    await program.activate('box', 'OK');
    await program.untilBox(NEIN_SECOND);
    await program.activate('box', 'OK');
    await program.untilNoBox();

    await program.activate('test', 'NEIN');
    await program.untilBox(NEIN_LAST);
    await program.activate('box', 'OK');
    await program.untilEnded('0');
});

// NEIN clicked three times: the first two clicks bring their two boxes one after the other, each
// answered by a click on "OK" (while a box is open, a click on NEIN beneath it does nothing); the
// third brings the last box, and once that is answered the program ends with exit code 0, the
// two usual boxes never waiting for an answer.
import { journey, open, Program, NEIN_FIRST, NEIN_SECOND, NEIN_LAST, center, same } from './lib.mjs';

await journey('NEIN three times', async (context) => {
    const program = await open(context);
    let test = await program.passCountdown('enter');
    const nein = center(Program.button(test, 'NEIN').rect);
    for (const round of [1, 2]) {
        await program.click(nein);
        const first = await program.untilBox(NEIN_FIRST);
        same(first.buttons.map((b) => b.text), ['OK'], `round ${round}: the first box's buttons`);
        // Beneath the box, NEIN takes no click: the next box is still the second of this round.
        await program.click(nein);
        await program.clickButton(first, 'OK');
        const second = await program.untilBox(NEIN_SECOND);
        await program.clickButton(second, 'OK');
        test = await program.untilNoBox();
    }
    await program.click(nein);
    const last = await program.untilBox(NEIN_LAST);
    await program.clickButton(last, 'OK');
    await program.untilEnded('0');
});

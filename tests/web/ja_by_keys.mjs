// 'm' gives Ja the focus without a box, and Enter presses it: the question, with "Ja" and "Nein".
// Answered No (Escape, a click on "Nein", its letter 'n', plain or with Alt held, or Tab to "Nein"
// and Enter), the test goes on with Ja where it was
// and still focused, so Enter or Space asks again; answered Yes (a click on "Ja", or Enter, as
// "Ja" is the default), the program ends with exit code 0.
import { journey, open, Program, QUESTION, same, expect } from './lib.mjs';

const no = [
    { name: 'Escape', give: (p) => p.key('Escape') },
    { name: 'a click on "Nein"', give: (p, box) => p.clickButton(box, 'Nein') },
    { name: "'n'", give: (p) => p.key('n') },
    { name: 'Alt+N', give: (p) => p.key('n', { modifiers: ['Alt'] }) },
    { name: 'Tab and Enter', give: async (p) => { await p.key('Tab'); await p.key('Enter'); } },
];
// Asked by Enter and answered Yes by a click; asked by Space (released) and answered by Enter.
const ways = [
    { ask: 'Enter', yes: { name: 'a click on "Ja"', give: (p, box) => p.clickButton(box, 'Ja') } },
    { ask: ' ', yes: { name: 'Enter', give: (p) => p.key('Enter') } },
];

await journey('Ja by keys', async (context) => {
    // Both pages open at once, so that their countdowns run side by side; each in turn then.
    const programs = [];
    for (const { ask } of ways) programs.push(await open(context, { label: `asked by ${ask === ' ' ? 'Space' : ask}` }));
    for (const [i, { ask, yes }] of ways.entries()) {
        const program = programs[i];
        await program.page.bringToFront();
        const test = await program.passCountdown('click');
        const ja = Program.button(test, 'Ja').rect;
        await program.key('m');
        await program.until('Ja focused', (s) => Program.button(Program.test(s), 'Ja')?.focused);
        for (const answer of [...no, { ...yes, yes: true }]) {
            await program.key(ask);
            const box = await program.untilBox(QUESTION);
            same(box.buttons.map((b) => [b.text, b.accelerator]), [['Ja', 'J'], ['Nein', 'N']], 'the question\'s buttons');
            expect(box.buttons[0].focused, '"Ja" is not the question\'s default');
            await answer.give(program, box);
            if (answer.yes) {
                await program.untilEnded('0');
                break;
            }
            const after = await program.untilNoBox();
            same(Program.button(after, 'Ja').rect, ja, `Ja after the answer ${answer.name}`);
            expect(Program.button(after, 'Ja').focused, `Ja lost the focus after the answer ${answer.name}`);
        }
        await program.page.close();
    }
});

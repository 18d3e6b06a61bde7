// Space on the focused button, as the classic desktop has it: while Space is held the button is
// drawn pushed in and nothing is clicked; its release clicks it, once. "OK" after the countdown
// (focused once it can be pressed), Ja given the focus by 'm' (its question), and the question's
// "Nein" reached by Tab. After the question is answered, Alt+I opens the about window over the
// test window alone: no second question came.
import { journey, open, Program, ABOUT, QUESTION, COUNTDOWN_MS, expect } from './lib.mjs';

const rows = [
    {
        button: '"OK" in the start window',
        find: (s) => Program.button(Program.start(s), 'OK'),
        before: (p) => p.until('"OK" focused', (s) => Program.button(Program.start(s), 'OK')?.focused, COUNTDOWN_MS),
        after: (p) => p.untilTest(),
    },
    {
        button: 'Ja',
        find: (s) => Program.button(Program.test(s), 'Ja'),
        before: async (p) => {
            await p.key('m');
            await p.until('Ja focused', (s) => Program.button(Program.test(s), 'Ja')?.focused);
        },
        after: (p) => p.untilBox(QUESTION),
    },
    {
        button: '"Nein" in the question',
        find: (s) => Program.button(Program.boxes(s)[0], 'Nein'),
        before: async (p) => {
            await p.key('Tab');
            await p.until('"Nein" focused', (s) => Program.button(Program.boxes(s)[0], 'Nein')?.focused);
        },
        after: (p) => p.untilNoBox(),
    },
];

await journey('Space held', async (context) => {
    const program = await open(context);
    await program.untilStart();
    for (const row of rows) {
        await row.before(program);
        const before = await program.snapshot();
        await program.keyDown(' ');
        const held = await program.until(`${row.button} drawn pushed while Space is held`, (s) => (row.find(s)?.pressed ? s : null));
        expect(held.windows.length === before.windows.length && held.windows.every((w, i) => w.caption === before.windows[i].caption),
            `${row.button}: Space going down clicked it`);
        await program.keyUp(' ');
        await row.after(program);
        expect(!row.find(await program.snapshot())?.pressed, `${row.button} still drawn pushed after Space was released`);
    }
    await program.key('i', { modifiers: ['Alt'] });
    await program.until('the about window over the test window alone', (s) => {
        const others = s.windows.filter((w) => w !== Program.test(s));
        if (others.length && others[0].caption !== ABOUT) throw new Error(`"${others[0].text ?? others[0].caption}" instead of the about window`);
        return others.length === 1;
    });
});

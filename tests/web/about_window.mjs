// Alt+I, and a click on "Info" in the menu bar, open the about window over the test window at
// its designed place, 203, 150, 258 x 158 with its frame. A click on one of its labels leaves it
// open; a click beside them closes it, and so does Escape, the page's close key for a dialog that
// has no rule for Escape (no window of the design shows a close button in its frame). While it is
// open the test window takes no input: "Beenden" in the menu bar does nothing. Afterwards the
// test window is as it was: Ja where it stood and still focused, so Enter asks Ja's question.
import { journey, open, Program, ABOUT, QUESTION, center, expect, same } from './lib.mjs';

// Beside the labels: right of the author's line, in the window's own surface.
const clickBeside = (p, about) => {
    const author = about.labels[1].rect;
    return p.click({ x: about.client.x + about.client.w - 10, y: author.y + author.h / 2 });
};

const openings = [
    { name: 'Alt+I', open: (p) => p.key('i', { modifiers: ['Alt'] }), close: clickBeside },
    { name: 'a click on "Info"', open: (p, test) => p.click(center(test.menu.find((m) => m.text === 'Info').rect)), close: clickBeside },
    { name: 'Alt+I, closed by Escape', open: (p) => p.key('i', { modifiers: ['Alt'] }), close: (p) => p.key('Escape') },
];

const aboutOnly = (s) => {
    const others = s.windows.filter((w) => w !== Program.test(s));
    return others.length === 1 && others[0].caption === ABOUT ? others[0] : null;
};

await journey('about window', async (context) => {
    const program = await open(context);
    let test = await program.passCountdown('click');
    const ja = Program.button(test, 'Ja').rect;
    await program.key('m');
    await program.until('Ja focused', (s) => Program.button(Program.test(s), 'Ja')?.focused);
    for (const opening of openings) {
        await opening.open(program, test);
        const about = await program.until(`the about window after ${opening.name}`, aboutOnly);
        same([about.rect.x, about.rect.y, about.rect.w, about.rect.h], [203, 150, 258, 158], `${opening.name}: the about window's place`);
        expect(about.modal, `${opening.name}: the about window is not modal`);
        same(about.title?.text, ABOUT, `${opening.name}: the about window's caption`);
        same(about.labels.map((l) => l.text)[0], 'Grübelcheck 1.0', `${opening.name}: the first label`);
        same(about.labels.at(-1).text, 'Grübelcheck ist freeware!', `${opening.name}: the last label`);

        // A click on each label, then on "Beenden" beneath: the about window stays, the program runs.
        for (const label of about.labels) await program.click(center(label.rect));
        const beenden = test.menu.find((m) => m.text === 'Beenden');
        await program.click(center(beenden.rect));
        await opening.close(program, about);
        test = await program.untilNoBox();
        same(Program.button(test, 'Ja').rect, ja, `${opening.name}: Ja after the about window`);
        expect(Program.button(test, 'Ja').focused, `${opening.name}: Ja lost the focus to the about window`);
    }
    await program.key('Enter');
    await program.untilBox(QUESTION);
});

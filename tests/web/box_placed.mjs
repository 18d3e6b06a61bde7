// The question box ('m' gives Ja the focus, Enter asks) opens centred over the test window, on
// the page, which is its screen; when the page is resized (a wide window to a phone upright) and
// turned (the phone on its side) and back, the box is laid out anew and centred again: it stays
// whole inside the page, its text wrapped to the narrow page and shown entirely, the page drawing
// the lines as the box gives them and as far apart as it laid them out, its buttons below the
// text and inside the box. Answered by Escape, it leaves the test window alone.
import { journey, open, Program, QUESTION, expect, same } from './lib.mjs';

const pages = [
    { name: 'wide', width: 1280, height: 800, wraps: false },
    { name: 'upright', width: 390, height: 844, wraps: true },
    { name: 'on its side', width: 844, height: 390, wraps: false },
    { name: 'wide again', width: 1280, height: 800, wraps: false },
];

// Centred on the page: its middle at the page's middle, to the pixel the halving rounds off.
const centred = (box, vw, vh) =>
    Math.abs(box.rect.x + box.rect.w / 2 - vw / 2) <= 1 && Math.abs(box.rect.y + box.rect.h / 2 - vh / 2) <= 1;

function expectLaidOut(box, page, shown) {
    const { x, y, w, h } = box.rect;
    expect(x >= 0 && y >= 0 && x + w <= shown.viewport.w && y + h <= shown.viewport.h,
        `${page.name}: the box at ${JSON.stringify(box.rect)} leaves the page ${JSON.stringify(shown.viewport)}`);
    same(box.text, QUESTION, `${page.name}: the box's text`);
    const [label] = box.labels;
    expect(!label.cut, `${page.name}: the box's text is cut off`);
    expect((label.lines > 1) === page.wraps, `${page.name}: the text in ${label.lines} lines`);
    // The page draws the lines it is given, no more, each a line spacing below the last, at the
    // spacing the box was laid out with.
    same(label.drawn.length, label.lines, `${page.name}: the lines drawn`);
    const spacing = label.rect.h / label.lines;
    label.drawn.slice(1).forEach((top, i) =>
        same(top - label.drawn[i], spacing, `${page.name}: the distance from line ${i + 1} to the next`));
    for (const button of box.buttons) {
        expect(button.rect.y >= label.rect.y + label.rect.h, `${page.name}: "${button.text}" over the text`);
        expect(button.rect.x >= x && button.rect.x + button.rect.w <= x + w && button.rect.y + button.rect.h <= y + h,
            `${page.name}: "${button.text}" outside the box`);
    }
}

await journey('box placed', async (context) => {
    const [first, ...others] = pages;
    const program = await open(context, { width: first.width, height: first.height });
    const test = await program.passCountdown('click');
    await program.key('m');
    await program.until('Ja focused', (s) => Program.button(Program.test(s), 'Ja')?.focused);
    await program.key('Enter');
    const opened = await program.untilBox(QUESTION);
    const shown = await program.snapshot();
    expect(centred(opened, shown.viewport.w, shown.viewport.h), `the box at ${JSON.stringify(opened.rect)} is not centred`);
    const middle = { x: opened.rect.x + opened.rect.w / 2, y: opened.rect.y + opened.rect.h / 2 };
    expect(middle.x > test.rect.x && middle.x < test.rect.x + test.rect.w && middle.y > test.rect.y && middle.y < test.rect.y + test.rect.h,
        `the box at ${JSON.stringify(opened.rect)} is not over the test window at ${JSON.stringify(test.rect)}`);
    expectLaidOut(opened, first, shown);
    for (const page of others) {
        await program.page.setViewport({ width: page.width, height: page.height });
        const box = await program.until(`the box centred on the page ${page.name}`, (s) => {
            const [b] = Program.boxes(s);
            return s.viewport.w === page.width && s.viewport.h === page.height && b && centred(b, s.viewport.w, s.viewport.h)
                ? b : null;
        });
        expectLaidOut(box, page, await program.snapshot());
        if (page.name === 'wide again') same(box.rect, opened.rect, 'the box back on the wide page');
    }
    await program.key('Escape');
    await program.untilNoBox();
});

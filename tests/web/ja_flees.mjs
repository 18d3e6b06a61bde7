// The Ja button flees the pointer: entered from each side and each corner in turn, it jumps 29
// to the right and 23 down, once; past Top 400 it goes back to Top 51, past Left 600 to Left 10.
// The pointer that comes to rest on its lower-right corner is still over it after the jump, so it
// jumps once more, out of the way, and a click there then presses nothing. Every place is read
// from the page and held against the rule, so a jump doubled or left out fails.
import { journey, open, Program, REFUSAL, QUESTION, expect, same } from './lib.mjs';

const SIZE = 33;
// Where the pointer comes from and where it stops: just inside an edge or a corner of the button.
const near = SIZE - 2, mid = Math.floor(SIZE / 2), off = 8;
const approaches = [
    { from: 'left', to: [1, mid], start: [-off, mid] },
    { from: 'upper left', to: [1, 1], start: [-off, -off] },
    { from: 'above', to: [mid, 1], start: [mid, -off] },
    { from: 'upper right', to: [near, 1], start: [SIZE + off, -off] },
    { from: 'right', to: [near, mid], start: [SIZE + off, mid] },
    { from: 'lower right', to: [near, near], start: [SIZE + off, SIZE + off] },
    { from: 'below', to: [mid, near], start: [mid, SIZE + off] },
    { from: 'lower left', to: [1, near], start: [-off, SIZE + off] },
];

const inside = (p, place) => p.x >= place.left && p.x < place.left + SIZE && p.y >= place.top && p.y < place.top + SIZE;

await journey('Ja flees', async (context) => {
    const program = await open(context);
    const test = await program.passCountdown('click');
    // The question fills the top of the client area, so its corner is the client area's origin.
    const question = test.labels.find((l) => l.text === 'Sind Sie intelligent?');
    const origin = { x: question.rect.x, y: question.rect.y };
    const ja = (s) => Program.button(Program.test(s), 'Ja');
    const placeOf = (button) => ({ left: button.rect.x - origin.x, top: button.rect.y - origin.y });
    same(placeOf(Program.button(test, 'Ja')), { left: 24, top: 72 }, 'Ja at first');
    same([Program.button(test, 'Ja').rect.w, Program.button(test, 'Ja').rect.h], [SIZE, SIZE], "Ja's size");

    let place = { left: 24, top: 72 };
    const wrapped = { top: 0, left: 0 };
    const jump = () => {
        place = { left: place.left + 29, top: place.top + 23 };
        if (place.top > 400) { place.top = 51; wrapped.top++; }
        if (place.left > 600) { place.left = 10; wrapped.left++; }
    };
    let jumps = 0;
    const toPage = ([x, y], at) => ({ x: origin.x + at.left + x, y: origin.y + at.top + y });
    // Round the approaches until Ja has gone past both limits at least once.
    for (let round = 0; !(wrapped.top && wrapped.left) || round % approaches.length; round++) {
        const approach = approaches[round % approaches.length];
        const target = toPage(approach.to, place);
        await program.moveTo(toPage(approach.start, place));
        await program.moveTo(target, 4);
        const pointer = { x: target.x - origin.x, y: target.y - origin.y };
        do { jump(); jumps++; } while (inside(pointer, place));
        const expected = { ...place };
        await program.until(`Ja at ${JSON.stringify(expected)} after the pointer came from ${approach.from} (jump ${jumps})`,
            (s) => JSON.stringify(placeOf(ja(s))) === JSON.stringify(expected));
    }

    // The resting pointer: straight onto the lower-right corner from outside, and rest there.
    const corner = approaches.find((a) => a.from === 'lower right');
    const target = toPage(corner.to, place);
    await program.moveTo(toPage(corner.start, place));
    await program.moveTo(target);
    jump();
    expect(inside({ x: target.x - origin.x, y: target.y - origin.y }, place), 'the pointer is not over Ja after the first jump');
    jump();
    const expected = { ...place };
    await program.until(`Ja jumped twice, to ${JSON.stringify(expected)}, from the pointer resting on its corner`,
        (s) => JSON.stringify(placeOf(ja(s))) === JSON.stringify(expected));
    // A click where the pointer rests misses Ja: the next key's box is the refusal, not Ja's question.
    await program.page.mouse.down();
    await program.page.mouse.up();
    await program.key('x');
    const box = await program.until('a box after the click and the key', (s) => Program.boxes(s)[0]);
    expect(box.text !== QUESTION, 'a click beside the fled Ja pressed it');
    same(box.text, REFUSAL, 'the box after the click and the key');
    same(placeOf(ja(await program.snapshot())), expected, 'Ja after the click');
});

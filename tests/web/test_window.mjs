// "OK" after the countdown hides the start window and shows the test window over the whole
// viewport, as maximised: no frame, its menu bar with "Info" and "Beenden", the question, NEIN
// and Ja. It follows the viewport when that changes size. "OK" is pressed by a click, by Enter
// (it has the focus once the countdown ends) and by its accelerator 'o'; "Beenden" in the menu
// bar ends the program.
import { journey, open, Program, expect, same } from './lib.mjs';

const sizes = [
    { way: 'click', width: 1024, height: 768, then: { width: 800, height: 600 } },
    { way: 'enter', width: 1280, height: 720, then: { width: 1366, height: 900 } },
    { way: 'o', width: 640, height: 480, then: { width: 1024, height: 768 } },
];

const fills = (win, viewport) =>
    win && win.rect.x === 0 && win.rect.y === 0 && win.rect.w === viewport.w && win.rect.h === viewport.h;

await journey('test window', async (context) => {
    // All pages open at once, so that their countdowns run side by side; each in turn then.
    const programs = [];
    for (const size of sizes) {
        const label = `OK by ${size.way} at ${size.width}x${size.height}`;
        programs.push(await open(context, { width: size.width, height: size.height, label }));
    }
    for (const [i, size] of sizes.entries()) {
        const program = programs[i], what = program.label;
        await program.page.bringToFront();
        const test = await program.passCountdown(size.way);
        const shown = await program.snapshot();
        expect(fills(test, shown.viewport), `${what}: the test window at ${JSON.stringify(test.rect)} does not fill ${JSON.stringify(shown.viewport)}`);
        same(test.menu.map((m) => m.text), ['Info', 'Beenden'], `${what}: the menu bar`);
        expect(test.labels.some((l) => l.text === 'Sind Sie intelligent?'), `${what}: no question`);
        same(test.buttons.map((b) => b.text).sort(), ['Ja', 'NEIN'], `${what}: the buttons`);
        same(Program.button(test, 'NEIN').accelerator, 'N', `${what}: NEIN's accelerator`);
        expect(!test.buttons.some((b) => b.focused), `${what}: a button has the focus at first`);

        await program.page.setViewport({ width: size.then.width, height: size.then.height });
        await program.until(`the test window filling ${size.then.width}x${size.then.height}`,
            (s) => fills(Program.test(s), s.viewport) && s.viewport.w === size.then.width);

        const now = Program.test(await program.snapshot());
        await program.click({ x: now.menu[1].rect.x + now.menu[1].rect.w / 2, y: now.menu[1].rect.y + now.menu[1].rect.h / 2 });
        await program.untilEnded('0');
        await program.page.close();
    }
});

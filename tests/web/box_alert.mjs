// A message box is an alert to assistive technology: the question box ('m' gives Ja the focus,
// Enter asks), on a phone's narrow page where its text takes several lines, is a modal alert
// dialog captioned with the program's title whose description is its whole text, read from the
// label that shows it. Chromium's accessibility tree says so as a screen reader hears it; in
// Firefox the page's markup says so. NEIN's first box, an OK box, is described by its own text.
import { journey, open, Program, QUESTION, NEIN_FIRST, TITLE, expect, same } from './lib.mjs';

const spaces = (text) => (text ?? '').replace(/\s+/g, ' ').trim();

// The alert dialogs in Chromium's accessibility tree.
function alerts(node, found = []) {
    if (node?.role === 'alertdialog') found.push(node);
    for (const child of node?.children ?? []) alerts(child, found);
    return found;
}

async function expectAlert(program, text) {
    const box = await program.untilBox(text);
    same(box.description, text, `the description of the box "${text}"`);
    if (!program.chromium) return box;
    const found = alerts(await program.page.accessibility.snapshot({ interestingOnly: false }));
    same(found.length, 1, 'the alert dialogs in the accessibility tree');
    const [alert] = found;
    same(alert.name, TITLE, 'the alert\'s name');
    same(spaces(alert.description), text, 'the alert\'s description');
    expect(alert.modal, 'the alert is not modal');
    return box;
}

await journey('box alert', async (context) => {
    const program = await open(context, { width: 390, height: 844 });
    const test = await program.passCountdown('click');
    await program.key('m');
    await program.until('Ja focused', (s) => Program.button(Program.test(s), 'Ja')?.focused);
    await program.key('Enter');
    const question = await expectAlert(program, QUESTION);
    expect(question.labels[0].lines > 1, 'the question fits in one line on the narrow page');
    await program.key('Escape');
    await program.untilNoBox();
    await program.clickButton(test, 'NEIN');
    await expectAlert(program, NEIN_FIRST);
    expect(!(await program.snapshot()).windows.some((w) => !w.box && w.description !== null), 'a window that is no box has a description');
});

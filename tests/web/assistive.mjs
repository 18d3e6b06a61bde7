// The page as assistive technology meets it. The page is described and its style, which paints
// the desktop's colour, comes before the program's script. Once, when the countdown ends, a
// polite announcement says that "OK" is ready, and never a second time. The test window's menu
// bar is named, and its commands and buttons carry their Alt keys. While a box is open it alone is
// modal and reachable: the test window is inert and not modal (Chromium's accessibility tree
// shows the box and none of the test window's buttons), and NEIN takes no script's click(); once
// the box is answered the test window is modal and reachable again. At the end, "Neu starten"
// has the focus and shows it. axe-core finds no violation at the start window, in the test window
// and with a box open.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { journey, open, Program, REFUSAL, expect, same } from './lib.mjs';

// Every text the page announces, in turn, as the page sets it.
function watchAnnouncements() {
    window.announced = [];
    new MutationObserver(() => {
        const live = document.querySelector('[aria-live="polite"]');
        if (live?.textContent && live.textContent !== window.announced.at(-1)) window.announced.push(live.textContent);
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// The windows as assistive technology is told of them: modal, inert, named parts.
const reachable = (program) => program.page.evaluate(() => {
    const windows = [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')]
        .filter((w) => getComputedStyle(w).display !== 'none');
    return windows.map((w) => ({
        box: w.getAttribute('role') === 'alertdialog',
        modal: w.getAttribute('aria-modal') === 'true',
        inert: w.inert,
        menuBar: w.querySelector('[role="menubar"]')?.getAttribute('aria-label') ?? null,
        shortcuts: [...w.querySelectorAll('button, [role="menuitem"]')].map((e) =>
            [e.textContent.trim(), e.getAttribute('aria-keyshortcuts')]),
    }));
});

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What axe-core finds wrong with the page as it is: the rules broken, each with the elements.
async function expectNoViolations(program, where) {
    if (await program.page.evaluate(() => typeof window.axe === 'undefined')) await program.page.addScriptTag({ content: axeSource });
    const found = await program.page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    same(found, [], `axe-core's violations ${where}`);
}

// The names in Chromium's accessibility tree.
async function namesInTree(program) {
    const names = [];
    const walk = (node) => {
        if (node.name) names.push(`${node.role}:${node.name}`);
        node.children?.forEach(walk);
    };
    walk(await program.page.accessibility.snapshot());
    return names;
}

await journey('assistive technology', async (context) => {
    const html = fs.readFileSync(context.file, 'utf8');
    const firstStyle = html.indexOf('<style>'), firstScript = html.indexOf('<script');
    expect(firstStyle >= 0 && firstStyle < firstScript, 'the page\'s style comes after a script');
    expect(/html\s*\{\s*background:\s*#3a6ea5/.test(html.slice(firstStyle, html.indexOf('</style>'))),
        'the style paints no desktop colour on the page at once');

    const program = await open(context, { watch: watchAnnouncements });
    const description = await program.page.evaluate(() => document.querySelector('meta[name="description"]')?.content);
    expect(description?.includes('Grübelcheck'), `the page's description: ${description}`);
    await program.untilStart();
    await expectNoViolations(program, 'at the start window');
    same(await program.page.evaluate(() => window.announced), [], 'announced during the countdown');
    await program.passCountdown('enter');
    same(await program.page.evaluate(() => window.announced), ['„OK“ ist jetzt bereit.'], 'announced when the countdown ended');

    const [test] = await reachable(program);
    same(test.menuBar, 'Menüleiste', 'the menu bar\'s name');
    same(test.shortcuts, [['NEIN', 'Alt+N'], ['Ja', null], ['Info', 'Alt+I'], ['Beenden', 'Alt+B']], 'the keys of the test window');
    same([test.modal, test.inert], [true, false], 'the test window running: modal, inert');
    await expectNoViolations(program, 'in the test window');

    await program.key('x');
    await program.untilBox(REFUSAL);
    same((await reachable(program)).map((w) => [w.box, w.modal, w.inert]), [[false, false, true], [true, true, false]],
        'with a box open, the test window and the box: box, modal, inert');
    await expectNoViolations(program, 'with a box open');
    if (program.chromium) {
        const names = await namesInTree(program);
        expect(names.some((n) => n.endsWith(':Grübelcheck')) && names.some((n) => n.includes('OK')),
            `the box is not in the accessibility tree: ${names}`);
        expect(!names.some((n) => /NEIN|Ja|Info|Beenden/.test(n)), `the test window is reachable under the box: ${names}`);
    }
    // NEIN's click() under the box went nowhere: Enter answers the box, and no other follows.
    await program.activate('test', 'NEIN');
    await program.key('Enter');
    await program.untilNoBox();
    same((await reachable(program)).map((w) => [w.modal, w.inert]), [[true, false]], 'the test window after the box');

    await program.key('b', { modifiers: ['Alt'] });
    await program.untilEnded('0');
    const ring = await program.page.evaluate(() => {
        const restart = document.getElementById('restart');
        const style = getComputedStyle(restart);
        return { focused: document.activeElement === restart, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    expect(ring.focused && ring.outline !== 'none' && ring.width > 0, `"Neu starten" shows no focus: ${JSON.stringify(ring)}`);
});

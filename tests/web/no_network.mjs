// The page is one self-contained file: through every window the program shows (the countdown,
// the test window, a box, the about window, the end) and a start afresh, it asks for nothing but
// the file itself, and stores nothing. Every journey refuses such requests; this one goes
// everywhere once. A request made from an empty tab shows that requests are watched.
import { journey, open, Program, ABOUT, REFUSAL, center, expect, same } from './lib.mjs';

const nothingStored = (s, where) => same(s.stored, { local: 0, session: 0, cookie: '' }, `stored ${where}`);

await journey('no network request', async (context) => {
    const program = await open(context);
    nothingStored(await program.snapshot(), 'at the start');
    await program.passCountdown('click');
    await program.key('x');
    const box = await program.untilBox(REFUSAL);
    await program.clickButton(box, 'OK');
    await program.untilNoBox();
    await program.key('i', { modifiers: ['Alt'] });
    const about = await program.until('the about window', (s) => s.windows.find((w) => w.caption === ABOUT));
    await program.click({ x: about.client.x + about.client.w - 10, y: about.client.y + 40 });
    await program.untilNoBox();
    nothingStored(await program.snapshot(), 'in the test');
    await program.key('b', { modifiers: ['Alt'] });
    const ended = await program.untilEnded('0');
    nothingStored(ended, 'at the end');
    await program.click(center(ended.ended.restart.rect));
    await program.until('the start window again', (s) => Program.start(s));
    await program.page.evaluate(() => document.fonts.ready);
    program.assertNoRequests();
    // Chromium reports the file's own loads too: opened, and started afresh.
    if (context.browserName === 'chromium') {
        const own = program.seen.filter((url) => url === context.url).length;
        expect(own === 2, `the file's own request was seen ${own} times, not twice: ${program.seen.join(', ')}`);
    }

    // The watch itself: a request from another, empty tab is caught.
    const control = await open(context, { url: 'about:blank', label: 'an empty tab' });
    await control.page.evaluate(() => fetch('http://127.0.0.1:59999/').catch(() => {}));
    same(control.requests, ['http://127.0.0.1:59999/'], 'the requests caught from the empty tab');
    control.requests.length = 0;
});

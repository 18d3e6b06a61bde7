// The page is one self-contained file: through every window the program shows (the countdown,
// the test window, a box, the about window, the end) and a start afresh, it asks for nothing but
// the file itself, and stores nothing. Every journey refuses such requests; this one goes
// everywhere once. That the file's own request is seen shows that the requests are watched.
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
    const own = program.seen.filter((url) => url === context.url).length;
    expect(own === 2, `the file's own request was seen ${own} times, not twice (opened, started afresh): ${program.seen.join(', ')}`);
    program.assertNoRequests();
});

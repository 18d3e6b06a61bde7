// The design at device pixel ratios 1, 1.5 and 2, each page opened afresh: the browser scales
// CSS pixels, so the start window keeps its CSS size (client area 403 x 229) and its picture is
// that size times the ratio: scaled once, not again by the program. The picture is sharp: the
// hard edges of text and lines stay hard (a picture drawn at 1 and enlarged would soften them),
// and it is drawn anew at the ratio, not the picture at 1 with its pixels repeated. In the test
// window Ja keeps its 33 CSS pixels and jumps by 29 and 23 CSS pixels.
import { journey, open, Program, expect, same } from './lib.mjs';

const ratios = [1, 1.5, 2];

const luminance = (p, i) => (p.rgba[i] * 299 + p.rgba[i + 1] * 587 + p.rgba[i + 2] * 114) / 1000;

// Neighbours side by side whose brightness differs by at least half the scale: hard edges.
function hardEdges(p) {
    let count = 0;
    for (let y = 0; y < p.height; y++) {
        for (let x = 0; x + 1 < p.width; x++) {
            const i = (y * p.width + x) * 4;
            if (Math.abs(luminance(p, i) - luminance(p, i + 4)) >= 128) count++;
        }
    }
    return count;
}

// The share of pixels that differ clearly from the picture at ratio 1 with its pixels repeated.
function differsFromEnlarged(p, base) {
    let differing = 0;
    for (let y = 0; y < p.height; y++) {
        for (let x = 0; x < p.width; x++) {
            const bx = Math.min(base.width - 1, Math.floor((x * base.width) / p.width));
            const by = Math.min(base.height - 1, Math.floor((y * base.height) / p.height));
            if (Math.abs(luminance(p, (y * p.width + x) * 4) - luminance(base, (by * base.width + bx) * 4)) >= 64) differing++;
        }
    }
    return differing / (p.width * p.height);
}

await journey('design scaled once', async (context) => {
    const seen = [];
    for (const dpr of ratios) {
        const program = await open(context, { dpr, label: `ratio ${dpr}` });
        const shown = await program.until('the start window', (s) => (Program.start(s) ? s : null));
        same(shown.dpr, dpr, 'the page\'s device pixel ratio');
        const start = Program.start(shown);
        same([start.client.w, start.client.h], [403, 229], `ratio ${dpr}: the start window's client area in CSS pixels`);
        // The countdown changes its button's caption: the picture is taken of the labels and
        // frame above the buttons (the panel's top 180 pixels).
        const rect = { x: start.rect.x, y: start.rect.y, w: start.rect.w, h: start.client.y - start.rect.y + 180 };
        const picture = await program.picture(rect);
        // A half device pixel at the edge is rounded either way.
        expect(Math.abs(picture.width - rect.w * dpr) <= 1 && Math.abs(picture.height - rect.h * dpr) <= 1,
            `ratio ${dpr}: the picture of ${rect.w} x ${rect.h} CSS pixels is ${picture.width} x ${picture.height}`);
        seen.push({ dpr, program, start, picture, edges: hardEdges(picture) });
    }
    const base = seen[0];
    expect(base.edges > 200, `the start window at ratio 1 shows ${base.edges} hard edges: no text?`);
    for (const { dpr, start, picture, edges } of seen.slice(1)) {
        same(start.rect, base.start.rect, `ratio ${dpr}: the start window's place and size in CSS pixels`);
        // Each row of device pixels crosses as many hard edges as a row at ratio 1, and there are
        // `dpr` times as many rows.
        const sharpness = edges / (base.edges * dpr);
        expect(sharpness >= 0.6, `ratio ${dpr}: ${edges} hard edges against ${base.edges} at 1: soft (${sharpness.toFixed(2)})`);
        const redrawn = differsFromEnlarged(picture, base.picture);
        expect(redrawn >= 0.01, `ratio ${dpr}: only ${(redrawn * 100).toFixed(2)} % of the picture differ from the picture at 1 enlarged`);
        console.log(`ratio ${dpr}: sharpness ${sharpness.toFixed(2)}, ${(redrawn * 100).toFixed(1)} % drawn anew`);
    }

    // The countdowns ran side by side; each test window in turn.
    for (const { dpr, program } of seen) {
        await program.page.bringToFront();
        const test = await program.passCountdown('click');
        const ja = Program.button(test, 'Ja').rect;
        same([ja.w, ja.h], [33, 33], `ratio ${dpr}: Ja's size in CSS pixels`);
        await program.moveTo({ x: ja.x - 8, y: ja.y + 16 });
        await program.moveTo({ x: ja.x + 1, y: ja.y + 16 }, 3);
        await program.until(`ratio ${dpr}: Ja moved by 29, 23 CSS pixels`, (s) => {
            const now = Program.button(Program.test(s), 'Ja')?.rect;
            return now && now.x === ja.x + 29 && now.y === ja.y + 23;
        });
    }
});

// Writes the twin of the start window with its fonts embedded: Wine's Tahoma, Tahoma Bold and
// MS Sans Serif (fonts-wine), compressed as WOFF2 (woff2_compress, package woff2).
//   node bench/web/make-twin.mjs OUT.html
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const out = process.argv[2];
if (!out) {
    console.error('usage: node bench/web/make-twin.mjs OUT.html');
    process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const folders = ['/usr/share/wine/fonts', '/usr/share/fonts/truetype/wine'];
const fonts = { TAHOMA: 'tahoma.ttf', TAHOMA_BOLD: 'tahomabd.ttf', MS_SANS_SERIF: 'ms_sans_serif.ttf' };

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'twin-'));
try {
    let html = fs.readFileSync(path.join(here, 'twin.html'), 'utf8');
    for (const [name, file] of Object.entries(fonts)) {
        const source = folders.map((f) => path.join(f, file)).find((f) => fs.existsSync(f));
        if (!source) throw new Error(`no ${file} in ${folders.join(' or ')} (package fonts-wine)`);
        const copy = path.join(work, file);
        fs.copyFileSync(source, copy);
        execFileSync('woff2_compress', [copy], { stdio: 'ignore' });
        const woff2 = fs.readFileSync(copy.replace(/\.ttf$/, '.woff2'));
        html = html.replace(`@${name}@`, woff2.toString('base64'));
    }
    fs.mkdirSync(path.dirname(path.resolve(out)), { recursive: true });
    fs.writeFileSync(out, html);
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}

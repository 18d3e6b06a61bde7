// Debian's Chromium, headless, through the journeys' puppeteer-core: the benchmarks' one browser.
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { default: puppeteer } = await import(pathToFileURL(require.resolve('puppeteer-core')).href);

export function launchChromium() {
    return puppeteer.launch({
        browser: 'chrome',
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--disable-dev-shm-usage', '--disable-features=SpareRendererForSitePerProcess',
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    });
}

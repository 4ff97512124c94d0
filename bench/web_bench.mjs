// The web page's figures, measured in Debian's chromium against build-web/ served on the
// loopback: time until the page is usable, a 12 pt conversion of the codes 32..255
// (the engine call the page makes on every change), and the size of the page's files,
// as they are and gzip'd. Needs the npm packages of tests/web (npm ci there).
//   node bench/web_bench.mjs --site build-web --dejavu /usr/share/fonts/truetype/dejavu [--runs 21]
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { startServer } from '../tests/web/serve.mjs';

const require = createRequire(join(resolve('tests/web'), 'package.json'));
const { chromium } = require('playwright-core');

const args = { runs: '21' };
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const runs = Number(args.runs);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

let raw = 0;
let packed = 0;
for (const name of readdirSync(args.site)) {
  const bytes = readFileSync(join(args.site, name));
  raw += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
  console.log(`${name}: ${bytes.length} Bytes, gzip ${gzipSync(bytes, { level: 9 }).length}`);
}
console.log(`page files: ${(raw / 1024).toFixed(0)} KiB, gzip'd ${(packed / 1024).toFixed(0)} KiB`);

const server = await startServer(args.site);
const url = server.url;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: process.getuid() === 0 ? ['--no-sandbox'] : [] });
try {
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    // From the start of the navigation to the engine ready and the controls filled.
    loads.push(await page.evaluate(() => Number(document.body.dataset.readyAt)));
    await context.close();
  }
  console.log(`page usable after loading: median ${median(loads).toFixed(0)} ms of ${runs}`);

  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  const font = readFileSync(join(args.dejavu, 'DejaVuSans.ttf')).toString('base64');
  const times = await page.evaluate(({ font, runs }) => {
    const bytes = Uint8Array.from(atob(font), (c) => c.charCodeAt(0));
    const job = new module.Engine();
    job.setFont({ pointSize: 12 });
    job.loadFontFile('DejaVuSans.ttf', bytes);
    job.setSettings({});
    const result = [];
    for (let i = 0; i < runs; ++i) {
      // A size change, as the page's control makes it, so that nothing kept is reused.
      job.setFont({ pointSize: i % 2 ? 12 : 13 });
      const begin = performance.now();
      job.setFont({ pointSize: 12 });
      job.convert({});
      result.push(performance.now() - begin);
    }
    job.delete();
    return result;
  }, { font, runs });
  console.log(`12 pt conversion 32..255 ("Start" and the text): median ${median(times).toFixed(1)} ms of ${runs}`);
} finally {
  await browser.close();
  server.stop();
}

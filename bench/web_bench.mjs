// The web page's figures, measured in Debian's chromium against build-web/ served on the
// loopback: the size of the page's files (as they are and gzip'd); the time until the
// page is usable (its controls filled and taking input, in a frame the browser rendered:
// the page's data-usable-at) and until its engine is ready and a conversion possible
// (data-ready-at), beside a blank page's load, on a first visit and on a visit served by
// the service worker; a 12 pt conversion of the codes 32..255 (the engine call the page
// makes on every change), the first in a fresh page against the later ones, with the
// engine's warm-up and without it. Needs the npm packages of tests/web (npm ci there).
//   node bench/web_bench.mjs --site build-web --dejavu /usr/share/fonts/truetype/dejavu [--runs 21]
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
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

// A blank page from a server of its own, of the same kind as the page's.
const blankFolder = mkdtempSync(join(tmpdir(), 'zw-web-bench-'));
writeFileSync(join(blankFolder, 'index.html'), '<!DOCTYPE html>\n<html lang="de"><head><meta charset="utf-8"><title>leer</title></head><body></body></html>\n');
const server = await startServer(args.site);
const blankServer = await startServer(blankFolder);
const browser = await chromium.launch({ executablePath: process.env.ZW_CHROMIUM || '/usr/bin/chromium',
  args: process.getuid() === 0 ? ['--no-sandbox'] : [] });
const font = readFileSync(join(args.dejavu, 'DejaVuSans.ttf')).toString('base64');

// Conversions in one page: the first one and then `runs` more, in ms.
function conversions({ font, runs }) {
  const bytes = Uint8Array.from(atob(font), (c) => c.charCodeAt(0));
  const job = new module.Engine();
  job.setFont({ pointSize: 12 });
  job.loadFontFile('DejaVuSans.ttf', bytes);
  job.setSettings({});
  const result = [];
  for (let i = 0; i <= runs; ++i) {
    // A size change, as the page's control makes it, so that nothing kept is reused.
    job.setFont({ pointSize: i % 2 ? 12 : 13 });
    const begin = performance.now();
    job.setFont({ pointSize: 12 });
    job.convert({});
    result.push(performance.now() - begin);
  }
  job.delete();
  return result;
}

// The page's times of a visit, from the start of the navigation: usable (the controls
// filled, wired and in a rendered frame), engine ready (a conversion possible), and its
// first contentful paint as the browser presented it. Until the page is ready it is only
// asked for its mark, through the DevTools protocol: Playwright's own script, put into
// the page by its waiting and reading calls, would run beside the engine's start.
async function visit(page) {
  const cdp = await page.context().newCDPSession(page);
  const expression = 'document.body?.dataset.ready === "true" && document.body.dataset.usable === "true"';
  while (!(await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  await cdp.detach();
  return page.evaluate(() => ({
    usable: Number(document.body.dataset.usableAt),
    ready: Number(document.body.dataset.readyAt),
    presented: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
  }));
}
const loaded = (page) => page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
const times = (visits, blank, what) => {
  const usable = median(visits.map((v) => v.usable));
  const ready = median(visits.map((v) => v.ready));
  const presented = median(visits.map((v) => v.presented));
  return `${what}: usable ${usable.toFixed(0)} ms (${(usable / blank).toFixed(1)} x the blank page), ` +
    `engine ready ${ready.toFixed(0)} ms (${(ready / blank).toFixed(1)} x), first contentful paint presented ` +
    `${presented.toFixed(0)} ms; medians of ${visits.length}`;
};

try {
  const blank = [];
  const visits = [];
  for (let i = 0; i < runs; ++i) {
    for (const url of [blankServer.url, server.url]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(url, { waitUntil: url === server.url ? 'commit' : 'load' });
      if (url === server.url) visits.push(await visit(page));
      else blank.push(await loaded(page));
      await context.close();
    }
  }
  console.log(`blank page loaded: median ${median(blank).toFixed(0)} ms of ${runs}`);
  console.log(times(visits, median(blank), 'page, first visit'));

  {
    // Visits after the first, each in a new tab of the same profile: the page's files
    // come from the service worker's cache. The blank page is visited the same way.
    const again = { blank: [], visits: [] };
    for (const url of [blankServer.url, server.url]) {
      const context = await browser.newContext();
      const first = await context.newPage();
      await first.goto(url, { waitUntil: 'load' });
      if (url === server.url) {
        await first.waitForSelector('body[data-ready="true"]');
        await first.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
      }
      await first.close();
      for (let i = 0; i < runs; ++i) {
        const page = await context.newPage();
        await page.goto(url, { waitUntil: url === server.url ? 'commit' : 'load' });
        if (url === server.url) {
          again.visits.push(await visit(page));
          if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) throw new Error('no service worker');
        } else {
          again.blank.push(await loaded(page));
        }
        await page.close();
      }
      await context.close();
    }
    console.log(`visits after the first, in a new tab: blank page loaded ${median(again.blank).toFixed(0)} ms of ${runs}`);
    console.log(times(again.visits, median(again.blank), 'page, later visits (files from the service worker)'));
  }

  // The first conversion of a fresh page, after the page's warm-up (a user needs longer
  // to choose a file than the page to warm up) and, with the warm-up font withheld,
  // without it; against the median of the later conversions of the same pages.
  for (const warm of [true, false]) {
    const first = [];
    const later = [];
    for (let i = 0; i < Math.min(runs, 11); ++i) {
      const context = await browser.newContext();
      if (!warm) await context.route(/warm-up\.[^/]*\.ttf$/, (route) => route.abort());
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForSelector('body[data-ready="true"]');
      if (warm) await page.waitForSelector('body[data-warmed-up="true"]');
      const times = await page.evaluate(conversions, { font, runs });
      first.push(times[0]);
      later.push(median(times.slice(1)));
      await context.close();
    }
    console.log(`12 pt conversion 32..255 in a fresh page ${warm ? 'after the warm-up' : 'without the warm-up'}: ` +
      `first ${median(first).toFixed(1)} ms, later ${median(later).toFixed(1)} ms ` +
      `(${(median(first) / median(later)).toFixed(1)} x), medians of ${Math.min(runs, 11)} pages`);
  }
} finally {
  await browser.close();
  server.stop();
  blankServer.stop();
  rmSync(blankFolder, { recursive: true, force: true });
}

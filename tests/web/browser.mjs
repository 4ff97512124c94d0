// The web page in a real browser (Debian's chromium, driven by playwright-core), served
// from build-web/ on the loopback: a font through "Schriftdatei:", a size, "Start",
// edges, the download against zeichenwerk-cli; an opened font text's preview against
// --preview; a bad file; accessible names, the keyboard and axe-core.
//   node browser.mjs --site build-web --cli ZEICHENWERK_CLI --dejavu DIR --fixtures WEB_FIXTURES
//     [--screenshots DIR]
// The server takes a free port of the loopback.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
for (const key of ['site', 'cli', 'dejavu', 'fixtures']) {
  if (!args[key]) {
    console.error(`browser.mjs: --${key} fehlt`);
    process.exit(2);
  }
}
args.cli = resolve(args.cli);
const require = createRequire(import.meta.url);
const folder = mkdtempSync(join(tmpdir(), 'zw-web-browser-'));
copyFileSync(join(args.dejavu, 'DejaVuSans.ttf'), join(folder, 'DejaVuSans.ttf'));
writeFileSync(join(folder, 'kaputt.ttf'), 'Dies ist keine Schrift.\n');
execFileSync(resolve(args.fixtures), [folder]);

let failures = 0;
function check(ok, what) {
  if (ok) {
    console.log(`ok   ${what}`);
  } else {
    failures += 1;
    console.error(`FAIL ${what}`);
  }
}

function cli(argv, output) {
  execFileSync(args.cli, [...argv, '-o', output], { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  return readFileSync(join(folder, output));
}

const launchArgs = ['--lang=de-DE', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
let browser;
let server;
try {
  server = await startServer(args.site);
  const url = server.url;
  browser = await chromium.launch({ executablePath: process.env.ZW_CHROMIUM || '/usr/bin/chromium', args: launchArgs });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'de-DE', acceptDownloads: true });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');

  // A font, a size, "Start", the edges, the download.
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
  await page.getByLabel('Größe:').fill('12');
  await page.getByRole('button', { name: 'Start' }).click();
  await page.waitForFunction(() => document.getElementById('cellFacts').textContent.includes('Zelle'));
  const cellFacts = await page.locator('#cellFacts').textContent();
  const info = execFileSync(args.cli, ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--info'], { cwd: folder, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().split('\n').map((line) => line.split(': ')[1]);
  const [height, width, top, bottom, left, right] = info;
  check(cellFacts === `Zelle ${height} × ${width} (Höhe × Breite); Leerränder gefunden: oben ${top}, unten ${bottom}, ` +
    `links ${left}, rechts ${right}`, `Start zeigt Zelle und Ränder wie --info: ${cellFacts}`);
  const warnings = await page.locator('#warnings li').count();
  check(warnings === 2, `Start zeigt die Warnungen (fehlende Zeichen, abgeschnittene Tinte): ${warnings}`);
  await page.getByLabel('Oben:').fill('0');
  await page.getByLabel('Rechts:').fill('1');
  await page.getByLabel('Fontname:').fill('Sans12');
  await page.waitForFunction(() => document.getElementById('commandLine').value.includes('--right 1') &&
    document.getElementById('commandLine').value.includes('Sans12'));
  const downloadPromise = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Fontdatei herunterladen' }).click();
  const download = await downloadPromise;
  const saved = join(folder, 'web.font');
  await download.saveAs(saved);
  const expected = cli(['--font-file', 'DejaVuSans.ttf', '--size', '12', '--top', '0', '--right', '1', '--name', 'Sans12'], 'cli.font');
  check(readFileSync(saved).equals(expected), `Download gleicht zeichenwerk-cli Byte für Byte (${expected.length} Bytes, ${download.suggestedFilename()})`);
  const command = await page.locator('#commandLine').inputValue();
  check(command.startsWith('zeichenwerk-cli --font-file DejaVuSans.ttf') && command.endsWith('-o Sans12.font'), `Befehlszeile: ${command}`);

  // A bad file shows its German message and changes nothing.
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'kaputt.ttf'));
  await page.waitForFunction(() => document.getElementById('error-font').textContent !== '');
  const fontError = await page.locator('#error-font').textContent();
  check(fontError.includes('kaputt.ttf') && fontError.includes('bisherigen Schrift'), `schlechte Datei: ${fontError}`);
  check((await page.locator('#commandLine').inputValue()) === command, 'schlechte Datei ändert die Befehlszeile nicht');
  check((await page.locator('#fontName').textContent()) === 'Schrift: DejaVuSans.ttf', 'schlechte Datei ändert die Schrift nicht');

  // A size the command line refuses is refused here too: --size stops at 500 points.
  await page.getByLabel('Größe:').fill('550');
  await page.waitForFunction(() => document.getElementById('error-size').textContent !== '');
  const sizeError = await page.locator('#error-size').textContent();
  check(sizeError.includes('von 1 bis 500'), `550 pt abgelehnt: ${sizeError}`);
  check((await page.locator('#commandLine').inputValue()) === command, '550 pt ändert die Befehlszeile nicht');
  await page.getByLabel('Größe:').fill('12');

  // The first font a fresh page gets is a bitmap font without a strike at 12 pt: only
  // the size is named as the fault, nothing is left over in the font's own box.
  {
    const fresh = await context.newPage();
    await fresh.goto(url);
    await fresh.waitForSelector('body[data-ready="true"]');
    await fresh.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'small.otb'));
    await fresh.waitForFunction(() => document.getElementById('error-size').textContent !== '');
    const fontBox = await fresh.locator('#error-font').textContent();
    check(fontBox === '', `Bitmap-Schrift zuerst: kein Fehler bei der Schrift (${fontBox})`);
    check((await fresh.locator('#fontName').textContent()) === 'Schrift: small.otb', 'Bitmap-Schrift bleibt geladen');
    await fresh.close();
  }

  // An opened font text: its preview against zeichenwerk-cli --preview, on paper at 1x.
  const png = join(folder, 'preview.png');
  execFileSync(args.cli, ['--font-text', 'cli.font', '--preview', 'preview.png'], { cwd: folder });
  await page.getByLabel('Fontdatei öffnen…').setInputFiles(join(folder, 'cli.font'));
  await page.waitForFunction(() => document.getElementById('previewSource').textContent.includes('cli.font'));
  const size = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const image = await createImageBitmap(blob);
    return [image.width, image.height];
  }, readFileSync(png).toString('base64'));
  await page.getByLabel('Anzeige:', { exact: true }).selectOption('own');
  await page.getByLabel('Breite der Anzeige in Pixeln').fill(String(size[0]));
  await page.getByLabel('Höhe der Anzeige in Pixeln').fill(String(size[1]));
  await page.getByLabel('Darstellung:').selectOption({ label: 'Papier' });
  await page.getByLabel('Zoom:').selectOption({ label: '1x' });
  const differing = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const image = await createImageBitmap(blob);
    const reference = new OffscreenCanvas(image.width, image.height).getContext('2d');
    reference.drawImage(image, 0, 0);
    const want = reference.getImageData(0, 0, image.width, image.height).data;
    const canvas = document.getElementById('display1');
    if (canvas.width !== image.width || canvas.height !== image.height) return -1;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < want.length; i += 4) if ((want[i] < 128) !== (have[i] < 128)) ++count;
    return count;
  }, readFileSync(png).toString('base64'));
  check(differing === 0, `Vorschau gleicht --preview (${size[0]} × ${size[1]} Pixel, ${differing} verschieden)`);

  // A broken font text names its line.
  const broken = join(folder, 'kaputt.font');
  writeFileSync(broken, readFileSync(join(folder, 'cli.font')).toString('latin1').replace('$asm', '$asn'), 'latin1');
  await page.getByLabel('Fontdatei öffnen…').setInputFiles(broken);
  await page.waitForFunction(() => document.getElementById('error-fontText').textContent !== '');
  const textError = await page.locator('#error-fontText').textContent();
  check(/kaputt\.font: Zeile \d+: /.test(textError), `kaputter Fonttext: ${textError}`);

  // Every control has an accessible name and is reached by the keyboard.
  const controls = await page.evaluate(() => [...document.querySelectorAll('input, select, textarea, button')]
    .filter((e) => !e.disabled && !e.closest('[hidden]')).map((e) => e.id));
  const reached = new Set();
  await page.locator('body').focus();
  for (let i = 0; i < controls.length * 2 + 10; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement && document.activeElement.id));
  }
  const unreached = controls.filter((id) => !reached.has(id));
  check(unreached.length === 0, `alle ${controls.length} Bedienelemente per Tab erreichbar${unreached.length ? ': es fehlen ' + unreached.join(', ') : ''}`);
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`));
  check(violations.length === 0, `axe-core meldet nichts Ernstes${violations.length ? ': ' + violations.join(' | ') : ''}`);

  if (args.screenshots) {
    // The README's picture: a fresh page after "Start" with DejaVu Sans 12 pt.
    const shown = await context.newPage();
    await shown.goto(url);
    await shown.waitForSelector('body[data-ready="true"]');
    await shown.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
    await shown.getByLabel('Fontname:').fill('Sans12');
    await shown.getByRole('button', { name: 'Start' }).click();
    await shown.getByLabel('Oben:').fill('0');
    await shown.getByLabel('Rechts:').fill('1');
    await shown.getByLabel('Zoom:').selectOption({ label: '2x' });
    await shown.waitForFunction(() => document.getElementById('commandLine').value.includes('--right 1'));
    await shown.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    await shown.screenshot({ path: join(args.screenshots, 'web-page.png') });
  }

  // 200 % zoom: the same page at half the room, nothing cut off to the side.
  const zoomed = await browser.newContext({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, locale: 'de-DE' });
  const small = await zoomed.newPage();
  await small.goto(url);
  await small.waitForSelector('body[data-ready="true"]');
  const overflow = await small.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  check(overflow <= 0, `bei 200 % kein seitliches Scrollen (${overflow} px zu breit)`);
  if (args.screenshots) await small.screenshot({ path: join(args.screenshots, 'web-page-200.png') });
  check(pageErrors.length === 0, `keine Skriptfehler${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
} catch (error) {
  failures += 1;
  console.error(`FAIL ${error.stack || error}`);
} finally {
  if (browser) await browser.close();
  if (server) server.stop();
  rmSync(folder, { recursive: true, force: true });
}
if (failures > 0) {
  console.error(`${failures} browser checks failed`);
  process.exit(1);
}
console.log('All browser checks passed.');

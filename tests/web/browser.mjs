// The web page in a real browser (Debian's chromium, driven by playwright-core), served
// from build-web/ on the loopback: a font through "Schriftdatei:", a size, the edges,
// the download against zeichenwerk-cli and the command line run in a shell; wrong values
// refused at their field with nothing stale left; quoting for every shell; an opened
// font text's preview against --preview and its download; fonts of this computer; a bad
// file; the layout at 1280 x 720; accessible names, the keyboard and axe-core.
//   node browser.mjs --site build-web --cli ZEICHENWERK_CLI --dejavu DIR --fixtures WEB_FIXTURES
//     [--screenshots DIR]
// The server takes a free port of the loopback.
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';
import { readArgs } from './args.mjs';

const args = readArgs('browser.mjs', ['site', 'cli', 'dejavu', 'fixtures']);
args.cli = resolve(args.cli);
const require = createRequire(import.meta.url);
const folder = mkdtempSync(join(tmpdir(), 'zw-web-browser-'));
const dejavu = (name) => join(args.dejavu, name);
copyFileSync(dejavu('DejaVuSans.ttf'), join(folder, 'DejaVuSans.ttf'));
copyFileSync(dejavu('DejaVuSans-Bold.ttf'), join(folder, 'DejaVuSans-Bold.ttf'));
// Names a shell would split or expand, and one that no quoting keeps alike in all three.
for (const name of ['Meine Schrift (2).TTF', "Tom's Font.ttf", '50%.ttf']) copyFileSync(dejavu('DejaVuSans.ttf'), join(folder, name));
writeFileSync(join(folder, 'kaputt.ttf'), 'Dies ist keine Schrift.\n');
writeFileSync(join(folder, 'kurz.ttf'), readFileSync(dejavu('DejaVuSans.ttf')).subarray(0, 2000));
// A font file opened as a font text.
copyFileSync(dejavu('DejaVuSans.ttf'), join(folder, 'bild.font'));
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

// The page's command line as a POSIX shell runs it, in the fonts' folder, into `output`.
function runShown(command, output) {
  const options = command.replace(/^zeichenwerk-cli /, '').replace(/ -o \S+$/, '');
  execFileSync('sh', ['-c', `exec "$0" ${options} -o ${output}`, args.cli], { cwd: folder, stdio: ['ignore', 'ignore', 'pipe'] });
  return readFileSync(join(folder, output));
}

function info(argv) {
  return execFileSync(args.cli, [...argv, '--info'], { cwd: folder, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().split('\n').map((line) => line.split(': ')[1]);
}

const launchArgs = ['--lang=de-DE', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
let browser;
let server;
const pageErrors = [];

async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

try {
  server = await startServer(args.site);
  browser = await chromium.launch({ executablePath: process.env.ZW_CHROMIUM || '/usr/bin/chromium', args: launchArgs });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'de-DE', acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openPage(context);
  const text = (id) => page.locator(`#${id}`).textContent();
  const command = () => text('commandLine');
  const invalid = (id) => page.locator(`#${id}`).getAttribute('aria-invalid');
  const disabled = (id) => page.locator(`#${id}`).isDisabled();
  const until = (condition, arg) => page.waitForFunction(condition, arg);
  const untilCommand = (part) => until((part) => document.getElementById('commandLine').textContent.includes(part), part);
  const downloaded = async (button, name) => {
    const promise = page.waitForEvent('download');
    await page.getByRole('button', { name: button }).click();
    const download = await promise;
    const saved = join(folder, name);
    await download.saveAs(saved);
    return { bytes: readFileSync(saved), name: download.suggestedFilename() };
  };

  // What the page offers is named as the window names it; the drop zone lists what the
  // file input takes.
  {
    const accepted = (await page.locator('#fontFile').getAttribute('accept')).split(',');
    const zone = await text('dropZone');
    const unlisted = accepted.filter((extension) => !zone.includes(extension === '.gz' ? '.pcf.gz' : extension));
    check(unlisted.length === 0 && accepted.includes('.woff2'), `Ablagefläche nennt jede Endung der Dateiauswahl: ${zone}`);
    const options = async (id) => page.locator(`#${id} option`).allTextContents();
    check((await options('hinting')).join('|') === 'Schrift|Automatisch|Aus' &&
      (await options('cell')).join('|') === 'nach Schrift|nach Tinte', 'Hinting und Zeichenzelle wie im Fenster benannt');
    check((await options('display'))[0] === '128 × 64', `Anzeige „128 × 64“ mit ×: ${(await options('display'))[0]}`);
  }

  // The page is usable before its engine is loaded: its controls are filled from the
  // engine's tables the build wrote into it (the engine's own, as the engine tells once
  // it is there), a wrong value is refused, and a size and a font chosen meanwhile are
  // read, the font in that size, once the engine is there. Each of the engine's files is
  // fetched once (the glue's early fetch from the page's head taken up).
  {
    const early = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'de-DE', acceptDownloads: true });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await early.route(/zeichenwerk_engine\.[^/]*\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    const waiting = await early.newPage();
    waiting.on('pageerror', (error) => pageErrors.push(String(error)));
    await waiting.goto(server.url);
    await waiting.waitForSelector('body[data-usable="true"]');
    const before = await waiting.evaluate(() => ({
      ready: document.body.dataset.ready,
      codePages: [...document.getElementById('codePage').options].map((o) => o.value),
      displays: [...document.getElementById('display').options].map((o) => o.textContent),
      zoom: document.getElementById('zoom').value,
    }));
    check(before.ready === undefined && before.codePages.includes('1252') && before.displays[0] === '128 × 64' && before.zoom === '3',
      `vor der Umwandlung bedienbar, die Auswahlen gefüllt: ${before.codePages.length} Codepages, ${before.displays.join(', ')}`);
    await waiting.getByLabel('Bis:').fill('300');
    await waiting.waitForFunction(() => document.getElementById('error-to').textContent !== '');
    check((await waiting.locator('#error-to').textContent()) === 'Bis: „300“ ist keine ganze Zahl von 32 bis 255.',
      `vor der Umwandlung abgelehnt: ${await waiting.locator('#error-to').textContent()}`);
    await waiting.getByLabel('Bis:').fill('255');
    await waiting.getByLabel('Größe:').fill('13');
    await waiting.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
    await waiting.waitForFunction(() => document.getElementById('fontName').textContent.includes('sobald'));
    const pending = await waiting.locator('#fontName').textContent();
    check(pending === 'Schrift: DejaVuSans.ttf (wird gelesen, sobald Zeichenwerk geladen ist)' &&
      (await waiting.evaluate(() => document.body.dataset.ready)) === undefined, `die Schrift wartet auf die Umwandlung: ${pending}`);
    release();
    await waiting.waitForSelector('body[data-ready="true"]');
    await waiting.waitForFunction(() => document.getElementById('commandLine').textContent.includes('--font-file DejaVuSans.ttf'));
    const promise = waiting.waitForEvent('download');
    await waiting.getByRole('button', { name: 'Fontdatei herunterladen' }).click();
    const saved = join(folder, 'early.font');
    await (await promise).saveAs(saved);
    const earlyCommand = await waiting.locator('#commandLine').textContent();
    check(earlyCommand.startsWith('zeichenwerk-cli --font-file DejaVuSans.ttf --size 13 ') &&
      readFileSync(saved).equals(runShown(earlyCommand, 'early-cli.font')) &&
      (await waiting.locator('#fontName').textContent()) === 'Schrift: DejaVuSans.ttf',
      `die früh gewählte Schrift in der früh gewählten Größe, wie die gezeigte Befehlszeile: ${earlyCommand}`);
    const tables = await waiting.evaluate(() => {
      const written = JSON.parse(document.getElementById('engineTables').textContent);
      const own = { codePages: module.codePages(), numberRanges: module.numberRanges(), previewChoices: module.previewChoices() };
      const ranges = [...document.querySelectorAll('[data-range]')].map((input) =>
        [input.dataset.min, input.dataset.max].join('-') === own.numberRanges[input.dataset.range].join('-'));
      return {
        same: JSON.stringify(written) === JSON.stringify(own),
        codePages: [...document.getElementById('codePage').options].map((o) => o.value).join() === own.codePages.map((p) => p.name).join(),
        ranges: ranges.length === 10 && ranges.every(Boolean),
        fetched: ['wasm', 'js'].map((ending) => performance.getEntriesByType('resource')
          .filter((entry) => new RegExp(`zeichenwerk_engine\\.[^/]*\\.${ending}$`).test(entry.name)).length),
      };
    });
    check(tables.same && tables.codePages && tables.ranges, `die Tabellen der Seite sind die der Umwandlung: ${JSON.stringify(tables)}`);
    check(tables.fetched.join() === '1,1', `die Dateien der Umwandlung einmal geladen (wasm, js): ${tables.fetched.join(', ')}`);
    await early.close();
  }

  // A font: the label follows the face and its cell until the user types one; at
  // 1280 x 720 the whole path is in view, the preview too while the edges are edited.
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
  await untilCommand('--font-file DejaVuSans.ttf');
  const [height, width, top, bottom, left, right] = info(['--font-file', 'DejaVuSans.ttf', '--size', '12']);
  check((await page.locator('#label').inputValue()) === `DejaVuSans${width}x${height}`,
    `Fontname folgt der Schrift: ${await page.locator('#label').inputValue()}`);
  {
    const outside = [];
    for (const id of ['fontFile + label', '#size', '#edgeTop', '#edgeRight', '#download', '#commandLine', '#copy', '#display1']) {
      const box = await page.locator(id.startsWith('#') ? id : `#${id}`).first().boundingBox();
      if (!box || box.y < 0 || box.y + box.height > 720 || box.x + box.width > 1280) outside.push(id);
    }
    check(outside.length === 0, `bei 1280 × 720 alles im Bild${outside.length ? ': nicht ' + outside.join(', ') : ''}`);
    check(await page.locator('#commandLine').evaluate((e) => e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight + 1),
      'die Befehlszeile ganz zu sehen');
    await page.locator('#edgeRight').focus();
    const canvas = await page.locator('#display1').boundingBox();
    check(canvas.y >= 0 && canvas.y + canvas.height <= 720, 'mit den Leerrändern im Bild bleibt die Vorschau im Bild');
  }
  const cellFacts = await text('cellFacts');
  check(cellFacts === `Zelle ${height} × ${width} (Höhe × Breite); Leerränder gefunden: oben ${top}, unten ${bottom}, ` +
    `links ${left}, rechts ${right}`, `Zelle und Ränder wie --info: ${cellFacts}`);
  const warnings = await page.locator('#warnings li').count();
  check(warnings === 2, `die Warnungen (fehlende Zeichen, abgeschnittene Tinte): ${warnings}`);

  // Edges and a label typed: the download is zeichenwerk-cli's file, and the command
  // shown makes it in a shell.
  await page.getByLabel('Oben:').fill('0');
  await page.getByLabel('Rechts:').fill('1');
  await page.getByLabel('Fontname:').fill('Sans12');
  await until(() => document.getElementById('commandLine').textContent.includes('--right 1') &&
    document.getElementById('commandLine').textContent.includes('Sans12'));
  const main = await downloaded('Fontdatei herunterladen', 'web.font');
  writeFileSync(join(folder, 'cli.font'), main.bytes);
  const expected = cli(['--font-file', 'DejaVuSans.ttf', '--size', '12', '--top', '0', '--right', '1', '--name', 'Sans12'], 'expected.font');
  check(main.bytes.equals(expected), `Download gleicht zeichenwerk-cli Byte für Byte (${expected.length} Bytes, ${main.name})`);
  const shown = await command();
  check(shown.startsWith('zeichenwerk-cli --font-file DejaVuSans.ttf') && shown.endsWith('-o Sans12.font'), `Befehlszeile: ${shown}`);
  check(runShown(shown, 'shown.font').equals(expected), 'die gezeigte Befehlszeile macht in der Shell dieselbe Datei');
  await page.getByRole('button', { name: 'Kopieren', exact: true }).click();
  await until(() => document.getElementById('copied').textContent !== '');
  check((await page.evaluate(() => navigator.clipboard.readText())) === shown, '„Kopieren“ kopiert die gezeigte Zeile');

  // A whole number with a decimal comma or point is refused at its field; nothing is
  // converted and nothing stale is left to copy, download or look at; mended, the
  // message and the mark go.
  for (const typed of ['2,5', '10.5', '0', '550']) {
    await page.getByLabel('Größe:').fill(typed);
    await until((typed) => document.getElementById('error-size').textContent.includes(`„${typed}“`), typed);
    const message = await text('error-size');
    check(message.startsWith(`Größe: „${typed}“ ist keine ganze Zahl von 1 bis 500`) && (await invalid('size')) === 'true',
      `Größe ${typed} abgelehnt und markiert: ${message}`);
    check((await command()) === '' && (await disabled('copy')) && (await disabled('download')) &&
      !(await page.locator('#display1').isVisible()), `Größe ${typed}: keine Befehlszeile, kein Download, keine Vorschau`);
  }
  // Another font while the size is wrong: its name, and still nothing of the old one.
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans-Bold.ttf'));
  await until(() => document.getElementById('fontName').textContent.includes('Bold'));
  check((await command()) === '' && !(await page.locator('#display1').isVisible()),
    'neue Schrift bei falscher Größe: keine alte Befehlszeile, keine alte Vorschau');
  await page.getByLabel('Größe:').fill('12');
  await untilCommand('--font-file DejaVuSans-Bold.ttf');
  check((await text('error-size')) === '' && (await invalid('size')) === null && (await page.locator('#display1').isVisible()),
    'Größe berichtigt: Meldung und Markierung weg, Vorschau da');
  check((await page.locator('#label').inputValue()) === 'Sans12', 'ein eingetippter Fontname bleibt bei neuer Schrift');

  // A message stands right below its field and names it.
  await page.getByLabel('Bis:').fill('300');
  await until(() => document.getElementById('error-to').textContent !== '');
  const below = await page.evaluate(() => {
    const field = document.getElementById('to').getBoundingClientRect();
    const message = document.getElementById('error-to').getBoundingClientRect();
    return message.top - field.bottom;
  });
  check((await text('error-to')).startsWith('Bis: „300“') && below >= 0 && below < 20 && (await invalid('to')) === 'true',
    `„Bis:“-Meldung direkt unter dem Feld (${below.toFixed(0)} px): ${await text('error-to')}`);
  await page.getByLabel('Bis:').fill('255');
  await page.getByLabel('Leere Felder:').fill('a,b');
  await until(() => document.getElementById('error-blank').textContent !== '');
  const blankError = await text('error-blank');
  check(blankError === 'Leere Felder: „a“ ist kein Code von 32 bis 255 und kein Bereich wie 129-159.',
    `Leere Felder „a,b“: ${blankError}`);
  await page.getByLabel('Leere Felder:').fill('');
  await untilCommand('-o Sans12.font');

  // Bad files show their message, change nothing, and the message goes with the next
  // action.
  for (const [file, says] of [['kaputt.ttf', 'zu kurz für ein Schriftformat'], ['kurz.ttf', 'abgeschnitten']]) {
    const beforeBad = await command();
    await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, file));
    await until(() => document.getElementById('error-font').textContent !== '');
    const fontError = await text('error-font');
    check(fontError.includes(`„${file}“`) && fontError.includes(says) && fontError.includes('bisherigen Schrift') &&
      !fontError.includes('"') && !fontError.includes('FreeType'), `schlechte Datei: ${fontError}`);
    check((await command()) === beforeBad && (await text('fontName')) === 'Schrift: DejaVuSans-Bold.ttf',
      `${file} ändert weder Befehlszeile noch Schrift`);
    await page.getByLabel('Abstand (TT):').fill(file === 'kaputt.ttf' ? '1' : '0');
    await until((spaced) => document.getElementById('error-font').textContent === '' &&
      document.getElementById('commandLine').textContent.includes('--spacing 1') === spaced, file === 'kaputt.ttf');
  }

  // Quoting that cmd.exe, PowerShell and a POSIX shell read alike; a name none can
  // quote alike is named instead of a command.
  for (const [file, quoted] of [['Meine Schrift (2).TTF', '--font-file "Meine Schrift (2).TTF"'],
    ["Tom's Font.ttf", `--font-file "Tom's Font.ttf"`]]) {
    await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, file));
    await untilCommand(quoted);
    const made = await downloaded('Fontdatei herunterladen', 'quoted.font');
    check(runShown(await command(), 'quoted-shell.font').equals(made.bytes), `${quoted} macht in der Shell den Download`);
  }
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, '50%.ttf'));
  await until(() => document.getElementById('error-command').textContent !== '');
  check((await text('error-command')).startsWith('Keine Befehlszeile möglich: --font-file „50%.ttf“ enthält „%“') &&
    (await command()) === '' && (await disabled('copy')) && !(await disabled('download')),
    `50%.ttf: ${await text('error-command')}`);

  // WOFF2, which FreeType reads through Brotli, converts as on the desktop.
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.woff2'));
  await untilCommand('--font-file DejaVuSans.woff2');
  const woff2 = await downloaded('Fontdatei herunterladen', 'woff2.font');
  check(woff2.bytes.equals(cli(['--font-file', 'DejaVuSans.woff2', '--size', '12', '--name', 'Sans12'], 'woff2-cli.font')),
    'WOFF2 gleicht zeichenwerk-cli Byte für Byte');
  await page.getByLabel('Abstand (TT):').fill('0');
  await untilCommand('--font-file DejaVuSans.woff2');

  // An opened font text: shown, downloaded as it is under its name, its preview against
  // zeichenwerk-cli --preview on paper at 1x; "Gezeigt:" switches back.
  const png = join(folder, 'preview.png');
  execFileSync(args.cli, ['--font-text', 'cli.font', '--preview', 'preview.png'], { cwd: folder });
  await page.getByLabel('Fontdatei öffnen…').setInputFiles(join(folder, 'cli.font'));
  await until(() => document.getElementById('previewSource').textContent.includes('cli.font'));
  check(await page.getByRole('radio', { name: 'cli.font' }).isChecked(), 'gezeigt: die geöffnete Datei');
  const opened = await downloaded('Fontdatei herunterladen', 'opened.font');
  check(opened.name === 'cli.font' && opened.bytes.equals(main.bytes), `Download der geöffneten Datei: ${opened.name}`);
  check((await downloaded('Vorschau als PNG', 'opened.png')).name === 'cli.png', 'das PNG heißt nach der geöffneten Datei');
  const size = await page.evaluate(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    return [image.width, image.height];
  }, readFileSync(png).toString('base64'));
  await page.getByLabel('Anzeige:', { exact: true }).selectOption('own');
  await page.getByLabel('Breite der Anzeige in Pixeln').fill(String(size[0]));
  await page.getByLabel('Höhe der Anzeige in Pixeln').fill(String(size[1]));
  await page.getByLabel('Darstellung:').selectOption({ label: 'Papier' });
  await page.getByLabel('Zoom:').selectOption({ label: '1×' });
  await until((width) => document.getElementById('display1').width === width, size[0]);
  const differing = await page.evaluate(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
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

  // The display's own size keeps to its field's range.
  for (const typed of ['0', '-5', '5000', '2,5']) {
    await page.getByLabel('Breite der Anzeige in Pixeln').fill(typed);
    await until((typed) => document.getElementById('error-displayWidth').textContent.includes(`„${typed}“`), typed);
    check((await text('error-displayWidth')).startsWith(`Breite der Anzeige: „${typed}“ ist keine ganze Zahl von 1 bis 1024`) &&
      !(await page.locator('#display1').isVisible()), `Anzeigebreite ${typed} abgelehnt: ${await text('error-displayWidth')}`);
  }
  await page.getByLabel('Breite der Anzeige in Pixeln').fill(String(size[0]));
  await until(() => document.getElementById('error-displayWidth').textContent === '');

  // What the preview cannot draw is named as it is: no phantom code 0 for a character
  // the code page lacks, an invisible one by its code point.
  for (const [sample, named] of [['A→', '„→“'], ['A\u0081', 'U+0081']]) {
    await page.getByLabel('Beispieltext:').fill(sample);
    await until((named) => document.getElementById('previewNote').textContent.includes(named), named);
    const note = await text('previewNote');
    check(!note.includes('Nicht im Font'), `Beispieltext ${JSON.stringify(sample)}: ${note}`);
  }

  // An engine error of the preview shows in place of the picture, and the page goes on.
  {
    const say = async (how, part) => {
      await page.evaluate((how) => {
        engine.preview = how === 'refuse'
          ? () => ({ error: 'Das Vorschaubild wäre 70000 × 9 Pixel groß', field: 'preview' })
          : () => { throw new Error('kaputt'); };
      }, how);
      await page.getByLabel('Beispieltext:').fill(how);
      await until((part) => !document.getElementById('previewEmpty').hidden &&
        document.getElementById('previewEmpty').textContent.includes(part), part);
      return text('previewEmpty');
    };
    check((await say('refuse', 'Vorschaubild')) === 'Das Vorschaubild wäre 70000 × 9 Pixel groß.',
      'eine Ablehnung der Vorschau steht an ihrer Stelle');
    check((await say('throw', 'ging nicht')).includes('kaputt'), 'ein Fehler der Vorschau steht an ihrer Stelle');
    await page.evaluate(() => { delete engine.preview; });
    await page.getByLabel('Beispieltext:').fill('');
    await until(() => !document.getElementById('display1').hidden);
    check(true, 'danach zeichnet die Vorschau wieder');
  }

  // A binary file opened as a font text is called no text, not quoted as escapes; a
  // broken one names its line; a font text dropped on the font's zone is opened.
  await page.getByLabel('Fontdatei öffnen…').setInputFiles(join(folder, 'bild.font'));
  await until(() => document.getElementById('error-fontText').textContent !== '');
  const binaryError = await text('error-fontText');
  check(binaryError.includes('keine Textdatei') && !binaryError.includes('\\x'), `Binärdatei als Fonttext: ${binaryError}`);
  const broken = join(folder, 'kaputt.font');
  writeFileSync(broken, readFileSync(join(folder, 'cli.font')).toString('latin1').replace('$asm', '$asn'), 'latin1');
  await page.getByLabel('Fontdatei öffnen…').setInputFiles(broken);
  await until(() => /kaputt\.font: Zeile/.test(document.getElementById('error-fontText').textContent));
  check(/kaputt\.font: Zeile \d+: /.test(await text('error-fontText')), `kaputter Fonttext: ${await text('error-fontText')}`);
  await page.getByRole('radio', { name: 'Konvertierung' }).check();
  await untilCommand('--font-file DejaVuSans.woff2');
  check((await downloaded('Fontdatei herunterladen', 'back.font')).name === 'Sans12.font', 'zurück zur Konvertierung: ihr Download');
  const drop = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(bytes)], 'gezogen.font'));
    return transfer;
  }, [...main.bytes]);
  await page.dispatchEvent('#dropZone', 'drop', { dataTransfer: drop });
  await until(() => document.getElementById('previewSource').textContent.includes('gezogen.font'));
  check((await text('error-font')) === '', 'ein gezogener Fonttext wird geöffnet, nicht als Schrift abgelehnt');

  // The program's own character set ("Eigener Zeichensatz", folded until used): maps from
  // the run's font and from a second font file, a program's characters packed, each
  // download against zeichenwerk-cli and the shown command in a shell; "Bytes: N" as --info
  // says it, the BASCOM string of the sample; the flash limit and a bad map refused at
  // their fields, mended without a trace.
  {
    const field = async (id) => ({ message: await text(`error-${id}`), invalid: await invalid(id) });
    const settle = () => until(() => document.getElementById('commandLine').textContent !== '' &&
      !document.getElementById('download').disabled);
    await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
    await untilCommand('--font-file DejaVuSans.ttf');
    await page.locator('#charsetDetails summary').click();
    await page.getByLabel('Beispieltext:').fill('25°C');
    const base = ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--name', 'Sans12'];
    const program = 'Lcd "25°C ± 1 → µ"\r\nPrint "Größe"\r\n';
    writeFileSync(join(folder, 'programm.bas'), program);
    // The second font lies beside the first, where the shown command finds it.
    copyFileSync(dejavu('DejaVuSansMono.ttf'), join(folder, 'DejaVuSansMono.ttf'));
    // What the BASCOM editor saves: the code page's bytes (° as 0xB0), which the page reads
    // as they are, not as UTF-8.
    writeFileSync(join(folder, 'ansi.bas'), Buffer.from('Lcd "Temp 21°C"\r\n', 'latin1'));
    const cases = [
      { name: 'Zuordnung aus der Schrift', to: '127', maps: '127=°', cli: ['--last', '127', '--map', '127=°'], bytes: true, caption: '127 °' },
      { name: 'Zuordnung aus einer zweiten Schrift', to: '130', maps: '127=U+2192,128=U+25CF@DejaVuSansMono.ttf',
        mapFont: 'DejaVuSansMono.ttf', cli: ['--last', '130', '--map', '127=U+2192,128=U+25CF@DejaVuSansMono.ttf'], caption: '128 ●' },
      { name: 'eingefügtes Programm, gepackt', program, pack: true, cli: ['--chars-from', 'programm.bas', '--pack'] },
      { name: 'Programm als Datei in Windows-1252', programFile: 'ansi.bas', cli: ['--chars-from', 'ansi.bas'] },
    ];
    for (const c of cases) {
      if (c.mapFont) {
        await page.getByLabel('Zweite Schrift:').setInputFiles(join(folder, c.mapFont));
        await until((name) => document.getElementById('mapFonts').textContent.includes(name), c.mapFont);
      }
      await page.getByLabel('Bis:').fill(c.to || '255');
      await page.getByLabel('Zuordnung:').fill(c.maps || '');
      if (c.programFile) await page.getByLabel('Programm wählen…').setInputFiles(join(folder, c.programFile));
      else await page.getByLabel('Programmtext:').fill(c.program || '');
      await page.getByLabel(/Packen:/).setChecked(Boolean(c.pack));
      await page.waitForTimeout(100);
      await settle();
      const made = await downloaded('Fontdatei herunterladen', 'charset.font');
      const argv = [...base, ...c.cli];
      const run = spawnSync(args.cli, [...argv, '-o', 'charset-cli.font'], { cwd: folder, encoding: 'utf8' });
      const expected = readFileSync(join(folder, 'charset-cli.font'));
      check(run.status === 0 && made.bytes.equals(expected), `${c.name}: Download gleicht zeichenwerk-cli ${c.cli.join(' ')} (${expected.length} Bytes)`);
      const shownCommand = await command();
      check(runShown(shownCommand, 'charset-shown.font').equals(expected) && !shownCommand.includes('--chars-from'),
        `${c.name}: die gezeigte Befehlszeile macht dieselbe Datei: ${shownCommand}`);
      const bytesLine = info(argv).at(6);
      check((await text('flashBytes')) === `Bytes: ${bytesLine}`, `${c.name}: ${await text('flashBytes')} wie --info`);
      // The packed characters with their {ddd}, as zeichenwerk-cli's hints name them.
      const hints = run.stderr.split('\n').filter((line) => line.includes('steht auf Code'))
        .map((line) => line.replace(/^zeichenwerk-cli: Hinweis: /, ''));
      const listed = await page.locator('#packedList li').allTextContents();
      check(listed.join('|') === hints.join('|') && (!c.pack || (hints.length === 6 && listed[0].includes('{'))),
        `${c.name}: gepackt ${listed.length ? listed.join(' ') : 'nichts'}`);
      // "Alle Zeichen" names a mapped code by its character, not the code page's.
      if (c.caption) {
        const captions = await page.locator('#allCharacters figcaption').allTextContents();
        check(captions.includes(c.caption), `${c.name}: „Alle Zeichen“ nennt ${c.caption}`);
      }
      if (c.bytes) {
        await until(() => document.getElementById('bascomHint').textContent !== '');
        check((await text('bascomHint')) === 'Im Programm als BASCOM-String: "25{127}C"', `Beispieltext 25°C: ${await text('bascomHint')}`);
      }
    }
    // A character the code page lacks, unpacked: refused at "Programmtext:", in the page's
    // names of its controls; "Packen:" mends it.
    await page.getByLabel('Programmtext:').fill('Lcd "→"');
    await until(() => document.getElementById('error-program').textContent !== '');
    const lacking = await field('program');
    check(lacking.message === 'Programmtext: das Zeichen „U+2192 →“ gibt es in Windows-1252 nicht; „Packen“ legt es auf ' +
      'freie Codes bis 127, „Zuordnung:“ auf Codes nach Wahl.' && lacking.invalid === 'true' && (await disabled('download')),
    `Programm mit → ungepackt: ${lacking.message}`);
    await page.getByLabel(/Packen:/).check();
    await settle();
    check((await field('program')).message === '' && (await invalid('program')) === null &&
      (await page.locator('#packedList li').allTextContents()).join('|') === '„U+2192 →“ steht auf Code 127; im Programm {127} schreiben.',
    'gepackt: Meldung und Markierung weg, → auf {127}');
    await page.getByLabel('Programmtext:').fill('');
    await page.getByLabel(/Packen:/).setChecked(false);

    // "Höchstens Bytes:": a larger font fails with zeichenwerk-cli's message, no download.
    await page.getByLabel('Bis:').fill('200');
    await page.getByLabel('Zuordnung:').fill('');
    await page.getByLabel('Höchstens Bytes:').fill('3000');
    await until(() => document.getElementById('error-maxBytes').textContent !== '');
    const over = spawnSync(args.cli, [...base, '--last', '200', '--max-bytes', '3000', '-o', 'over.font'], { cwd: folder, encoding: 'utf8' });
    const limit = await field('maxBytes');
    check(over.status === 1 && limit.message === `Höchstens Bytes: ${over.stderr.trim().replace(/^zeichenwerk-cli: /, '')}` &&
      limit.invalid === 'true' && (await disabled('download')) && (await command()) === '',
      `Höchstens Bytes 3000: ${limit.message}`);
    await page.getByLabel('Höchstens Bytes:').fill('100000');
    await untilCommand('--max-bytes 100000');
    check((await field('maxBytes')).message === '' && (await invalid('maxBytes')) === null && !(await disabled('download')) &&
      runShown(await command(), 'limit-shown.font').equals(cli([...base, '--last', '200', '--max-bytes', '100000'], 'limit-cli.font')),
      `Höchstens Bytes 100000: Meldung weg, Download wie --max-bytes 100000`);
    // Below the header and one byte, or beyond the command line's range, is no limit.
    for (const typed of ['4', '100000000', '3,5']) {
      await page.getByLabel('Höchstens Bytes:').fill(typed);
      await until((typed) => document.getElementById('error-maxBytes').textContent.includes(`„${typed}“`), typed);
      const wrong = await field('maxBytes');
      check(wrong.message === `Höchstens Bytes: „${typed}“ ist keine ganze Zahl von 5 bis 99999999.` && wrong.invalid === 'true' &&
        (await disabled('download')), `Höchstens Bytes ${typed}: ${wrong.message}`);
    }
    await page.getByLabel('Höchstens Bytes:').fill('');

    // A bad map is refused at "Zuordnung:" in zeichenwerk-cli's words; mended, all goes.
    for (const [maps, named, says] of [['300=°', '300=°', /^Zuordnung: „300=°“: Code 300 liegt nicht im Bereich 32\.\.200\.$/],
      ['127=°x', '127=°x', /^Zuordnung: „127=°x“: nach dem Zeichen steht mehr/],
      ['128=U+25CF@Fehlt.ttf', 'Fehlt.ttf', /^Zuordnung: die Schriftdatei „Fehlt\.ttf“ ist nicht geladen; „Zweite Schrift:“ lädt sie\.$/]]) {
      await page.getByLabel('Zuordnung:').fill(maps);
      await until((named) => document.getElementById('error-maps').textContent.includes(named), named);
      const bad = await field('maps');
      check(says.test(bad.message) && bad.invalid === 'true' && (await command()) === '' && (await disabled('download')),
        `Zuordnung ${maps}: ${bad.message}`);
    }
    await page.getByLabel('Zuordnung:').fill('');
    await page.getByLabel('Bis:').fill('255');
    await page.getByLabel('Beispieltext:').fill('');
    await untilCommand('--last 255');
    check((await field('maps')).message === '' && (await invalid('maps')) === null && (await text('bascomHint')) === '',
      'Zuordnung geleert: Meldung und Markierung weg');
  }

  // Every control has an accessible name and is reached by the keyboard.
  const controls = await page.evaluate(() => [...document.querySelectorAll('input, select, textarea, button, [tabindex="0"]')]
    .filter((e) => !e.disabled && !e.closest('[hidden]')).map((e) => e.id).filter((id) => id));
  const reached = new Set();
  await page.locator('body').focus();
  for (let i = 0; i < controls.length * 2 + 10; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement && document.activeElement.id));
  }
  const unreached = controls.filter((id) => !reached.has(id) && id !== 'showConverted' && id !== 'showOpened');
  check(unreached.length === 0, `alle ${controls.length} Bedienelemente per Tab erreichbar${unreached.length ? ': es fehlen ' + unreached.join(', ') : ''}`);
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`));
  check(violations.length === 0, `axe-core meldet nichts Ernstes${violations.length ? ': ' + violations.join(' | ') : ''}`);

  // The first font a fresh page gets is a bitmap font without a strike at 12 pt: only
  // the size is named as the fault, nothing is left over in the font's own box.
  {
    const fresh = await openPage(context);
    await fresh.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'small.otb'));
    await fresh.waitForFunction(() => document.getElementById('error-size').textContent !== '');
    const fontBox = await fresh.locator('#error-font').textContent();
    check(fontBox === '', `Bitmap-Schrift zuerst: kein Fehler bei der Schrift (${fontBox})`);
    check((await fresh.locator('#fontName').textContent()) === 'Schrift: small.otb', 'Bitmap-Schrift bleibt geladen');
    await fresh.close();
  }

  // Fonts of this computer: the command names them by family, "Schnitt:" takes the
  // family's face of that style; an empty or refused list says so; without the API the
  // button is not there.
  {
    const faces = [['DejaVu Sans', 'Book', 'DejaVu Sans', 'DejaVuSans', 'DejaVuSans.ttf'],
      ['DejaVu Sans', 'Bold', 'DejaVu Sans Bold', 'DejaVuSans-Bold', 'DejaVuSans-Bold.ttf']]
      .map(([family, style, fullName, postscriptName, file]) =>
        ({ family, style, fullName, postscriptName, bytes: readFileSync(dejavu(file)).toString('base64') }));
    const local = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'de-DE', acceptDownloads: true });
    await local.addInitScript((faces) => {
      window.queryLocalFonts = async () => {
        if (window.localFonts === 'refused') throw new DOMException('nicht erlaubt', 'NotAllowedError');
        if (window.localFonts === 'none') return [];
        return faces.map((face) => ({ ...face,
          blob: async () => new Blob([Uint8Array.from(atob(face.bytes), (c) => c.charCodeAt(0))]) }));
      };
    }, faces);
    const lp = await openPage(local);
    for (const [mode, says] of [['refused', 'gibt die Schriften dieses Rechners nicht frei'], ['none', 'nennt keine Schriften']]) {
      await lp.evaluate((mode) => { window.localFonts = mode; }, mode);
      await lp.getByRole('button', { name: 'Schriften dieses Rechners…' }).click();
      await lp.waitForFunction(() => document.getElementById('error-font').textContent !== '');
      check((await lp.locator('#error-font').textContent()).includes(says), `Schriften dieses Rechners (${mode}): ${await lp.locator('#error-font').textContent()}`);
    }
    await lp.evaluate(() => { window.localFonts = 'all'; });
    await lp.getByRole('button', { name: 'Schriften dieses Rechners…' }).click();
    await lp.getByLabel('Schrift dieses Rechners:').selectOption({ label: 'DejaVu Sans Bold' });
    await lp.waitForFunction(() => document.getElementById('commandLine').textContent.includes('--font'));
    await lp.getByLabel('Fontname:').fill('Lokal');
    for (const [style, flags] of [['Fett', ['--bold']], ['Normal', []]]) {
      await lp.getByLabel('Schnitt:').selectOption({ label: style });
      await lp.waitForFunction((bold) => document.getElementById('commandLine').textContent.includes('--bold') === bold &&
        document.getElementById('commandLine').textContent.includes('Lokal'), flags.length > 0);
      const shownLocal = await lp.locator('#commandLine').textContent();
      const promise = lp.waitForEvent('download');
      await lp.getByRole('button', { name: 'Fontdatei herunterladen' }).click();
      const saved = join(folder, 'local.font');
      await (await promise).saveAs(saved);
      check(shownLocal.startsWith('zeichenwerk-cli --font "DejaVu Sans" --size 12') && !shownLocal.includes('--font-file') &&
        readFileSync(saved).equals(cli(['--font', 'DejaVu Sans', '--size', '12', ...flags, '--name', 'Lokal'], 'local-cli.font')),
        `Schrift dieses Rechners, ${style}: ${shownLocal} macht den Download`);
    }
    await local.close();
    const without = await browser.newContext({ locale: 'de-DE' });
    await without.addInitScript(() => { delete Window.prototype.queryLocalFonts; delete window.queryLocalFonts; });
    const wp = await openPage(without);
    check(!(await wp.getByRole('button', { name: 'Schriften dieses Rechners…' }).isVisible()),
      'ohne Local Font Access kein Knopf „Schriften dieses Rechners…“');
    await without.close();
  }

  if (args.screenshots) {
    // The README's picture: a fresh page with DejaVu Sans 12 pt and trimmed edges.
    const pictured = await openPage(context);
    await pictured.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
    await pictured.getByLabel('Oben:').fill('0');
    await pictured.getByLabel('Rechts:').fill('1');
    await pictured.getByLabel('Zoom:').selectOption({ label: '2×' });
    await pictured.waitForFunction(() => document.getElementById('commandLine').textContent.includes('--right 1'));
    await pictured.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    await pictured.screenshot({ path: join(args.screenshots, 'web-page.png') });
  }

  // 200 % zoom and a phone's width: nothing cut off to the side.
  for (const [name, options] of [['200 %', { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 }],
    ['390 px', { viewport: { width: 390, height: 844 } }]]) {
    const narrow = await browser.newContext({ ...options, locale: 'de-DE' });
    const small = await openPage(narrow);
    await small.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
    await small.waitForFunction(() => document.getElementById('commandLine').textContent !== '');
    const overflow = await small.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(overflow <= 0, `bei ${name} kein seitliches Scrollen (${overflow} px zu breit)`);
    if (args.screenshots && name === '200 %') await small.screenshot({ path: join(args.screenshots, 'web-page-200.png') });
    await narrow.close();
  }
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

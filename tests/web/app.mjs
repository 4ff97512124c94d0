// The web page as an app, in Debian's chromium (playwright-core) with a profile of its
// own, served from build-web/ on the loopback: the manifest as Chromium's own check sees
// it, the service worker and its cache, the font text view and its copy, the settings
// across a reload and "Zurücksetzen", files through the launch queue and saving into an
// opened .font and "Speichern unter…" (with handles of the origin's private file system:
// the browser's save dialog and its question before writing a file cannot be answered
// headless), a reload with the network off and the server gone that converts DejaVu Sans
// as zeichenwerk-cli does, and the installed app's file handling (Chromium's PWA domain
// installs the app and hands it files as the system's file association would).
//   node app.mjs --site build-web --cli ZEICHENWERK_CLI --dejavu DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';
import { readArgs } from './args.mjs';

const args = readArgs('app.mjs', ['site', 'cli', 'dejavu']);
args.cli = resolve(args.cli);
const folder = mkdtempSync(join(tmpdir(), 'zw-web-app-'));
copyFileSync(join(args.dejavu, 'DejaVuSans.ttf'), join(folder, 'DejaVuSans.ttf'));

let failures = 0;
function check(ok, what) {
  if (ok) {
    console.log(`ok   ${what}`);
  } else {
    failures += 1;
    console.error(`FAIL ${what}`);
  }
}
function skip(what) {
  console.log(`SKIP ${what}`);
}

function cli(argv, output) {
  execFileSync(args.cli, [...argv, '-o', output], { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  return readFileSync(join(folder, output));
}

// The font text as the page's view shows it: lines without CR, read as Windows-1252 by
// the system's iconv (Node's own decoder takes Windows-1252 for Latin-1).
function shown(bytes) {
  return execFileSync('iconv', ['-f', 'CP1252', '-t', 'UTF-8'], { input: bytes }).toString().replace(/\r\n/g, '\n');
}

// Waits for a state of the page; false when it does not come within `timeout` ms.
function until(page, state, arg, timeout = 10000) {
  return page.waitForFunction(state, arg, { timeout }).then(() => true, () => false);
}

async function ready(page) {
  await page.waitForSelector('body[data-ready="true"]');
}

// Sets controls by id ({id: value}, a checkbox by a boolean) as a user's input does.
async function setControls(page, values) {
  for (const [id, value] of Object.entries(values)) {
    await page.evaluate(({ id, value }) => {
      const control = document.getElementById(id);
      if (control.type === 'checkbox') control.checked = value; else control.value = value;
      control.dispatchEvent(new Event('input', { bubbles: true }));
      control.dispatchEvent(new Event('change', { bubbles: true }));
    }, { id, value });
  }
}

async function loadDejaVu(page, label) {
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
  await page.getByLabel('Fontname:').fill(label);
  await page.waitForFunction((label) => document.getElementById('commandLine').textContent.endsWith(`-o ${label}.font`) &&
    !document.getElementById('download').disabled, label);
}

async function download(page, name) {
  const waiting = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Fontdatei herunterladen' }).click();
  const saved = join(folder, name);
  const done = await waiting;
  const failure = await done.failure();
  if (failure) throw new Error(`Download ${name}: ${failure}`);
  await done.saveAs(saved);
  return readFileSync(saved);
}

// The page's own command line, run by zeichenwerk-cli.
function cliOfCommandLine(command, output) {
  // The shown line as a shell reads it, with the program named by its path.
  const match = /^zeichenwerk-cli (.*) -o \S+$/.exec(command);
  if (!match) throw new Error(`Befehlszeile: ${command}`);
  execFileSync('sh', ['-c', `"$0" ${match[1]} -o "$1"`, args.cli, output], { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  return readFileSync(join(folder, output));
}

// Reads and writes files of the origin's private file system, inside the page.
async function privateFile(page, name, base64 = null) {
  return page.evaluate(async ({ name, base64 }) => {
    const root = await navigator.storage.getDirectory();
    const handle = await root.getFileHandle(name, { create: true });
    if (base64 !== null) {
      const writable = await handle.createWritable();
      await writable.write(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
      await writable.close();
    }
    const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }, { name, base64 }).then((text) => Buffer.from(text, 'base64'));
}

const launchArgs = ['--lang=de-DE',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
const profile = mkdtempSync(join(tmpdir(), 'zw-web-app-profile-'));
let context;
let server;
try {
  server = await startServer(args.site);
  const url = server.url;
  // A profile of its own: Chromium installs no app from a private (incognito) context.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZW_CHROMIUM || '/usr/bin/chromium', args: launchArgs,
    viewport: { width: 1280, height: 720 }, locale: 'de-DE', acceptDownloads: true,
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url.slice(0, -1) });
  const page = context.pages()[0] || await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(url);
  await ready(page);
  const defaults = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('main input, main select, main textarea')]
    .filter((e) => e.id && e.type !== 'file' && !e.readOnly).map((e) => [e.id, e.type === 'checkbox' ? e.checked : e.value])));

  // The manifest, as Chromium reads it and judges the page installable.
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.url === `${url}manifest.webmanifest` && manifest.errors.length === 0,
    `Manifest ohne Fehler (${manifest.errors.map((e) => e.message).join('; ')})`);
  const installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
  check(installability.length === 0, `Chromium nennt keinen Grund gegen das Installieren${installability.length ? ': ' + installability.map((e) => e.errorId).join(', ') : ''}`);
  const declared = JSON.parse(manifest.data);
  for (const icon of declared.icons.filter((i) => i.type === 'image/png')) {
    const png = readFileSync(join(args.site, icon.src));
    const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    check(size === icon.sizes, `Symbol ${icon.src} ist ${size} groß, wie das Manifest sagt (${icon.sizes})`);
  }

  // The service worker controls the page and keeps every file of the build.
  // The worker takes over the page that registered it once it is active (clients.claim).
  await until(page, () => Boolean(navigator.serviceWorker.controller));
  const worker = await page.evaluate(() => navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL);
  check(worker === `${url}sw.js`, `der Service Worker lenkt die Seite (${worker})`);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const name of names) for (const request of await (await caches.open(name)).keys()) files.push(new URL(request.url).pathname.slice(1));
    return { names, files };
  });
  const built = readdirSync(args.site).sort();
  // The worker itself is the browser's to keep.
  const missing = built.filter((name) => name !== 'sw.js' && !kept.files.includes(name));
  check(kept.names.length === 1 && /^zeichenwerk-[0-9a-f]{10}$/.test(kept.names[0]) && missing.length === 0 && kept.files.includes(''),
    `ein Cache ${kept.names.join(', ')} mit allen ${built.length - 1} Dateien${missing.length ? '; es fehlen ' + missing.join(', ') : ''}`);
  const versioned = built.filter((name) => !/^(index\.html|sw\.js|manifest\.webmanifest|zeichenwerk(-\d+\.png|\.svg))$/.test(name));
  const version = kept.names[0].slice('zeichenwerk-'.length);
  // The page's own style sheet and scripts are inside index.html (scripts/web_assemble.py).
  check(versioned.join() === [`warm-up.${version}.ttf`, `zeichenwerk_engine.${version}.js`, `zeichenwerk_engine.${version}.wasm`].join(),
    `die Dateien der Seite tragen die Fassung ${version} im Namen: ${versioned.join(', ')}`);

  // Published in a folder of a site, the page keeps to that folder: its worker, its
  // cache and the app's scope.
  {
    const site = mkdtempSync(join(tmpdir(), 'zw-web-app-site-'));
    symlinkSync(resolve(args.site), join(site, 'zeichenwerk'));
    const other = await startServer(site);
    try {
      const inFolder = await context.newPage();
      await inFolder.goto(`${other.url}zeichenwerk/`);
      await ready(inFolder);
      await until(inFolder, () => Boolean(navigator.serviceWorker.controller));
      const scope = await inFolder.evaluate(async () => [navigator.serviceWorker.controller?.scriptURL,
        (await navigator.serviceWorker.getRegistration()).scope]);
      const folderManifest = await (await context.newCDPSession(inFolder)).send('Page.getAppManifest');
      const start = new URL(JSON.parse(folderManifest.data).start_url, folderManifest.url).href;
      check(scope[0] === `${other.url}zeichenwerk/sw.js` && scope[1] === `${other.url}zeichenwerk/` &&
        folderManifest.errors.length === 0 && start === `${other.url}zeichenwerk/`,
      `in einem Ordner der Website: Worker ${scope.join(', ')}, Start ${start}`);
      await inFolder.close();
    } finally {
      other.stop();
      rmSync(site, { recursive: true, force: true });
    }
  }

  // A new build on the same address: its worker fetches its files whole into a cache of
  // its own and waits while the old page is open, which offers "Neue Fassung laden"; then
  // the page reloads in the new build and the old cache is gone. The new build is this one
  // with one script more in the page, named anew by scripts/web_assemble.py.
  {
    const site = mkdtempSync(join(tmpdir(), 'zw-web-app-update-'));
    const builds = [join(site, 'build-1'), join(site, 'build-2')];
    cpSync(resolve(args.site), builds[0], { recursive: true });
    // An hour older: HTTP dates count whole seconds, and a worker the server calls "not
    // modified since" is no new worker.
    const hourAgo = new Date(Date.now() - 3600 * 1000);
    for (const name of readdirSync(builds[0])) utimesSync(join(builds[0], name), hourAgo, hourAgo);
    const versioned = /^(.*)\.[0-9a-f]{10}(\.[a-z0-9]+)$/;
    mkdirSync(builds[1]);
    const names = readdirSync(builds[0]);
    for (const name of names) {
      let bytes = readFileSync(join(builds[0], name));
      if (/\.(html|js|css|webmanifest)$/.test(name)) {
        let text = bytes.toString();
        for (const other of names) text = text.replaceAll(other, other.replace(versioned, '$1$2'));
        if (name === 'index.html') text = text.replace('</body>', '<script>window.zwNewBuild = true;</script>\n</body>');
        bytes = Buffer.from(text);
      }
      writeFileSync(join(builds[1], name.replace(versioned, '$1$2')), bytes);
    }
    execFileSync('python3', [join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../../scripts/web_assemble.py'), builds[1]],
      { stdio: ['ignore', 'ignore', 'inherit'] });
    symlinkSync(builds[0], join(site, 'zeichenwerk'));
    const other = await startServer(site);
    try {
      const updated = await context.newPage();
      await updated.goto(`${other.url}zeichenwerk/`);
      await ready(updated);
      await until(updated, () => Boolean(navigator.serviceWorker.controller));
      const cachesOf = () => updated.evaluate(() => caches.keys());
      const before = await cachesOf();
      rmSync(join(site, 'zeichenwerk'));
      symlinkSync(builds[1], join(site, 'zeichenwerk'));
      await updated.reload();
      await ready(updated);
      // The page asks for a new worker once a start.
      const offered = await until(updated, () => !document.getElementById('appUpdate').hidden, undefined, 30000);
      const during = await cachesOf();
      const stillOld = await updated.evaluate(() => window.zwNewBuild !== true);
      if (offered) {
        await Promise.all([updated.waitForEvent('load'), updated.getByRole('button', { name: 'Neue Fassung laden' }).click()]);
        await ready(updated);
      }
      const after = await cachesOf();
      const newBuild = await updated.evaluate(() => window.zwNewBuild === true);
      const files = await updated.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys())
        .map((request) => new URL(request.url).pathname.split('/').pop()));
      const wanted = readdirSync(builds[1]).filter((name) => name !== 'sw.js');
      check(offered && stillOld && during.length === 2, `die alte Seite bleibt und bietet die neue Fassung an (Caches ${during.join(', ')})`);
      check(before.length === 1 && after.length === 1 && before[0] !== after[0] && newBuild &&
        wanted.every((name) => files.includes(name)),
      `„Neue Fassung laden“: die Seite läuft in der neuen Fassung, ihr Cache ${after} ersetzt ${before} ganz`);
      await updated.close();
    } finally {
      other.stop();
      rmSync(site, { recursive: true, force: true });
    }
  }

  // The font text view holds the download's bytes; "Fonttext kopieren" copies it.
  await page.waitForSelector('body[data-warmed-up="true"]');
  await loadDejaVu(page, 'Sans12');
  const downloaded = await download(page, 'first.font');
  const expected12 = cli(['--font-file', 'DejaVuSans.ttf', '--size', '12', '--name', 'Sans12'], 'cli12.font');
  check(downloaded.equals(expected12), `nach dem Aufwärmen gleicht der Download zeichenwerk-cli (${expected12.length} Bytes)`);
  const view = await page.getByLabel('Inhalt Datei (nur zum Lesen):').inputValue();
  check(view === shown(expected12), 'die Ansicht „Inhalt Datei“ zeigt den Text des Downloads');
  check(await page.getByLabel('Inhalt Datei (nur zum Lesen):').evaluate((e) => e.readOnly), 'die Ansicht lässt sich nicht bearbeiten');
  await page.getByRole('button', { name: 'Fonttext kopieren' }).click();
  await page.waitForFunction(() => document.getElementById('copiedFontText').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied === view, `„Fonttext kopieren“ legt den Text in die Zwischenablage (${copied.length} Zeichen)`);

  // Another warm-up between two conversions leaves the loaded font in place.
  await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(performance.getEntriesByType('resource')
      .find((e) => /warm-up\.[0-9a-f]+\.ttf$/.test(e.name)).name)).arrayBuffer());
    module.warmUp(bytes);
  });
  await page.getByLabel('Größe:').fill('13');
  await page.waitForFunction(() => document.getElementById('commandLine').textContent.includes('--size 13'));
  check((await download(page, 'after-warm-up.font')).equals(cli(['--font-file', 'DejaVuSans.ttf', '--size', '13', '--name', 'Sans12'], 'cli13.font')),
    'ein Aufwärmen zwischendurch lässt die Schrift der Seite, wie sie war');

  // Settings survive a reload; the wished edges, which belong to a font, do not.
  const changes = { size: '14', style: 'b', hinting: 'auto', cell: 'ink', underline: true, to: '200',
    blank: '127,129', label: 'Sans14', format: 'hex', spacing: '1', comment: true, look: '3', zoom: '2', sample: 'Hallo' };
  const codePages = await page.evaluate(() => [...document.getElementById('codePage').options].map((o) => o.value));
  changes.codePage = codePages.find((name) => name !== defaults.codePage && name === '1250') || codePages[1];
  await setControls(page, changes);
  await page.getByLabel('Oben:').fill('1');
  await page.reload();
  await ready(page);
  const restored = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
    const control = document.getElementById(id);
    return [id, control.type === 'checkbox' ? control.checked : control.value];
  })), Object.keys(changes));
  const lost = Object.keys(changes).filter((id) => restored[id] !== changes[id]);
  check(lost.length === 0, `nach dem Neuladen stehen ${Object.keys(changes).length} Einstellungen wie zuvor${lost.length ? '; anders: ' + lost.map((id) => `${id}=${restored[id]}`).join(', ') : ''}`);
  check((await page.getByLabel('Oben:').inputValue()) === '', 'die gewünschten Ränder einer Schrift bleiben nicht');
  await page.getByLabel('Schriftdatei:').setInputFiles(join(folder, 'DejaVuSans.ttf'));
  await page.waitForFunction(() => document.getElementById('commandLine').textContent.includes('-o Sans14.font') &&
    !document.getElementById('download').disabled);
  const command = await page.locator('#commandLine').textContent();
  check(['--size 14', '--bold', '--hinting auto', '--cell ink', '--underline', '--last 200', '--hex', '--spacing 1', '--comment', `--codepage ${changes.codePage}`]
    .every((word) => command.includes(word)), `die bewahrten Einstellungen gelten für die Umwandlung: ${command}`);
  check((await download(page, 'restored.font')).equals(cliOfCommandLine(command, 'restored-cli.font')),
    'mit ihnen gleicht der Download dem, was zeichenwerk-cli mit der gezeigten Befehlszeile schreibt');

  // "Zurücksetzen": every control at its default, also after the next reload.
  await page.getByRole('button', { name: 'Zurücksetzen' }).click();
  const current = () => page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
    const control = document.getElementById(id);
    return [id, control.type === 'checkbox' ? control.checked : control.value];
  })), Object.keys(defaults));
  const differ = (values) => Object.keys(defaults).filter((id) => values[id] !== defaults[id]);
  let off = differ(await current());
  check(off.length === 0, `„Zurücksetzen“ stellt alle ${Object.keys(defaults).length} Einstellungen auf den Anfang${off.length ? '; anders: ' + off.join(', ') : ''}`);
  check(await until(page, () => document.getElementById('commandLine').textContent.endsWith('-o MyFont8x16.font')) &&
    (await download(page, 'reset.font')).equals(cli(['--font-file', 'DejaVuSans.ttf', '--size', '12'], 'cli-default.font')),
  'die geladene Schrift wird mit ihnen neu umgewandelt, wie zeichenwerk-cli ohne Einstellungen');
  await page.reload();
  await ready(page);
  off = differ(await current());
  check(off.length === 0, `nach dem Neuladen bleibt es beim Anfang${off.length ? '; anders: ' + off.join(', ') : ''}`);

  // The character set's fields are kept too: a map, a flash limit and a program's text
  // with packing come back after a reload, unfolded, and the download of the kept state
  // is the file zeichenwerk-cli writes with the shown command; "Zurücksetzen" empties them.
  {
    const kept = { maps: '127=°', maxBytes: '100000', programKind: 'text', program: 'Temperatur 25°C ≤ 30 Ω\n', pack: true };
    await setControls(page, kept);
    await page.reload();
    await ready(page);
    const values = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
      const control = document.getElementById(id);
      return [id, control.type === 'checkbox' ? control.checked : control.value];
    })), Object.keys(kept));
    const lostHere = Object.keys(kept).filter((id) => values[id] !== kept[id]);
    check(lostHere.length === 0 && (await page.locator('#charsetDetails').evaluate((e) => e.open)),
      `nach dem Neuladen stehen Zuordnung, Höchstens Bytes und das Programm wie zuvor, aufgeklappt${lostHere.length ? '; anders: ' + lostHere.join(', ') : ''}`);
    await loadDejaVu(page, 'Eigen');
    const planned = await page.locator('#commandLine').textContent();
    const packed = await page.locator('#packedList li').allTextContents();
    check(['--last 127', '--map', '--max-bytes 100000'].every((word) => planned.includes(word)) && packed.length === 2 &&
      (await download(page, 'charset.font')).equals(cliOfCommandLine(planned, 'charset-cli.font')),
    `mit ihnen gleicht der Download der gezeigten Befehlszeile (${packed.join(' ')}): ${planned}`);
    await page.getByRole('button', { name: 'Zurücksetzen' }).click();
    const emptied = await page.evaluate((ids) => ids.filter((id) => {
      const control = document.getElementById(id);
      return control.type === 'checkbox' ? control.checked : control.value !== document.getElementById(id).defaultValue;
    }), Object.keys(kept).filter((id) => id !== 'programKind'));
    check(emptied.length === 0 && await until(page, () => document.getElementById('commandLine').textContent.includes('--last 255') &&
      !document.getElementById('commandLine').textContent.includes('--map') && document.getElementById('packedList').children.length === 0),
    `„Zurücksetzen“ leert Zuordnung, Höchstens Bytes und Programm${emptied.length ? '; nicht: ' + emptied.join(', ') : ''}`);
  }

  // Files handed over through the launch queue, and saving back into an opened .font.
  // The queue is the page's own; the handles are files of the origin's private file
  // system, which the browser lets the page write without asking.
  const saving = await context.newPage();
  saving.on('pageerror', (error) => pageErrors.push(String(error)));
  await saving.addInitScript(() => {
    Object.defineProperty(window, 'launchQueue', {
      configurable: true,
      value: { setConsumer(consumer) { window.zwLaunch = consumer; } },
    });
    Object.defineProperty(window, 'showSaveFilePicker', {
      configurable: true,
      value: async (options) => {
        window.zwSuggested = options.suggestedName;
        return (await navigator.storage.getDirectory()).getFileHandle('Kopie.font', { create: true });
      },
    });
  });
  await saving.goto(url);
  await ready(saving);
  const older = cli(['--font-file', 'DejaVuSans.ttf', '--size', '8', '--name', 'Sans12'], 'cli8.font');
  await privateFile(saving, 'Sans12.font', older.toString('base64'));
  await privateFile(saving, 'DejaVuSans.ttf', readFileSync(join(folder, 'DejaVuSans.ttf')).toString('base64'));
  await saving.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    window.zwLaunch({ files: [await root.getFileHandle('DejaVuSans.ttf')] });
  });
  check(await until(saving, () => document.getElementById('fontName').textContent === 'Schrift: DejaVuSans.ttf' &&
    !document.getElementById('download').disabled), 'eine übergebene Schriftdatei wird geladen und umgewandelt');
  await saving.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    window.zwLaunch({ files: [await root.getFileHandle('Sans12.font')] });
  });
  check(await until(saving, () => document.getElementById('previewSource').textContent.includes('Sans12.font') &&
    document.getElementById('appSaveTarget').textContent.includes('Sans12.font')),
  'ein übergebener Fonttext wird geöffnet und ist das Ziel von „Speichern“');
  await saving.getByLabel('Fontname:').fill('Sans12');
  await saving.waitForFunction(() => document.getElementById('commandLine').textContent.endsWith('-o Sans12.font') &&
    !document.getElementById('appSave').disabled);
  await saving.getByRole('button', { name: 'Speichern', exact: true }).click();
  await saving.waitForFunction(() => document.getElementById('appNote').textContent.startsWith('Gespeichert in „Sans12.font“'));
  const written = await privateFile(saving, 'Sans12.font');
  check(written.equals(expected12) && !written.equals(older),
    `„Speichern“ schreibt in die geöffnete Datei, was zeichenwerk-cli schreibt (${written.length} Bytes)`);
  await saving.getByLabel('Größe:').fill('13');
  await saving.waitForFunction(() => document.getElementById('commandLine').textContent.includes('--size 13'));
  await saving.getByRole('button', { name: 'Speichern unter…' }).click();
  await saving.waitForFunction(() => document.getElementById('appNote').textContent.startsWith('Gespeichert in „Kopie.font“'));
  const copy = await privateFile(saving, 'Kopie.font');
  const expected13 = cli(['--font-file', 'DejaVuSans.ttf', '--size', '13', '--name', 'Sans12'], 'cli13.font');
  check(copy.equals(expected13) && (await saving.evaluate(() => window.zwSuggested)) === 'Sans12.font',
    '„Speichern unter…“ schlägt Sans12.font vor und schreibt die gewählte Datei wie zeichenwerk-cli');
  check((await saving.locator('#appSaveTarget').textContent()).includes('„Kopie.font“') &&
    (await privateFile(saving, 'Sans12.font')).equals(expected12), 'danach speichert „Speichern“ in die neue Datei, die alte bleibt');
  // A file the user does not let the app write: the message names it, nothing is written.
  await saving.evaluate((text) => {
    const file = new File([Uint8Array.from(atob(text), (c) => c.charCodeAt(0))], 'Gesperrt.font');
    window.zwLaunch({
      files: [{
        kind: 'file', name: 'Gesperrt.font', getFile: async () => file,
        queryPermission: async () => 'prompt', requestPermission: async () => 'denied',
        createWritable: async () => { window.zwWritten = true; throw new Error('geschrieben'); },
      }],
    });
  }, older.toString('base64'));
  await saving.waitForFunction(() => document.getElementById('appSaveTarget').textContent.includes('Gesperrt.font'));
  await saving.getByRole('button', { name: 'Speichern', exact: true }).click();
  await saving.waitForFunction(() => document.getElementById('error-save').textContent !== '');
  const refused = await saving.locator('#error-save').textContent();
  check(refused.includes('„Gesperrt.font“') && !(await saving.evaluate(() => window.zwWritten)), `verweigertes Schreiben: ${refused}`);
  // The settings are the origin's: back to the defaults for the pages below.
  await saving.getByRole('button', { name: 'Zurücksetzen' }).click();
  await saving.close();

  // The installed app and files the system hands it: Chromium's PWA domain installs the
  // app from the page and opens files with it as the system's file association would.
  const manifestId = url;
  let installed = false;
  try {
    await cdp.send('PWA.install', { manifestId });
    installed = true;
  } catch (error) {
    skip(`die installierte App: Chromium installiert hier nicht (${error.message})`);
  }
  // With the network off and the server gone, the page loads from the service worker
  // and converts DejaVu Sans as zeichenwerk-cli does.
  server.stop();
  server = null;
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  await page.waitForSelector('body[data-warmed-up="true"]');
  await loadDejaVu(page, 'Sans12');
  const offline = await download(page, 'offline.font');
  check(offline.equals(expected12), `ohne Netz lädt die Seite und ihr Download gleicht zeichenwerk-cli (${offline.length} Bytes)`);
  for (const address of ['index.html', '?von=system']) {
    await page.goto(url + address);
    check(await until(page, () => document.body.dataset.ready === 'true'), `ohne Netz lädt auch ${address}`);
  }

  if (installed) {
    const state = await cdp.send('PWA.getOsAppState', { manifestId });
    const endings = state.fileHandlers.flatMap((handler) => handler.accepts.flatMap((accept) => accept.fileExtensions)).sort();
    const wanted = ['.bdf', '.font', '.otb', '.otc', '.otf', '.pcf', '.ttc', '.ttf', '.woff', '.woff2'];
    check(endings.join(' ') === wanted.join(' '), `die App nimmt ${endings.join(' ')}`);
    const older12 = join(folder, 'Alt.font');
    writeFileSync(older12, older);
    // The app asks for its open window ("focus-existing"), so the files come to this page,
    // which works from its service worker now that the server is gone.
    copyFileSync(join(folder, 'DejaVuSans.ttf'), join(folder, 'Handed.ttf'));
    await cdp.send('PWA.launchFilesInApp', { manifestId, files: [join(folder, 'Handed.ttf')] });
    const handed = await until(page, () => document.getElementById('fontName').textContent === 'Schrift: Handed.ttf' &&
      !document.getElementById('download').disabled);
    check(handed, 'die App öffnet eine Schriftdatei, die das System ihr übergibt');
    if (handed) {
      check((await page.locator('#fontTextView').inputValue()) === shown(cli(['--font-file', 'Handed.ttf', '--size', '12', '--name', 'Sans12'], 'cli-handed.font')),
        'und wandelt sie um wie zeichenwerk-cli');
      await cdp.send('PWA.launchFilesInApp', { manifestId, files: [older12] });
      check(await until(page, () => document.getElementById('appSaveTarget').textContent.includes('„Alt.font“') &&
        document.getElementById('previewSource').textContent.includes('Alt.font')),
      'ein übergebener Fonttext kommt ins offene Fenster der App und ist das Ziel von „Speichern“');
      skip('„Speichern“ in eine vom System übergebene Datei: die Schreib-Rückfrage des Browsers lässt sich ohne Bildschirm nicht beantworten (geprüft oben mit Dateien des privaten Dateisystems)');
    }
  }

  check(pageErrors.length === 0, `keine Skriptfehler${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
} catch (error) {
  failures += 1;
  console.error(`FAIL ${error.stack || error}`);
} finally {
  if (context) await context.close();
  if (server) server.stop();
  rmSync(folder, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
}
if (failures > 0) {
  console.error(`${failures} app checks failed`);
  process.exit(1);
}
console.log('All app checks passed.');

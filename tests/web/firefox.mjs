// The web page in Debian's Firefox ESR, driven through Marionette (marionette.mjs), served
// from build-web/ on the loopback: it loads, its service worker takes over, it converts
// DejaVu Sans and downloads the bytes zeichenwerk-cli writes; without the File System
// Access API it offers the download alone; with the server gone it loads and converts. Without firefox-esr, or when Firefox does not
// start here, the test says why and exits 77 (skipped).
//   node firefox.mjs --site build-web --cli ZEICHENWERK_CLI --dejavu DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { kElement, startFirefox } from './marionette.mjs';
import { startServer } from './serve.mjs';
import { readArgs } from './args.mjs';

const kSkipped = 77;
const args = readArgs('firefox.mjs', ['site', 'cli', 'dejavu']);
args.cli = resolve(args.cli);

const binary = process.env.ZW_FIREFOX ||
  (process.env.PATH || '').split(delimiter).map((dir) => join(dir, 'firefox-esr')).find((path) => existsSync(path));
if (!binary) {
  console.log('SKIP firefox-esr ist nicht installiert (scripts/install-deps.sh installiert es)');
  process.exit(kSkipped);
}

const folder = mkdtempSync(join(tmpdir(), 'zw-web-firefox-'));
const downloads = join(folder, 'downloads');
const profile = join(folder, 'profile');
mkdirSync(downloads);
mkdirSync(profile);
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

let firefox;
let server;
let skipped = false;
try {
  server = await startServer(args.site);
  try {
    firefox = await startFirefox({
      binary, profile, prefs: {
        'intl.accept_languages': 'de-DE, de',
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.alwaysOpenPanel': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
      },
    });
  } catch (error) {
    skipped = true;
    console.log(`SKIP Firefox startet auf diesem Rechner nicht: ${error.message}`);
  }
  if (firefox) {
    const run = async (script, ...values) => (await firefox.command('WebDriver:ExecuteScript', { script, args: values })).value;
    const element = async (selector) => (await firefox.command('WebDriver:FindElement', { using: 'css selector', value: selector })).value[kElement];
    // Waits for a script's answer to be true; false after `timeout` ms.
    const until = async (script, timeout = 15000) => {
      for (const start = Date.now(); Date.now() - start < timeout;) {
        if (await run(script)) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    };

    const version = firefox.capabilities.browserVersion;
    await firefox.command('WebDriver:Navigate', { url: server.url });
    check(await until('return document.body.dataset.ready === "true"'), `die Seite lädt in Firefox ${version || ''}`.trim());
    // The worker takes over the page that registered it once it is active (clients.claim).
    await until('return Boolean(navigator.serviceWorker.controller)');
    const worker = await run('return navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL');
    check(worker === `${server.url}sw.js`, `der Service Worker lenkt die Seite (${worker})`);

    await firefox.command('WebDriver:ElementSendKeys', { id: await element('#fontFile'), text: join(folder, 'DejaVuSans.ttf') });
    const label = await element('#label');
    await firefox.command('WebDriver:ElementClear', { id: label });
    await firefox.command('WebDriver:ElementSendKeys', { id: label, text: 'Sans12' });
    check(await until('return document.getElementById("commandLine").textContent.endsWith("-o Sans12.font") && !document.getElementById("download").disabled'),
      'DejaVu Sans umgewandelt');
    await firefox.command('WebDriver:ElementClick', { id: await element('#download') });
    const saved = join(downloads, 'Sans12.font');
    let arrived = false;
    for (const start = Date.now(); !arrived && Date.now() - start < 15000;) {
      arrived = existsSync(saved) && !readdirSync(downloads).some((name) => name.endsWith('.part'));
      if (!arrived) await new Promise((r) => setTimeout(r, 100));
    }
    execFileSync(args.cli, ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--name', 'Sans12', '-o', 'cli.font'],
      { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
    const expected = readFileSync(join(folder, 'cli.font'));
    check(arrived && readFileSync(saved).equals(expected),
      `der Download gleicht zeichenwerk-cli Byte für Byte (${expected.length} Bytes${arrived ? '' : ', nichts heruntergeladen: ' + readdirSync(downloads).join(', ')})`);
    check(await run('return document.getElementById("appSave").hidden && document.getElementById("appSaveAs").hidden && ' +
      'document.getElementById("appSaveNote").textContent.includes("Fontdatei herunterladen")'),
    'ohne File System Access API bietet die Seite den Download an, kein „Speichern“');
    check(await run('return document.getElementById("fontTextView").value.startsWith("Sans12:")'),
      'die Ansicht „Inhalt Datei“ zeigt den Fonttext');

    // Without the server the page comes from its service worker's cache, and converts.
    const url = server.url;
    server.stop();
    server = null;
    await firefox.command('WebDriver:Navigate', { url });
    const loaded = await until('return document.body.dataset.ready === "true"');
    if (loaded) {
      await firefox.command('WebDriver:ElementSendKeys', { id: await element('#fontFile'), text: join(folder, 'DejaVuSans.ttf') });
    }
    check(loaded && await until('return document.getElementById("fontTextView").value.startsWith("Sans12:")'),
      'ohne Server lädt die Seite aus dem Service Worker und wandelt um (die Einstellungen blieben)');
  }
} catch (error) {
  failures += 1;
  console.error(`FAIL ${error.stack || error}`);
} finally {
  if (firefox) await firefox.stop();
  if (server) server.stop();
  rmSync(folder, { recursive: true, force: true });
}
if (failures > 0) {
  console.error(`${failures} Firefox checks failed`);
  process.exit(1);
}
if (skipped) process.exit(kSkipped);
console.log('All Firefox checks passed.');

// The web page's engine (WebAssembly under Node) against zeichenwerk-cli: for each case
// the same font file and settings give the same font text, byte for byte; and the
// command line the engine shows for the state makes that text too.
//   node parity.mjs --engine ENGINE_NODE_JS --cli ZEICHENWERK_CLI --fixtures WEB_FIXTURES --dejavu DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
for (const key of ['engine', 'cli', 'fixtures', 'dejavu']) {
  if (!args[key]) {
    console.error(`parity.mjs: --${key} fehlt`);
    process.exit(2);
  }
}

args.cli = resolve(args.cli);
args.fixtures = resolve(args.fixtures);
args.engine = resolve(args.engine);
const folder = mkdtempSync(join(tmpdir(), 'zw-web-parity-'));
execFileSync(args.fixtures, [folder]);
for (const name of ['DejaVuSans.ttf', 'DejaVuSerif.ttf']) copyFileSync(join(args.dejavu, name), join(folder, name));
// WOFF (zlib) and WOFF2 (Brotli) fonts: DejaVu Sans's Latin-1 characters, by fonttools.
for (const flavor of ['woff', 'woff2']) {
  execFileSync('pyftsubset', [join(folder, 'DejaVuSans.ttf'), '--unicodes=U+0020-00FF', `--flavor=${flavor}`,
    `--output-file=${join(folder, `DejaVuSans.${flavor}`)}`], { stdio: ['ignore', 'ignore', 'ignore'] });
}

// Each case: the file, the drawing options, the run's settings and the edges wanted, as
// the page hands them over; the same as zeichenwerk-cli options is derived below.
const cases = [
  { name: 'DejaVu Sans 8 pt', file: 'DejaVuSans.ttf', font: { pointSize: 8 } },
  { name: 'DejaVu Sans 12 pt', file: 'DejaVuSans.ttf', font: { pointSize: 12 } },
  { name: 'DejaVu Sans 48 pt', file: 'DejaVuSans.ttf', font: { pointSize: 48 } },
  { name: 'bold and italic synthesised', file: 'DejaVuSans.ttf', font: { pointSize: 12, bold: true, italic: true } },
  { name: 'bold', file: 'DejaVuSans.ttf', font: { pointSize: 10, bold: true } },
  { name: 'italic, underline, strike-out', file: 'DejaVuSerif.ttf', font: { pointSize: 11, italic: true, underline: true, strikeOut: true } },
  { name: 'second face of a collection', file: 'collection.ttc', font: { pointSize: 12, faceIndex: 1 } },
  { name: 'bitmap .otb at its strike', file: 'small.otb', font: { pixelSize: 24 } },
  { name: 'gzip\'d PCF', file: 'small-12.pcf.gz', font: { pixelSize: 12 } },
  { name: 'WOFF', file: 'DejaVuSans.woff', font: { pointSize: 12 } },
  { name: 'WOFF2', file: 'DejaVuSans.woff2', font: { pointSize: 14, bold: true } },
  { name: 'code page 1251', file: 'DejaVuSans.ttf', font: { pointSize: 12, codePage: '1251' } },
  { name: 'code page 437', file: 'DejaVuSans.ttf', font: { pointSize: 12, codePage: '437' } },
  { name: 'code page 852', file: 'DejaVuSans.ttf', font: { pointSize: 12, codePage: '852' }, settings: { label: 'Lodz852', blank: '200-210' } },
  { name: 'code page 1252, HEX, label, last code', file: 'DejaVuSans.ttf', font: { pointSize: 12, codePage: '1252' },
    settings: { hex: true, label: 'Klein_12', to: 127 } },
  { name: 'spacing and blank codes', file: 'DejaVuSans.ttf', font: { pointSize: 12 }, settings: { spacing: 2, blank: '127,129-159' } },
  { name: 'cell by ink, pixels, auto-hinter', file: 'DejaVuSans.ttf', font: { pixelSize: 20, cell: 'ink', hinting: 'auto' } },
  { name: 'no hinting', file: 'DejaVuSerif.ttf', font: { pointSize: 9, hinting: 'none' } },
  { name: 'edge targets', file: 'DejaVuSans.ttf', font: { pointSize: 12 }, edges: { top: 0, bottom: 1, left: 0, right: 2 } },
  { name: 'some edges', file: 'DejaVuSans.ttf', font: { pointSize: 16 }, edges: { top: 0 } },
  { name: 'comment', file: 'DejaVuSans.ttf', font: { pointSize: 12 }, settings: { comment: true, hex: true }, edges: { right: 0 } },
];

function cliArgs(c) {
  const f = c.font;
  const s = c.settings || {};
  const e = c.edges || {};
  const out = ['--font-file', c.file];
  if (f.faceIndex) out.push('--face', String(f.faceIndex));
  if (f.pixelSize) out.push('--pixels', String(f.pixelSize));
  else out.push('--size', String(f.pointSize));
  if (f.bold) out.push('--bold');
  if (f.italic) out.push('--italic');
  if (f.underline) out.push('--underline');
  if (f.strikeOut) out.push('--strikeout');
  if (f.hinting) out.push('--hinting', f.hinting);
  if (f.cell) out.push('--cell', f.cell);
  if (f.codePage) out.push('--codepage', f.codePage);
  if (s.to !== undefined) out.push('--last', String(s.to));
  if (s.blank) out.push('--blank', s.blank);
  if (s.label) out.push('--name', s.label);
  if (s.hex) out.push('--hex');
  if (s.spacing) out.push('--spacing', String(s.spacing));
  if (s.comment) out.push('--comment');
  for (const edge of ['top', 'bottom', 'left', 'right']) {
    if (e[edge] !== undefined) out.push(`--${edge}`, String(e[edge]));
  }
  return out;
}

function cliText(argv) {
  const output = join(folder, 'cli.font');
  rmSync(output, { force: true });
  execFileSync(args.cli, [...argv, '-o', output], { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  return readFileSync(output);
}

const require = createRequire(import.meta.url);
const engineModule = await require(args.engine)();

let failures = 0;
function fail(name, what) {
  failures += 1;
  console.error(`FAIL ${name}: ${what}`);
}

function firstDifference(a, b) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; ++i) if (a[i] !== b[i]) return i;
  return length;
}

for (const c of cases) {
  // A fresh engine per case, as zeichenwerk-cli starts fresh per call.
  const engine = new engineModule.Engine();
  let result = engine.setFont({ pointSize: 8, ...c.font });
  if (result.error) { fail(c.name, result.error); continue; }
  result = engine.loadFontFile(c.file, readFileSync(join(folder, c.file)));
  if (result.error) { fail(c.name, result.error); continue; }
  result = engine.setSettings({ ...c.settings });
  if (result.error) { fail(c.name, result.error); continue; }
  result = engine.convert({ ...c.edges });
  if (result.error) { fail(c.name, result.error); continue; }
  const web = Buffer.from(result.text);
  const cli = cliText(cliArgs(c));
  if (!web.equals(cli)) {
    const at = firstDifference(web, cli);
    fail(c.name, `web ${web.length} Bytes, CLI ${cli.length} Bytes, verschieden ab Byte ${at}: ` +
      `${JSON.stringify(web.subarray(at, at + 40).toString('latin1'))} / ${JSON.stringify(cli.subarray(at, at + 40).toString('latin1'))}`);
    continue;
  }
  // The page's "Befehlszeile": the shell words the engine shows make the same file.
  execFileSync('sh', ['-c', `exec "$0" ${result.command} -o shown.font`, args.cli],
    { cwd: folder, stdio: ['ignore', 'ignore', 'ignore'] });
  const fromShown = readFileSync(join(folder, 'shown.font'));
  if (!fromShown.equals(web)) fail(c.name, `die gezeigte Befehlszeile macht einen anderen Fonttext: ${result.command}`);
  engine.delete();
  console.log(`ok   ${c.name} (${web.length} Bytes)`);
}

// A bitmap font chosen while the size is one it has no strike for stays loaded, with the
// size named as the fault; the strike's size then converts as zeichenwerk-cli does.
{
  const engine = new engineModule.Engine();
  engine.setFont({ pointSize: 12 });
  const loaded = engine.loadFontFile('small.otb', readFileSync(join(folder, 'small.otb')));
  if (!loaded.loaded || loaded.field !== 'size' || !/Pixel/.test(loaded.error)) {
    fail('bitmap font in a size it lacks', JSON.stringify(loaded));
  } else {
    engine.setFont({ pixelSize: 12 });
    engine.setSettings({});
    const result = engine.convert({});
    const cli = cliText(['--font-file', 'small.otb', '--pixels', '12']);
    if (result.error || !Buffer.from(result.text).equals(cli)) fail('bitmap font, then its strike', result.error || 'other bytes');
    else console.log(`ok   bitmap font in a size it lacks: ${loaded.error}`);
  }
  engine.delete();
}

// A font text read back: its preview is the picture zeichenwerk-cli --preview draws; a
// broken one names its line.
{
  const engine = new engineModule.Engine();
  const text = cliText(['--font-file', 'DejaVuSans.ttf', '--size', '12']);
  const facts = engine.openFontText(text, '1252');
  if (facts.error || facts.lastCode !== 255) fail('font text read', facts.error || `lastCode ${facts.lastCode}`);
  const broken = Buffer.from(text.toString('latin1').replace('$asm', '$ASM?'), 'latin1');
  const refused = engine.openFontText(broken, '1252');
  if (!refused.error || !/^Zeile \d+: /.test(refused.error)) fail('broken font text', JSON.stringify(refused));
  else console.log(`ok   broken font text: ${refused.error}`);
  engine.delete();
}

rmSync(folder, { recursive: true, force: true });
if (failures > 0) {
  console.error(`${failures} of ${cases.length + 1} cases differ`);
  process.exit(1);
}
console.log(`All ${cases.length} cases give zeichenwerk-cli's bytes.`);

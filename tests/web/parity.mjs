// The web page's engine (WebAssembly under Node) against zeichenwerk-cli: for each case
// the same font file and settings give the same font text, byte for byte; and the
// command line the engine shows for the state makes that text too.
//   node parity.mjs --engine ENGINE_NODE_JS --cli ZEICHENWERK_CLI --fixtures WEB_FIXTURES --dejavu DIR
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { readArgs } from './args.mjs';
import { writeWoff } from './woff.mjs';

const args = readArgs('parity.mjs', ['engine', 'cli', 'fixtures', 'dejavu']);

args.cli = resolve(args.cli);
args.fixtures = resolve(args.fixtures);
args.engine = resolve(args.engine);
const folder = mkdtempSync(join(tmpdir(), 'zw-web-parity-'));
execFileSync(args.fixtures, [folder]);
for (const name of ['DejaVuSans.ttf', 'DejaVuSerif.ttf', 'DejaVuSansMono.ttf']) copyFileSync(join(args.dejavu, name), join(folder, name));
writeWoff(folder);

// Each case: the file, the drawing options, the run's settings and the edges wanted, as
// the page hands them over; the same as zeichenwerk-cli options is derived below.
const cases = [
  { name: 'DejaVu Sans 8 pt', file: 'DejaVuSans.ttf', font: { pointSize: 8 } },
  { name: 'DejaVu Sans 12 pt', file: 'DejaVuSans.ttf', font: { pointSize: 12 } },
  { name: 'DejaVu Sans 48 pt', file: 'DejaVuSans.ttf', font: { pointSize: 48 } },
  { name: 'bold and italic synthesised', file: 'DejaVuSans.ttf', font: { pointSize: 12, bold: true, italic: true } },
  { name: 'bold', file: 'DejaVuSans.ttf', font: { pointSize: 10, bold: true } },
  { name: 'italic, underline, strike-out', file: 'DejaVuSerif.ttf', font: { pointSize: 11, italic: true, underline: true, strikeOut: true } },
  // Each line alone too: a binding that took one flag for the other would pass above.
  { name: 'underline alone', file: 'DejaVuSans.ttf', font: { pointSize: 12, underline: true } },
  { name: 'strike-out alone', file: 'DejaVuSerif.ttf', font: { pointSize: 11, strikeOut: true } },
  { name: 'second face of a collection', file: 'collection.ttc', font: { pointSize: 12, faceIndex: 1 } },
  { name: 'bitmap .otb at its strike', file: 'small.otb', font: { pixelSize: 24 } },
  { name: 'gzip\'d PCF', file: 'small-12.pcf.gz', font: { pixelSize: 12 } },
  // Damaged glyphs FreeType draws otherwise where a C long has 32 bits, as in WebAssembly:
  // one drawn in bands of the rasteriser's pool, one over 128 pixels across at high
  // precision, one the font's hinting throws far off (tests/support/damaged_font.h).
  { name: 'damaged glyphs, 12 pt', file: 'damaged.ttf', font: { pointSize: 12 } },
  { name: 'damaged glyphs, 16 pt, no hinting', file: 'damaged.ttf', font: { pointSize: 16, hinting: 'none' } },
  { name: 'damaged glyphs, 140 pt', file: 'damaged.ttf', font: { pointSize: 140 } },
  { name: 'damaged glyphs, 140 pt bold', file: 'damaged.ttf', font: { pointSize: 140, bold: true } },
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
  // The program's own character set: characters on codes of their own, from the run's
  // font and from a second file; the characters of a program, packed or not; a flash limit.
  { name: 'maps from the font', file: 'DejaVuSans.ttf', font: { pointSize: 12 },
    settings: { to: 140, maps: '127=°,128-130=U+2190', comment: true } },
  { name: 'map from a second file', file: 'DejaVuSerif.ttf', font: { pointSize: 11, bold: true },
    settings: { to: 130, maps: '127=U+2192,128=U+25CF@DejaVuSansMono.ttf' }, mapFiles: ['DejaVuSansMono.ttf'] },
  { name: 'characters of a program', file: 'DejaVuSans.ttf', font: { pointSize: 10 },
    program: { file: 'anzeige.bas', text: 'Lcd "Temp: 25°C"  \' Grad\r\nLcd "{126}x"\r\n', basic: true } },
  { name: 'characters of a program, packed', file: 'DejaVuSans.ttf', font: { pointSize: 10 },
    program: { file: 'packen.bas', text: 'Lcd "25°C ± 1 → µ"\r\n', basic: true, pack: true } },
  { name: 'characters of a text file, packed, UTF-8', file: 'DejaVuSans.ttf', font: { pointSize: 9 },
    program: { file: 'text.txt', text: 'Größe ≤ 5 Ω\n', pack: true } },
  { name: 'flash limit that holds', file: 'DejaVuSans.ttf', font: { pointSize: 8 }, settings: { to: 127, maxBytes: 5000 } },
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
  if (s.maps) out.push('--map', s.maps);
  if (s.maxBytes) out.push('--max-bytes', String(s.maxBytes));
  // The program's file is written beside the fonts (writePrograms).
  if (c.program) {
    out.push('--chars-from', c.program.file);
    if (c.program.pack) out.push('--pack');
  }
  if (s.label) out.push('--name', s.label);
  if (s.hex) out.push('--hex');
  if (s.spacing) out.push('--spacing', String(s.spacing));
  if (s.comment) out.push('--comment');
  for (const edge of ['top', 'bottom', 'left', 'right']) {
    if (e[edge] !== undefined) out.push(`--${edge}`, String(e[edge]));
  }
  return out;
}

function writePrograms(into) {
  for (const c of cases) if (c.program) writeFileSync(join(into, c.program.file), c.program.text);
}
writePrograms(folder);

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
  for (const file of c.mapFiles || []) {
    result = engine.loadMapFont(file, readFileSync(join(folder, file)));
    if (result.error) break;
  }
  if (result.error) { fail(c.name, result.error); continue; }
  const program = c.program && { text: c.program.text, basic: !!c.program.basic, pack: !!c.program.pack };
  result = engine.setSettings({ ...c.settings, ...(program ? { program } : {}) });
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

// A font over its flash limit is refused by both, in the same words, and the message says
// what fits; the BASCOM string of a sample names a mapped character by its code.
{
  const engine = new engineModule.Engine();
  engine.setFont({ pointSize: 12 });
  engine.loadFontFile('DejaVuSans.ttf', readFileSync(join(folder, 'DejaVuSans.ttf')));
  engine.setSettings({ to: 200, maxBytes: 3000 });
  const refused = engine.convert({});
  const run = spawnSync(args.cli, ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--last', '200', '--max-bytes', '3000', '-o', 'over.font'],
    { cwd: folder, encoding: 'utf8' });
  const cliMessage = run.stderr.trim().replace(/^zeichenwerk-cli: /, '');
  if (run.status !== 1 || refused.error !== cliMessage || refused.field !== 'maxBytes' || !/passt er bis Code \d+/.test(cliMessage)) {
    fail('flash limit', `web ${JSON.stringify(refused.error)} (field ${refused.field}), CLI exit ${run.status} ${JSON.stringify(cliMessage)}`);
  } else {
    console.log(`ok   flash limit: ${refused.error}`);
  }
  engine.setSettings({ to: 127, maps: '127=°' });
  const converted = engine.convert({});
  const shown = engine.preview('25°C');
  if (converted.error || shown.error || shown.bascom.join('|') !== '"25{127}C"') {
    fail('BASCOM string of a sample', converted.error || shown.error || JSON.stringify(shown.bascom));
  } else {
    console.log(`ok   BASCOM string of a sample: ${shown.bascom[0]}`);
  }
  engine.delete();
}

// A program file handed over as its bytes (the page's "Programm wählen…") is read as
// --chars-from reads the file: in the run's code page, here Windows-1251, where 0xC0 and
// 0xC1 are "А" and "Б"; the flash limit's range is the command line's.
{
  const bytes = Buffer.from([0x4c, 0x63, 0x64, 0x20, 0x22, 0xc0, 0xc1, 0x22, 0x0d, 0x0a]);
  writeFileSync(join(folder, 'kyrillisch.bas'), bytes);
  const engine = new engineModule.Engine();
  engine.setFont({ pointSize: 10, codePage: '1251' });
  engine.loadFontFile('DejaVuSans.ttf', readFileSync(join(folder, 'DejaVuSans.ttf')));
  const taken = engine.setSettings({ program: { text: new Uint8Array(bytes), basic: true } });
  const converted = taken.error ? taken : engine.convert({});
  const cli = cliText(['--font-file', 'DejaVuSans.ttf', '--size', '10', '--codepage', '1251', '--chars-from', 'kyrillisch.bas']);
  const range = engineModule.numberRanges().maxBytes;
  if (converted.error || !Buffer.from(converted.text).equals(cli) || !engine.commandLine().text.includes('--last 193')) {
    fail('program as bytes', converted.error || `other bytes than --chars-from: ${engine.commandLine().text}`);
  } else if (range.join('..') !== '5..99999999') {
    fail('range of maxBytes', range.join('..'));
  } else {
    console.log(`ok   program as bytes in Windows-1251 (${cli.length} Bytes), maxBytes ${range.join('..')}`);
  }
  engine.delete();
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

// What the engine refuses, it refuses as zeichenwerk-cli does: a number outside the
// option's range or no whole number at all, and a name of no choice, come back at once as
// {error, field} in the command line's words, named by the page's label; nothing throws.
// Each case: the entry and its argument, the field, and the label and the zeichenwerk-cli
// option and value whose refusal the message repeats.
function cliRefusal(argv) {
  const run = spawnSync(args.cli, ['--font-file', 'DejaVuSans.ttf', ...argv, '--info'], { cwd: folder, encoding: 'utf8' });
  if (run.status !== 2) return `zeichenwerk-cli took ${argv.join(' ')} (exit ${run.status})`;
  // "zeichenwerk-cli: --top: "…" ist …"
  return run.stderr.trim().replace(/^zeichenwerk-cli: --[a-z-]+: /, '');
}

const numberRefusals = [
  { call: 'convert', arg: { top: 1e9 }, field: 'edgeTop', label: 'Oben', cli: ['--top', '1000000000'] },
  { call: 'convert', arg: { top: 100000 }, field: 'edgeTop', label: 'Oben', cli: ['--top', '100000'] },
  { call: 'convert', arg: { bottom: -1 }, field: 'edgeBottom', label: 'Unten', cli: ['--bottom', '-1'] },
  { call: 'convert', arg: { left: NaN }, field: 'edgeLeft', label: 'Links', cli: ['--left', 'NaN'] },
  { call: 'convert', arg: { right: 2 ** 31 }, field: 'edgeRight', label: 'Rechts', cli: ['--right', '2147483648'] },
  { call: 'convert', arg: { top: 2.5 }, field: 'edgeTop', label: 'Oben', cli: ['--top', '2.5'] },
  { call: 'convert', arg: { top: 1e21 }, field: 'edgeTop', label: 'Oben', cli: ['--top', '1e+21'] },
  { call: 'convert', arg: { top: '3x' }, field: 'edgeTop', label: 'Oben', cli: ['--top', '3x'] },
  { call: 'convert', arg: { top: true }, field: 'edgeTop', label: 'Oben', cli: ['--top', 'true'] },
  { call: 'setSettings', arg: { to: 31 }, field: 'to', label: 'Bis', cli: ['--last', '31'] },
  { call: 'setSettings', arg: { to: 0 }, field: 'to', label: 'Bis', cli: ['--last', '0'] },
  { call: 'setSettings', arg: { to: -1 }, field: 'to', label: 'Bis', cli: ['--last', '-1'] },
  { call: 'setSettings', arg: { to: NaN }, field: 'to', label: 'Bis', cli: ['--last', 'NaN'] },
  { call: 'setSettings', arg: { to: -(2 ** 31) }, field: 'to', label: 'Bis', cli: ['--last', '-2147483648'] },
  { call: 'setSettings', arg: { to: 256 }, field: 'to', label: 'Bis', cli: ['--last', '256'] },
  { call: 'setSettings', arg: { spacing: 256 }, field: 'spacing', label: 'Abstand (TT)', cli: ['--spacing', '256'] },
  { call: 'setSettings', arg: { spacing: -1 }, field: 'spacing', label: 'Abstand (TT)', cli: ['--spacing', '-1'] },
  { call: 'setFont', arg: { pointSize: 12, faceIndex: -1 }, field: 'faceIndex', label: 'Nr. in der Sammlung', cli: ['--face', '-1'] },
  { call: 'setFont', arg: { pointSize: 12, faceIndex: NaN }, field: 'faceIndex', label: 'Nr. in der Sammlung', cli: ['--face', 'NaN'] },
  { call: 'setFont', arg: { pointSize: 12, faceIndex: -(2 ** 31) }, field: 'faceIndex', label: 'Nr. in der Sammlung', cli: ['--face', '-2147483648'] },
  { call: 'setFont', arg: { pointSize: 12, faceIndex: 65536 }, field: 'faceIndex', label: 'Nr. in der Sammlung', cli: ['--face', '65536'] },
  { call: 'setFont', arg: { pointSize: 0 }, field: 'size', label: 'Größe', cli: ['--size', '0'] },
  { call: 'setFont', arg: { pointSize: 501 }, field: 'size', label: 'Größe', cli: ['--size', '501'] },
  { call: 'setFont', arg: { pointSize: Infinity }, field: 'size', label: 'Größe', cli: ['--size', 'Infinity'] },
  { call: 'setFont', arg: { pointSize: {} }, field: 'size', label: 'Größe', cli: ['--size', '[object Object]'] },
  { call: 'setFont', arg: { pixelSize: 601 }, field: 'size', label: 'Größe', cli: ['--pixels', '601'] },
  { call: 'setFont', arg: { pointSize: 12, hinting: 'foo' }, field: 'hinting', label: 'Hinting', cli: ['--hinting', 'foo'] },
  { call: 'setFont', arg: { pointSize: 12, hinting: 5 }, field: 'hinting', label: 'Hinting', cli: ['--hinting', '5'] },
  { call: 'setFont', arg: { pointSize: 12, cell: 'tinte' }, field: 'cell', label: 'Zeichenzelle', cli: ['--cell', 'tinte'] },
];

// Arguments of the wrong kind, which the command line cannot be handed: each is refused
// in German at its field.
const bytesOf = (name) => readFileSync(join(folder, name));
const typeRefusals = [
  { call: 'setFont', args: [null], field: 'start', text: /^Die Angaben zur Schrift kamen nicht als Objekt an, sondern als null\.$/ },
  { call: 'setFont', args: [12], field: 'start', text: /kamen nicht als Objekt an, sondern als 12\.$/ },
  { call: 'setSettings', args: [null], field: 'start', text: /^Die Einstellungen kamen nicht als Objekt an/ },
  { call: 'setSettings', args: ['to=31'], field: 'start', text: /sondern als to=31\.$/ },
  { call: 'convert', args: [null], field: 'start', text: /^Die gewünschten Leerränder kamen nicht als Objekt an/ },
  { call: 'convert', args: [[0, 0, 0, 0]], field: 'start', text: /sondern als \[object Array\]\.$/ },
  { call: 'setFont', args: [{ pointSize: 12, codePage: 1252 }], field: 'codePage', text: /^Codepage: "1252" ist kein Text\.$/ },
  { call: 'setSettings', args: [{ label: 7 }], field: 'label', text: /^Fontname: "7" ist kein Text\.$/ },
  { call: 'setSettings', args: [{ blank: [127] }], field: 'blank', text: /^Leere Felder: "\[object Array\]" ist kein Text\.$/ },
  { call: 'loadFontFile', args: [null, bytesOf('DejaVuSans.ttf')], field: 'font', text: /^Schriftdatei: "null" ist kein Text\.$/ },
  { call: 'loadFontFile', args: ['Sans.ttf', null], field: 'font', text: /^Die Schriftdatei "Sans.ttf" kam nicht als Bytes an, sondern als null\.$/ },
  { call: 'loadFontFile', args: ['Sans.ttf', 'ttf'], field: 'font', text: /kam nicht als Bytes an, sondern als ttf\.$/ },
  { call: 'loadFontFile', args: ['leer.ttf', new Uint8Array(0)], field: 'font', text: /^Die Schriftdatei "leer.ttf" ist leer\.$/ },
  { call: 'openFontText', args: [null, '1252'], field: 'fontText', text: /^Der Fonttext kam nicht als Bytes an/ },
  { call: 'openFontText', args: [new Uint8Array(4), 1252], field: 'codePage', text: /^Codepage: "1252" ist kein Text\.$/ },
  { call: 'preview', args: [42], field: 'preview', text: /^Beispieltext: "42" ist kein Text\.$/ },
];

const described = (value) => (value instanceof Uint8Array ? `${value.length} Bytes` : JSON.stringify(value));

let refusalCases = 0;
{
  const engine = new engineModule.Engine();
  engine.setFont({ pointSize: 12 });
  engine.loadFontFile('DejaVuSans.ttf', bytesOf('DejaVuSans.ttf'));
  engine.setSettings({});
  const checks = [
    ...numberRefusals.map((c) => ({ ...c, args: [c.arg], name: `${c.call}(${c.cli.join(' ')})`,
      wanted: (text) => text === `${c.label}: ${cliRefusal(c.cli)}.` })),
    ...typeRefusals.map((c) => ({ ...c, name: `${c.call}(${c.args.map(described).join(', ')})`,
      wanted: (text) => c.text.test(text) })),
  ];
  for (const c of checks) {
    refusalCases += 1;
    let result;
    try {
      result = engine[c.call](...c.args);
    } catch (e) {
      fail(`refusal ${c.name}`, `throws ${e.name}: ${e.message}`);
      continue;
    }
    if (typeof result?.error !== 'string' || result.field !== c.field || !c.wanted(result.error)) {
      const cli = c.cli ? ` (zeichenwerk-cli: ${cliRefusal(c.cli)})` : '';
      fail(`refusal ${c.name}`, `${JSON.stringify({ error: result?.error, field: result?.field })}${cli}`);
    } else if (c.call === 'convert' && result.found !== undefined) {
      // Refused before "Start", rather than after drawing and growing the cell.
      fail(`refusal ${c.name}`, 'refused only after "Start" had drawn the range');
    } else {
      console.log(`ok   refused ${c.name}: ${result.error}`);
    }
  }
  // Nothing refused was taken: the engine converts as before.
  const after = engine.convert({});
  if (after.error || !Buffer.from(after.text).equals(cliText(['--font-file', 'DejaVuSans.ttf', '--size', '12']))) {
    fail('after the refusals', after.error || 'other bytes than zeichenwerk-cli --size 12');
  } else {
    console.log('ok   after the refusals the engine converts as before');
  }
  engine.delete();
}

// Two engines that each load a file of the same name keep their own font: each reads its
// file again on a size change, and each one's messages, shown command and comment line
// name the file as the user gave it, never the folder it lies in inside the engine.
{
  const name = 'font.ttf';
  const own = { sans: 'DejaVuSans.ttf', serif: 'DejaVuSerif.ttf' };
  for (const [kind, file] of Object.entries(own)) {
    mkdirSync(join(folder, kind));
    copyFileSync(join(folder, file), join(folder, kind, name));
  }
  const engines = {};
  for (const [kind, file] of Object.entries(own)) {
    const engine = new engineModule.Engine();
    engine.setFont({ pointSize: 12 });
    const loaded = engine.loadFontFile(name, bytesOf(file));
    if (loaded.error) fail(`two engines: ${kind}`, loaded.error);
    engines[kind] = engine;
  }
  const check = (kind) => {
    const engine = engines[kind];
    engine.setFont({ pointSize: 13 });
    engine.setSettings({ comment: true });
    const result = engine.convert({});
    if (result.error) return `${kind}: ${result.error}`;
    const cli = spawnSync(args.cli, ['--font-file', name, '--size', '13', '--comment', '-o', '-'], { cwd: join(folder, kind) });
    if (!Buffer.from(result.text).equals(cli.stdout)) return `${kind}: not the bytes of its own ${name}`;
    if (!result.command.startsWith(`--font-file ${name} `)) return `${kind}: the command names ${result.command}`;
    return '';
  };
  const problems = [check('sans'), check('serif')];
  // The first one's folder goes with it; the second keeps its file.
  engines.sans.delete();
  problems.push(check('serif'));
  const broken = new engineModule.Engine();
  writeFileSync(join(folder, 'kaputt.ttf'), Buffer.alloc(64, 7));
  const refused = broken.loadFontFile('kaputt.ttf', bytesOf('kaputt.ttf'));
  if (!/"kaputt\.ttf"/.test(refused.error || '') || /\/fonts\//.test(refused.error)) {
    problems.push(`a broken file's message: ${JSON.stringify(refused)}`);
  }
  broken.delete();
  engines.serif.delete();
  const found = problems.filter((p) => p);
  if (found.length > 0) fail('two engines, one file name', found.join('; '));
  else console.log(`ok   two engines that load "${name}" each keep their own font; messages name "${name}"`);
}

// A preview too large for any picture is refused with zeichenwerk-cli's message, as the
// preview's error, before anything of it is made: no WebAssembly trap or exception, and
// the engine draws the next preview as before. For a converted font and for an opened
// font text of 32 bands and 255 columns.
{
  const sample = 'W'.repeat(100000);
  const cli = spawnSync(args.cli, ['--font-file', 'DejaVuSans.ttf', '--pixels', '190', '--last', '126',
    '--preview', 'big.png', '--preview-text', sample], { cwd: folder, encoding: 'utf8' });
  const cliMessage = cli.stderr.trimEnd().split('\n').pop().replace(/^zeichenwerk-cli: /, '');
  const tall = '.db ' + Array(32 * 255).fill('0').join(',');
  const tallText = Buffer.from(`Tall:\r\n$asm\r\n.db 32,255,224,0\r\n${tall} ;  \r\n$end asm\r\n`, 'latin1');
  const refusals = [
    {
      name: 'a 190 px font and 100 000 "W"', expected: cliMessage,
      open(engine) {
        engine.setFont({ pixelSize: 190 });
        engine.loadFontFile('DejaVuSans.ttf', readFileSync(join(folder, 'DejaVuSans.ttf')));
        engine.setSettings({ to: 126 });
        return engine.convert({});
      },
      sample,
    },
    {
      name: 'a font text of 32 bands and 255 columns and 100 000 blanks',
      expected: 'Das Vorschaubild wäre mit 25.500.000 × 256 Pixel zu groß (höchstens 1.000.000 Pixel je Seite und 268.435.456 insgesamt).',
      open: (engine) => engine.openFontText(tallText, '1252'),
      sample: ' '.repeat(100000),
    },
  ];
  for (const c of refusals) {
    const engine = new engineModule.Engine();
    const opened = c.open(engine);
    if (opened.error) { fail(c.name, opened.error); engine.delete(); continue; }
    let refused;
    try {
      refused = engine.preview(c.sample);
    } catch (e) {
      refused = { thrown: String(e) };
    }
    const next = engine.preview(' ');
    if (cli.status !== 1 || !c.expected.startsWith('Das Vorschaubild wäre mit ')) fail(c.name, `zeichenwerk-cli: ${cli.stderr}`);
    else if (refused.error !== c.expected || refused.field !== 'preview') fail(c.name, JSON.stringify(refused));
    else if (next.error || next.height === 0) fail(`${c.name}, then a blank`, JSON.stringify(next));
    else console.log(`ok   ${c.name}: ${refused.error}`);
    engine.delete();
  }
}

rmSync(folder, { recursive: true, force: true });
if (failures > 0) {
  console.error(`${failures} of ${cases.length + 4 + refusalCases} cases fail`);
  process.exit(1);
}
console.log(`All ${cases.length} cases give zeichenwerk-cli's bytes; all ${refusalCases} refusals hold.`);

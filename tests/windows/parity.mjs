// zeichenwerk-cli.exe under Wine against the Linux zeichenwerk-cli: for every case of the
// web parity table (tests/web/parity.mjs) the same font text byte for byte, the same on
// standard output, --info and a preview PNG alike; and --font FAMILIE finds the face
// fontconfig finds for DejaVu Sans, Serif and Sans Mono in their four styles (the fonts
// registered in the Wine prefix), shown by the same bytes.
//   node parity.mjs --linux CLI --windows CLI.exe --wine WINE_RUN --fixtures WEB_FIXTURES
//                   --dejavu DIR --cases tests/web/parity.mjs [--fon sserife.fon]
import { execFileSync, spawnSync } from 'node:child_process';
import { closeSync, copyFileSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { readArgs } from '../web/args.mjs';
import { writeWoff } from '../web/woff.mjs';

const args = readArgs('parity.mjs', ['linux', 'windows', 'wine', 'fixtures', 'dejavu', 'cases']);
for (const key of ['linux', 'windows', 'wine', 'fixtures', 'cases']) args[key] = resolve(args[key]);

// The web parity test's table and its translation into options, taken from its source
// so that both tests always cover the same cases.
const source = readFileSync(args.cases, 'utf8');
const table = source.match(/^const cases = \[[\s\S]*?^\];$/m);
const translation = source.match(/^function cliArgs\(c\) \{[\s\S]*?^\}$/m);
if (!table || !translation) {
  console.error(`parity.mjs: keine Fälle (const cases, function cliArgs) in ${args.cases}`);
  process.exit(2);
}
const { cases, cliArgs } = new Function(`${table[0]}\n${translation[0]}\nreturn { cases, cliArgs };`)();

const folder = mkdtempSync(join(tmpdir(), 'zw-windows-parity-'));
execFileSync(args.fixtures, [folder]);
for (const name of ['DejaVuSans.ttf', 'DejaVuSerif.ttf', 'DejaVuSansMono.ttf']) copyFileSync(join(args.dejavu, name), join(folder, name));
writeWoff(folder);
// The programs some cases take their characters from (--chars-from).
for (const c of cases) if (c.program) writeFileSync(join(folder, c.program.file), c.program.text);

// Output and errors go into files, not pipes: Wine's own helper processes inherit the
// program's handles and would keep a pipe open for as long as the Wine prefix runs.
function run(program, argv) {
  const [command, ...rest] = program === 'windows' ? [args.wine, args.windows] : [args.linux];
  const outFile = join(folder, 'run.out');
  const errFile = join(folder, 'run.err');
  const out = openSync(outFile, 'w');
  const err = openSync(errFile, 'w');
  const result = spawnSync(command, [...rest, ...argv], { cwd: folder, stdio: ['ignore', out, err] });
  closeSync(out);
  closeSync(err);
  return { status: result.status, out: readFileSync(outFile), err: readFileSync(errFile, 'utf8') };
}

let failures = 0;
let passed = 0;
function compare(name, argv, { output = 'out.font', stdout = false, named = false, windowsArgv = argv } = {}) {
  const results = {};
  const times = {};
  for (const program of ['linux', 'windows', 'windows']) {
    // Under load Wine has ended a run with exit 1 before the program wrote a word (the
    // program never fails without a message); such a run is made once more, and said so.
    if (program === 'windows' && results.windows) {
      if (results.windows.status === 0 || results.windows.err.trim() !== '' || results.linux.status !== 0) break;
      console.log(`Wine beendete „${name}“ ohne Meldung mit ${results.windows.status}; ein zweiter Lauf`);
    }
    const started = Date.now();
    rmSync(join(folder, output), { force: true });
    const own = program === 'windows' ? windowsArgv : argv;
    const result = run(program, stdout || named ? own : [...own, '-o', output]);
    results[program] = {
      status: result.status,
      bytes: stdout ? result.out : (() => { try { return readFileSync(join(folder, output)); } catch { return null; } })(),
      err: result.err,
    };
    times[program] = Date.now() - started;
  }
  const { linux, windows } = results;
  if (linux.status !== 0 || !linux.bytes) {
    failures += 1;
    console.error(`FAIL ${name}: Linux exit ${linux.status}: ${linux.err.trim()}`);
  } else if (windows.status !== linux.status || !windows.bytes || !windows.bytes.equals(linux.bytes)) {
    failures += 1;
    console.error(`FAIL ${name}: Windows exit ${windows.status}, ${windows.bytes ? windows.bytes.length : 0} Bytes ` +
      `statt ${linux.bytes.length}: ${windows.err.trim()}`);
  } else {
    passed += 1;
    console.log(`ok   ${name} (${linux.bytes.length} Bytes; Linux ${times.linux} ms, Wine ${times.windows} ms)`);
  }
}

for (const c of cases) compare(c.name, cliArgs(c));
compare('standard output', ['--font-file', 'DejaVuSans.ttf', '--size', '12', '-o', '-'], { stdout: true });
compare('--info', ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--info'], { stdout: true });
compare('preview PNG', ['--font-file', 'DejaVuSans.ttf', '--size', '12', '--preview', 'p.png',
  '--preview-text', 'Zeichenwerk\\n0123', '--preview-scale', '2'], { output: 'p.png', named: true });
execFileSync(args.linux, ['--font-file', 'DejaVuSerif.ttf', '--size', '10', '--comment', '-o', 'again.font'],
  { cwd: folder, stdio: 'ignore' });
compare('a font text read again, as HEX', ['--font-text', 'again.font', '--hex']);

// The installed families: fontconfig on Linux, DirectWrite in the Wine prefix.
for (const family of ['DejaVu Sans', 'DejaVu Serif', 'DejaVu Sans Mono']) {
  for (const style of [[], ['--bold'], ['--italic'], ['--bold', '--italic']]) {
    compare(`--font "${family}" ${style.join(' ')}`.trim(), ['--font', family, '--size', '12', ...style]);
  }
}

// A bitmap family of the registry's font list, Wine's "MS Sans Serif" (sserife.fon, one
// face a size), against its file and face on Linux.
if (args.fon) {
  for (const [size, face] of [['8', '0'], ['10', '1']]) {
    compare(`--font "MS Sans Serif" --size ${size}`, ['--font-file', args.fon, '--face', face, '--size', size],
      { windowsArgv: ['--font', 'MS Sans Serif', '--size', size] });
  }
}

rmSync(folder, { recursive: true, force: true });
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);

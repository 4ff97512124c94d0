// The web engine under Node: how long a refused edge target takes beside a conversion.
// An edge count beyond a byte is refused before "Start" draws anything, so that a
// typed-in 1e9 answers at once instead of growing the cell line by line. Also the
// largest count taken (255), which "Start" draws and the conversion then refuses as too
// large a cell.
//   node bench/web_refusal_bench.mjs --engine build-wasm/engine/web/zeichenwerk_engine_node.js \
//       --dejavu /usr/share/fonts/truetype/dejavu [--runs 21]
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';

const args = { runs: '21' };
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
for (const key of ['engine', 'dejavu']) {
  if (!args[key]) {
    console.error(`web_refusal_bench.mjs: --${key} fehlt`);
    process.exit(2);
  }
}
const runs = Number(args.runs);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const require = createRequire(import.meta.url);
const engineModule = await require(resolve(args.engine))();
const engine = new engineModule.Engine();
engine.setFont({ pointSize: 12 });
engine.loadFontFile('DejaVuSans.ttf', readFileSync(join(args.dejavu, 'DejaVuSans.ttf')));
engine.setSettings({});

const measures = [
  ['12 pt conversion 32..255 ("Start" and the text)', {}, (r) => !r.error],
  ['convert({top: 1e9}), refused', { top: 1e9 }, (r) => r.field === 'edgeTop' && r.found === undefined],
  ['convert({top: 100000}), refused', { top: 100000 }, (r) => r.field === 'edgeTop' && r.found === undefined],
  ['convert({top: 255}), drawn, then refused as a cell over 255', { top: 255 }, (r) => r.field === 'start'],
];
for (const [what, edges, expected] of measures) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    // A size change in between, as the page's control makes it, so that nothing kept is reused.
    engine.setFont({ pointSize: i % 2 ? 12 : 13 });
    engine.setFont({ pointSize: 12 });
    const begin = performance.now();
    const result = engine.convert(edges);
    times.push(performance.now() - begin);
    if (!expected(result)) {
      console.error(`${what}: unexpected answer ${JSON.stringify({ error: result.error, field: result.field })}`);
      process.exit(1);
    }
  }
  console.log(`${what}: median ${median(times).toFixed(3)} ms of ${runs}`);
}
engine.delete();

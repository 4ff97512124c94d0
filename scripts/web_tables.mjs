// Writes the engine's tables into the assembled page, in place: the choices of the
// selects marked data-choices (the code pages, the preview's displays, looks and zoom),
// the range (data-min, data-max) of each whole-number field marked data-range, the drop
// zone's list of the file types the font input takes, and the tables themselves as JSON
// (#engineTables) for the page's scripts. So the page's controls are filled, and check
// their values, from its own markup, before its engine is loaded; the tables come from
// the engine built for Node, the page's engine built for another host (the browser test
// compares them). A mark without its table, or a table without its place, stops the build.
//   node scripts/web_tables.mjs build-wasm/engine/web/zeichenwerk_engine_node.js PAGE.html
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

if (process.argv.length !== 4) {
  console.error('usage: node scripts/web_tables.mjs ENGINE_NODE_JS PAGE.html');
  process.exit(2);
}
const [enginePath, pagePath] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const engine = await require(resolve(enginePath))();
const tables = {
  codePages: engine.codePages(),
  numberRanges: engine.numberRanges(),
  previewChoices: engine.previewChoices(),
};

function fail(text) {
  console.error(`web_tables: ${text}`);
  process.exit(1);
}

const escape = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const option = (value, text, selected = false) =>
  `<option value="${escape(value)}"${selected ? ' selected' : ''}>${escape(text)}</option>`;

// Each list of choices: [value, text, selected] of its options.
const { displays, looks, maxZoom } = tables.previewChoices;
const choices = {
  codePages: tables.codePages.map((page) => [page.name, `${page.script} (${page.title})`]),
  displays: [...displays.map(([width, height], i) => [String(i), `${width} × ${height}`]), ['own', 'Eigene Größe']],
  looks: looks.map(([name], i) => [String(i), name]),
  // The zoom starts at 3x.
  zooms: [['fit', 'Einpassen'], ...Array.from({ length: maxZoom }, (_, i) => [String(i + 1), `${i + 1}×`, i + 1 === 3])],
};

let page = readFileSync(pagePath, 'utf8');
const count = (pattern) => (page.match(pattern) || []).length;

page = page.replace(/(<select\b[^>]*\bdata-choices="([^"]*)"[^>]*>)\s*<\/select>/g, (whole, open, name) => {
  if (!choices[name]) fail(`no table for data-choices="${name}"`);
  return `${open}${choices[name].map(([value, text, selected]) => option(value, text, selected)).join('')}</select>`;
});
if (count(/data-choices="/g) !== count(/data-choices="[^"]*"[^>]*><option/g)) fail('a select with data-choices is not empty');

page = page.replace(/\bdata-range="([^"]*)"/g, (whole, name) => {
  const range = tables.numberRanges[name];
  if (!range) fail(`no range for data-range="${name}"`);
  return `${whole} data-min="${range[0]}" data-max="${range[1]}"`;
});

// The drop zone names what the file input takes (.gz is a PCF font gzip'd).
const accept = page.match(/<input\b[^>]*\bid="fontFile"[^>]*\baccept="([^"]*)"/);
if (!accept) fail('no font input with its accept list');
const types = accept[1].split(',').join(' ').replace('.gz', '.pcf.gz');
const places = [
  [/<span id="fontTypes"><\/span>/, `<span id="fontTypes">${escape(types)}</span>`],
  // "</" cannot end the script element early: JSON may write "<\/" for "</".
  [/<script type="application\/json" id="engineTables"><\/script>/,
    `<script type="application/json" id="engineTables">${JSON.stringify(tables).replace(/<\//g, '<\\/')}</script>`],
];
for (const [pattern, filled] of places) {
  if (count(new RegExp(pattern.source, 'g')) !== 1) fail(`the page has no single ${pattern.source}`);
  page = page.replace(pattern, () => filled);
}
writeFileSync(pagePath, page);

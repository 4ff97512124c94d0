// The page: reads its controls, calls one entry of the engine (WebAssembly) and writes
// its controls back. Nothing leaves the browser.
'use strict';

const kMaxFileBytes = 50 * 1024 * 1024;
const tooLargeMessage = (name) =>
  `Die Datei „${name}“ ist größer als ${kMaxFileBytes / 1024 / 1024} MB; es bleibt bei der bisherigen Schrift.`;
const kDisplays = [[128, 64], [122, 32], [128, 32], [128, 128], [240, 64], [240, 128], [320, 240]];
// Ink and background of each look, as the window's preview has them.
const kLooks = [
  ['LCD', [34, 44, 20], [166, 190, 70]],
  ['LCD negativ', [235, 240, 255], [30, 60, 190]],
  ['OLED', [235, 245, 255], [0, 0, 0]],
  ['Papier', [0, 0, 0], [255, 255, 255]],
];
const kMaxZoom = 8;

const $ = (id) => document.getElementById(id);
let engine = null;
let module = null;
let fontLoaded = false;
let lastText = null; // bytes of the last conversion
const charactersByCodePage = new Map(); // code page name -> the character of each code
let refreshTimer = 0;

function showError(field, text) {
  const box = $('error-' + field) || $('error-start');
  box.textContent = text || '';
}

function clearErrors(...fields) {
  for (const field of fields) showError(field, '');
}

function optionalNumber(id) {
  const text = $(id).value.trim();
  return text === '' ? null : Number(text);
}

function fontOptions() {
  const style = $('style').value;
  const pixels = $('sizeUnit').value === 'px';
  const size = Number($('size').value);
  return {
    pointSize: pixels ? 8 : size,
    pixelSize: pixels ? size : null,
    bold: style.includes('b'),
    italic: style.includes('i'),
    underline: $('underline').checked,
    strikeOut: $('strikeOut').checked,
    hinting: $('hinting').value,
    cell: $('cell').value,
    codePage: $('codePage').value,
    faceIndex: Number($('faceIndex').value || 0),
  };
}

function runSettings() {
  return {
    to: Number($('to').value),
    blank: $('blank').value.trim(),
    label: $('label').value,
    hex: $('format').value === 'hex',
    spacing: Number($('spacing').value),
    comment: $('comment').checked,
  };
}

function edgeTargets() {
  return {
    top: optionalNumber('edgeTop'),
    bottom: optionalNumber('edgeBottom'),
    left: optionalNumber('edgeLeft'),
    right: optionalNumber('edgeRight'),
  };
}

// Checks the page can make itself, in the words of the engine's own messages.
function numberProblem(id, min, max) {
  const value = $(id).value.trim();
  if (value === '' && id.startsWith('edge')) return '';
  if (!/^\d+$/.test(value) || Number(value) < min || Number(value) > max) {
    return `„${value}“ ist keine ganze Zahl von ${min} bis ${max}.`;
  }
  return '';
}

function checkNumbers() {
  // As zeichenwerk-cli takes them: --size 1..500 points, --pixels 1..600.
  const maxSize = $('sizeUnit').value === 'px' ? 600 : 500;
  $('size').max = String(maxSize);
  const checks = [['size', 'size', 1, maxSize], ['to', 'to', 32, 255], ['spacing', 'spacing', 0, 255]];
  let ok = true;
  for (const [id, field, min, max] of checks) {
    const problem = numberProblem(id, min, max);
    showError(field, problem);
    if (problem) ok = false;
  }
  for (const id of ['edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight']) {
    const problem = numberProblem(id, 0, 255);
    if (problem) {
      showError('start', `${$(id).labels[0].textContent} ${problem}`);
      ok = false;
    }
  }
  return ok;
}

function applySettings() {
  if (!checkNumbers()) return false;
  clearErrors('font', 'codePage', 'blank', 'label', 'start');
  let result = engine.setFont(fontOptions());
  if (result.error) {
    showError(result.field, result.error);
    return false;
  }
  result = engine.setSettings(runSettings());
  if (result.error) {
    showError(result.field, result.error);
    return false;
  }
  return true;
}

function showWarnings(warnings) {
  const list = $('warnings');
  list.replaceChildren(...warnings.map((text) => {
    const item = document.createElement('li');
    item.textContent = text;
    return item;
  }));
}

function showCell(result) {
  const e = result.found;
  $('cellFacts').textContent = `Zelle ${result.height} × ${result.width} (Höhe × Breite)` +
    `; Leerränder gefunden: oben ${e.top}, unten ${e.bottom}, links ${e.left}, rechts ${e.right}`;
  $('edgeTop').placeholder = e.top;
  $('edgeBottom').placeholder = e.bottom;
  $('edgeLeft').placeholder = e.left;
  $('edgeRight').placeholder = e.right;
}

// "Start": the conversion of the current state, once; beside a fault of the conversion it
// still shows the cell, the blank edges found and the warnings of the analysis.
function start() {
  convert(true);
}

// The engine took the label, so it is a BASCOM label (a letter, then letters, digits or
// "_"): as a file name it needs no quotes in the shell.
function commandLineText(words) {
  return `zeichenwerk-cli ${words} -o ${$('label').value}.font`;
}

// The conversion of the current state: the text, the command line and the preview.
function convert(fromStart = false) {
  if (!fontLoaded) return;
  // A download always matches the controls as they stand, or there is none.
  lastText = null;
  $('download').disabled = true;
  window.zeichenwerkApp?.downloadChanged(lastText);
  if (!applySettings()) return;
  const result = engine.convert(edgeTargets());
  if (result.error) {
    if (fromStart && result.found) {
      showCell(result);
      showWarnings(result.warnings);
    }
    showError(result.field, result.error);
    return;
  }
  lastText = result.text;
  window.zeichenwerkApp?.downloadChanged(lastText);
  showCell(result);
  showWarnings(result.warnings);
  $('commandLine').value = commandLineText(result.command);
  $('download').disabled = false;
  $('copy').disabled = false;
  $('previewSource').textContent = 'Vorschau des konvertierten Fonts.';
  clearErrors('fontText');
  drawPreview();
  drawAllCharacters();
}

function scheduleConvert() {
  clearTimeout(refreshTimer);
  refreshTimer = setTimeout(() => convert(), 30);
}

function colourOf(rgb) {
  return `rgb(${rgb[0]}, ${rgb[1]}, ${rgb[2]})`;
}

function displaySize() {
  if ($('display').value === 'own') {
    return [Number($('displayWidth').value) || 128, Number($('displayHeight').value) || 64];
  }
  return kDisplays[Number($('display').value)];
}

function paintPixels(canvas, width, height, pixels, scale, look, areaWidth, areaHeight) {
  canvas.width = areaWidth * scale;
  canvas.height = areaHeight * scale;
  const context = canvas.getContext('2d');
  context.fillStyle = colourOf(look[2]);
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = colourOf(look[1]);
  for (let r = 0; r < Math.min(height, areaHeight); ++r) {
    for (let c = 0; c < Math.min(width, areaWidth); ++c) {
      if (pixels[r * width + c]) context.fillRect(c * scale, r * scale, scale, scale);
    }
  }
}

function currentZoom(areaWidth) {
  const zoom = $('zoom').value;
  if (zoom !== 'fit') return Number(zoom);
  const room = $('display1').parentElement.clientWidth - 10;
  return Math.max(1, Math.min(kMaxZoom, Math.floor(room / areaWidth)));
}

function drawPreview() {
  const sample = $('sample').value;
  const result = engine.preview(sample === '' ? null : sample);
  if (result.error) {
    showError('preview', '');
    return;
  }
  showError('preview', result.problem);
  const [areaWidth, areaHeight] = displaySize();
  const look = kLooks[Number($('look').value)];
  paintPixels($('display1'), result.width, result.height, result.pixels, currentZoom(areaWidth), look,
    areaWidth, areaHeight);
  const notes = [];
  if (result.missingCodes.length > 0) {
    notes.push(`Nicht im Font, als Rahmen gezeigt: ${result.missingCodes.join(', ')}.`);
  }
  if (result.outsideCodePage.length > 0) {
    notes.push(`Nicht in der Codepage, als Rahmen gezeigt: ${result.outsideCodePage.map((c) => `„${c}“`).join(', ')}.`);
  }
  $('previewNote').textContent = notes.join(' ');
  $('savePng').disabled = false;
}

// The character each code stands for, asked of the engine once per code page.
function charactersOf(codePage) {
  if (!charactersByCodePage.has(codePage)) charactersByCodePage.set(codePage, module.charactersOf(codePage));
  return charactersByCodePage.get(codePage);
}

function drawAllCharacters() {
  const characters = charactersOf($('codePage').value);
  const look = kLooks[Number($('look').value)];
  const figures = [];
  for (const glyph of engine.glyphs()) {
    const figure = document.createElement('figure');
    figure.setAttribute('role', 'listitem');
    const canvas = document.createElement('canvas');
    const scale = glyph.height > 32 ? 1 : 2;
    paintPixels(canvas, glyph.width, glyph.height, glyph.pixels, scale, look, glyph.width, glyph.height);
    const character = characters[glyph.code];
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', `Zeichen ${glyph.code}${character ? ' ' + character : ''}`);
    const caption = document.createElement('figcaption');
    caption.textContent = `${glyph.code}${character && character !== ' ' ? ' ' + character : ''}`;
    figure.append(canvas, caption);
    figures.push(figure);
  }
  $('allCharacters').replaceChildren(...figures);
}

function fontExtensionOf(bytes) {
  const tag = String.fromCharCode(...bytes.slice(0, 4));
  if (tag === 'OTTO') return '.otf';
  if (tag === 'ttcf') return '.ttc';
  return '.ttf';
}

// A font file's bytes: a file that is no font, or too large, changes nothing.
function loadFont(name, bytes) {
  clearErrors('font');
  if (bytes.length > kMaxFileBytes) {
    showError('font', tooLargeMessage(name));
    return;
  }
  // The drawing settings first, so that the file is read in the size chosen; a fault in
  // them shows beside its control.
  applySettings();
  const result = engine.loadFontFile(name, bytes);
  if (result.error && !result.loaded) {
    showError('font', result.error + (fontLoaded ? ' Es bleibt bei der bisherigen Schrift.' : ''));
    return;
  }
  fontLoaded = true;
  // The settings applied before a first font were refused for want of one.
  clearErrors('font');
  $('fontName').textContent = `Schrift: ${name}`;
  $('start').disabled = false;
  for (const id of ['edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight']) $(id).value = '';
  if (result.error) {
    // A bitmap font without a strike in this size: the file stays, the size is to change.
    lastText = null;
    $('download').disabled = true;
    window.zeichenwerkApp?.downloadChanged(lastText);
    showError(result.field, result.error);
    return;
  }
  start();
}

async function loadFontFromFile(file) {
  if (file.size > kMaxFileBytes) {
    showError('font', tooLargeMessage(file.name));
    return;
  }
  loadFont(file.name, new Uint8Array(await file.arrayBuffer()));
}

async function openFontText(file) {
  clearErrors('fontText');
  if (file.size > 64 * 1024 * 1024) {
    showError('fontText', `Die Datei „${file.name}“ ist größer als jeder Fonttext.`);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const result = engine.openFontText(bytes, $('codePage').value);
  if (result.error) {
    showError('fontText', `${file.name}: ${result.error}`);
    return;
  }
  $('previewSource').textContent = `Vorschau von ${file.name}: Fontname ${result.label}, ` +
    `${result.bands * 8} × ${result.width} Pixel, Abstand ${result.spacing}, Zeichen 32 bis ${result.lastCode}.` +
    (result.warnings.length ? ' ' + result.warnings.join(' ') : '');
  drawPreview();
  drawAllCharacters();
}

async function listLocalFonts() {
  clearErrors('font');
  let fonts;
  try {
    fonts = await window.queryLocalFonts();
  } catch (error) {
    showError('font', 'Der Browser gibt die Schriften dieses Rechners nicht frei.');
    return;
  }
  const list = $('localList');
  list.replaceChildren(new Option('– Schrift wählen –', ''), ...fonts.map((font, index) =>
    new Option(font.fullName, String(index))));
  list.hidden = false;
  list.onchange = async () => {
    const font = fonts[Number(list.value)];
    if (!font) return;
    const bytes = new Uint8Array(await (await font.blob()).arrayBuffer());
    loadFont(font.postscriptName + fontExtensionOf(bytes), bytes);
  };
  list.focus();
}

function savePng() {
  $('display1').toBlob((blob) => saveBlob(blob, ($('label').value || 'vorschau') + '.png'));
}

function saveBlob(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function fillChoices() {
  $('codePage').replaceChildren(...module.codePages().map((page) =>
    new Option(`${page.title} (${page.script})`, page.name)));
  $('display').replaceChildren(...kDisplays.map(([w, h], i) => new Option(`${w} x ${h}`, String(i))),
    new Option('Eigene Größe', 'own'));
  $('look').replaceChildren(...kLooks.map(([name], i) => new Option(name, String(i))));
  $('zoom').replaceChildren(new Option('Einpassen', 'fit'),
    ...Array.from({ length: kMaxZoom }, (_, i) => new Option(`${i + 1}x`, String(i + 1))));
  $('zoom').value = '3';
}

function wire() {
  $('fontFile').addEventListener('change', () => {
    if ($('fontFile').files[0]) loadFontFromFile($('fontFile').files[0]);
  });
  const drop = $('dropZone');
  drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    const file = event.dataTransfer.files[0];
    if (file) loadFontFromFile(file);
  });
  if ('queryLocalFonts' in window) {
    $('localRow').hidden = false;
    $('localFonts').addEventListener('click', listLocalFonts);
  }
  for (const id of ['faceIndex', 'style', 'size', 'sizeUnit', 'hinting', 'cell', 'underline', 'strikeOut',
    'codePage', 'to', 'blank', 'label', 'format', 'spacing', 'comment',
    'edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight']) {
    $(id).addEventListener('input', scheduleConvert);
    $(id).addEventListener('change', scheduleConvert);
  }
  $('start').addEventListener('click', start);
  $('download').addEventListener('click', () => {
    if (!lastText) return;
    saveBlob(new Blob([lastText], { type: 'application/octet-stream' }), ($('label').value || 'font') + '.font');
  });
  $('copy').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText($('commandLine').value);
      $('copied').textContent = 'Befehlszeile kopiert.';
    } catch (error) {
      $('commandLine').select();
      $('copied').textContent = 'Kopieren ging nicht; die Befehlszeile ist markiert (Strg+C).';
    }
  });
  $('display').addEventListener('change', () => {
    const own = $('display').value === 'own';
    $('displayWidth').disabled = !own;
    $('displayHeight').disabled = !own;
    drawPreview();
  });
  for (const id of ['displayWidth', 'displayHeight', 'zoom', 'sample']) {
    $(id).addEventListener('input', () => engine.previewFacts() && drawPreview());
  }
  $('look').addEventListener('change', () => {
    if (engine.previewFacts()) {
      drawPreview();
      drawAllCharacters();
    }
  });
  $('fontTextFile').addEventListener('change', () => {
    if ($('fontTextFile').files[0]) openFontText($('fontTextFile').files[0]);
    $('fontTextFile').value = '';
  });
  $('savePng').addEventListener('click', savePng);
}

// app_shell.js (the app: offline, files, kept settings) hands over the engine it compiled
// while the page loaded and takes the page over once it is ready.
ZeichenwerkEngine(window.zeichenwerkApp?.engineOptions()).then((loaded) => {
  module = loaded;
  engine = new module.Engine();
  fillChoices();
  wire();
  window.zeichenwerkApp?.ready(module);
  document.body.dataset.readyAt = String(Math.round(performance.now()));
  document.body.dataset.ready = 'true';
});

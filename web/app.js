// The page: reads its controls, calls one entry of the engine (WebAssembly) and writes
// its controls back. Nothing leaves the browser.
'use strict';

const kMaxFileBytes = 50 * 1024 * 1024;
const tooLargeMessage = (name) =>
  `Die Datei „${name}“ ist größer als ${kMaxFileBytes / 1024 / 1024} MB; es bleibt bei der bisherigen Schrift.`;
// The preview's displays, looks and largest zoom, and the ranges of the whole-number
// fields: the engine's tables (previewChoices, numberRanges), which the build wrote into
// the page (scripts/web_tables.mjs) with the choices and ranges of its controls.
const kTables = JSON.parse(document.getElementById('engineTables').textContent);
const kDisplays = kTables.previewChoices.displays;
const kLooks = kTables.previewChoices.looks;
const kMaxZoom = kTables.previewChoices.maxZoom;
const kRanges = kTables.numberRanges;
// What "Fontdatei öffnen…" reads; a file with one of these names dropped on the font's
// drop zone is opened so too.
const kFontTextExtensions = ['.font', '.txt', '.bas'];
// The whole-number fields and when each is checked: the conversion's, and the preview's.
const kRunNumbers = ['size', 'faceIndex', 'to', 'spacing', 'edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight'];
const kDisplayNumbers = ['displayWidth', 'displayHeight'];
// The controls of the conversion: a change converts again.
const kRunControls = ['faceIndex', 'style', 'size', 'sizeUnit', 'hinting', 'cell', 'underline', 'strikeOut',
  'codePage', 'to', 'blank', 'label', 'format', 'spacing', 'comment',
  'edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight'];
// The engine names the control of a fault; "start" is the conversion as a whole.
const kMessageBoxOf = { start: 'convert' };

const $ = (id) => document.getElementById(id);
let engine = null;
let module = null;
// What the user did before the engine was loaded and needs it (a font, a font text): done
// in order once it is.
const untilEngine = [];
const textBeforeEngine = new Map(); // id -> its text before the first action waiting there

// What the page has and shows.
const state = {
  fontLoaded: false,
  // The last conversion of the controls as they stand ({text, label}), else null.
  converted: null,
  // The font text opened last ({name, bytes}), else null.
  opened: null,
  // The font the preview shows, "Fontdatei herunterladen" saves and "Vorschau als PNG"
  // names: 'converted' or 'opened'.
  shown: 'converted',
  // The label is the engine's suggestion for the font and cell until the user types one.
  labelFollows: true,
  // A font of this computer (Local Font Access): {family, bold, italic, fonts}, the
  // command names it by its family; null for a font file.
  installed: null,
};
const charactersByCodePage = new Map(); // code page name -> the character of each code
let refreshTimer = 0;
let previewTimer = 0;

// ---- Messages: each next to its field, naming it, the field marked. ----

// The engine quotes file names with straight quotes, as the command line prints them;
// the page writes „…“ throughout, and every message ends as a sentence.
function sentence(text) {
  const quoted = String(text).replace(/"([^"\n]*)"/g, '„$1“');
  return /[.!?…]$/.test(quoted) ? quoted : quoted + '.';
}

function messageBox(field) {
  return $('error-' + (kMessageBoxOf[field] || field)) || $('error-convert');
}

// The message of a field, or none; the field is marked while it has one.
function setMessage(field, text) {
  const box = messageBox(field);
  box.textContent = text ? sentence(text) : '';
  const control = $(field);
  if (control && control.matches('input, select, textarea')) {
    if (text) control.setAttribute('aria-invalid', 'true');
    else control.removeAttribute('aria-invalid');
  }
}

// An engine message at the control it concerns, beginning with the control's name.
function setEngineMessage(field, text) {
  const control = $(field);
  const name = control && control.dataset.name;
  text = charsetMessage(field, text);
  setMessage(field, name ? `${name}: ${text}` : text);
}

function clearMessages(...fields) {
  for (const field of fields) setMessage(field, '');
}

// Messages about what a single action did (a file refused, a copy made) go with the
// next action.
function clearActionMessages() {
  clearMessages('font', 'fontText');
  $('copied').textContent = '';
}

// ---- The controls' values. ----

// A whole-number field as the page reads it: digits only (a "2,5" or "10.5" is refused,
// not read as 25 or 10), within the field's range.
function numberProblem(id) {
  const input = $(id);
  const text = input.value.trim();
  if (text === '' && input.dataset.optional) return '';
  const { min, max, name } = input.dataset;
  const range = `eine ganze Zahl von ${min} bis ${max}`;
  if (text === '') return `${name}: Bitte ${range} eingeben.`;
  if (!/^\d+$/.test(text) || Number(text) < Number(min) || Number(text) > Number(max)) {
    return `${name}: „${text}“ ist keine ganze Zahl von ${min} bis ${max}.`;
  }
  return '';
}

function checkNumbers(ids) {
  let ok = true;
  for (const id of ids) {
    const problem = numberProblem(id);
    setMessage(id, problem);
    if (problem) ok = false;
  }
  return ok;
}

function numberOf(id) {
  const text = $(id).value.trim();
  return text === '' ? null : Number(text);
}

function fontOptions() {
  const style = $('style').value;
  const pixels = $('sizeUnit').value === 'px';
  const size = numberOf('size');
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
    faceIndex: numberOf('faceIndex'),
  };
}

function runSettings() {
  return {
    to: numberOf('to'),
    blank: $('blank').value.trim(),
    label: $('label').value,
    hex: $('format').value === 'hex',
    spacing: numberOf('spacing'),
    comment: $('comment').checked,
    family: state.installed ? state.installed.family : '',
    ...charsetSettings(),
  };
}

function edgeTargets() {
  return {
    top: numberOf('edgeTop'),
    bottom: numberOf('edgeBottom'),
    left: numberOf('edgeLeft'),
    right: numberOf('edgeRight'),
  };
}

// ---- The conversion. ----

function applySettings() {
  let result = engine.setFont(fontOptions());
  if (result.error) {
    setEngineMessage(result.field, result.error);
    return false;
  }
  result = engine.setSettings(runSettings());
  if (result.error) {
    setEngineMessage(result.field, result.error);
    return false;
  }
  return true;
}

function showWarnings(warnings) {
  $('warnings').replaceChildren(...warnings.map((text) => {
    const item = document.createElement('li');
    item.textContent = sentence(text);
    return item;
  }));
}

function showCell(result) {
  const e = result.found;
  $('cellFacts').classList.remove('stale');
  $('cellFacts').textContent = `Zelle ${result.height} × ${result.width} (Höhe × Breite)` +
    `; Leerränder gefunden: oben ${e.top}, unten ${e.bottom}, links ${e.left}, rechts ${e.right}`;
  $('edgeTop').placeholder = e.top;
  $('edgeBottom').placeholder = e.bottom;
  $('edgeLeft').placeholder = e.left;
  $('edgeRight').placeholder = e.right;
}

// The command as one text; it breaks only between an option with its value and the
// next, never inside a word (as a text area would after a "-").
function showCommand(text) {
  const box = $('commandLine');
  const words = text.match(/(?:"[^"]*"|[^\s"])+/g) || [];
  const pieces = [];
  for (let i = 0; i < words.length; ++i) {
    const takesValue = words[i].startsWith('-') && i + 1 < words.length && !words[i + 1].startsWith('-');
    pieces.push(takesValue ? `${words[i]} ${words[++i]}` : words[i]);
  }
  box.replaceChildren();
  pieces.forEach((piece, i) => {
    if (i > 0) box.append(' ');
    const span = document.createElement('span');
    span.className = 'word';
    span.textContent = piece;
    box.append(span);
  });
  $('copy').disabled = text === '';
}

// No conversion matches the controls: no command to copy, and no preview or download of
// an earlier one.
function dropConversion(reason) {
  state.converted = null;
  showWarnings([]);
  // The cell of the last conversion keeps its room, so that nothing below it moves.
  $('cellFacts').classList.add('stale');
  showCommand('');
  clearMessages('command');
  showCharsetResult(null);
  if (state.shown === 'converted') showNothing(reason);
}

// The conversion of the controls as they stand, with its command line and preview; or,
// while a value is wrong, none of them.
function refresh() {
  clearTimeout(refreshTimer);
  const numbersOk = checkNumbers(kRunNumbers);
  const charsetOk = checkCharsetFields();
  clearMessages('codePage', 'blank', 'label', 'convert');
  if (!state.fontLoaded) return;
  // A change of the conversion's controls shows the conversion.
  state.shown = 'converted';
  if (!numbersOk || !charsetOk || !applySettings()) {
    dropConversion('Keine Vorschau, solange ein Wert falsch ist.');
    return;
  }
  let result = engine.convert(edgeTargets());
  if (!result.error && state.labelFollows && engine.suggestedLabel() !== $('label').value) {
    // The font or the cell changed: the label follows them.
    $('label').value = engine.suggestedLabel();
    result = applySettings() ? engine.convert(edgeTargets()) : { error: '', field: 'label' };
  }
  if (result.error !== undefined) {
    dropConversion('Keine Vorschau: die Konvertierung ging nicht.');
    if (result.error) setEngineMessage(result.field, result.error);
  }
  if (result.found) {
    // Beside a fault of the conversion after the analysis went through: the cell, the
    // edges found and what the analysis found wrong.
    showCell(result);
    showWarnings(result.warnings);
  }
  if (result.error !== undefined) return;
  state.converted = { text: result.text, label: $('label').value };
  showCharsetResult(result);
  const command = engine.commandLine();
  showCommand(command.error ? '' : command.text);
  setMessage('command', command.error || '');
  showFont();
}

function scheduleRefresh() {
  clearTimeout(refreshTimer);
  refreshTimer = setTimeout(refresh, 30);
}

// ---- The preview, the download and the PNG of the font shown. ----

function shownName() {
  if (state.shown === 'opened') return state.opened.name;
  return state.converted ? `${state.converted.label}.font` : '';
}

// The shown font's preview, list of characters, download and name; which one it is.
function showFont() {
  const opened = state.shown === 'opened';
  $('shownFont').hidden = !state.opened;
  $('showConverted').checked = !opened;
  $('showOpened').checked = opened;
  $('showConverted').disabled = !state.fontLoaded;
  const name = shownName();
  $('download').disabled = name === '';
  if (!opened) $('previewSource').textContent = name ? `„${name}“, die Konvertierung der Einstellungen.` : '';
  if (name === '') {
    showNothing(state.fontLoaded ? 'Keine Vorschau, solange ein Wert falsch ist.' : 'Noch kein Font für die Vorschau.');
    return;
  }
  window.zeichenwerkApp?.downloadChanged(shownBytes());
  showFlashBytes();
  drawPreview();
  drawAllCharacters();
}

// In place of the picture: why there is none.
// `pictureOnly`: the font is sound and stays to download, only its picture cannot be
// made (a sample too large for one, a wrong size of the display).
function showNothing(reason, pictureOnly = false) {
  $('display1').hidden = true;
  $('previewEmpty').hidden = false;
  $('previewEmpty').textContent = reason;
  $('previewNote').textContent = '';
  $('bascomHint').textContent = '';
  $('savePng').disabled = true;
  if (pictureOnly) return;
  $('allCharacters').replaceChildren();
  if (state.shown === 'converted') {
    $('download').disabled = true;
    $('previewSource').textContent = '';
    $('flashBytes').textContent = '';
    window.zeichenwerkApp?.downloadChanged(null);
  }
}

// The bytes "Fontdatei herunterladen" saves now, or null.
function shownBytes() {
  if (state.shown === 'opened') return state.opened ? state.opened.bytes : null;
  return state.converted ? state.converted.text : null;
}

function colourOf(rgb) {
  return `rgb(${rgb[0]}, ${rgb[1]}, ${rgb[2]})`;
}

// The display's size in pixels; nothing while "Eigene Größe" holds a wrong value.
function displaySize() {
  if ($('display').value !== 'own') return kDisplays[Number($('display').value)];
  if (!checkNumbers(kDisplayNumbers)) return null;
  return [numberOf('displayWidth'), numberOf('displayHeight')];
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

// The text of something the engine threw: a fault of the program, not of the input.
function faultText(error) {
  return error instanceof Error ? error.message : String(error);
}

// A code and the character it stands for in the shown font's code page: "127", "200 „È“".
function codeName(code) {
  const character = charactersOf($('codePage').value)[code];
  return character && character.trim() !== '' ? `${code} „${character}“` : String(code);
}

// A character the code page lacks: itself, or its code point where it shows as nothing
// (a control character, a blank, a mark of its own).
function characterName(character) {
  const point = `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
  return /^[\p{C}\p{Z}\p{M}]/u.test(character) ? point : `„${character}“`;
}

function drawPreview() {
  clearTimeout(previewTimer);
  if (shownName() === '') return;
  const size = displaySize();
  if (!size) {
    showNothing('Keine Vorschau, solange die Größe der Anzeige falsch ist.', true);
    return;
  }
  const sample = $('sample').value;
  let result;
  try {
    result = engine.preview(sample === '' ? null : sample);
  } catch (error) {
    showNothing(`Die Vorschau ging nicht (ein Fehler des Programms): ${faultText(error)}`, true);
    return;
  }
  if (result.error) {
    showNothing(sentence(result.error), true);
    return;
  }
  setMessage('preview', result.problem);
  const [areaWidth, areaHeight] = size;
  const look = kLooks[Number($('look').value)];
  $('display1').hidden = false;
  $('previewEmpty').hidden = true;
  paintPixels($('display1'), result.width, result.height, result.pixels, currentZoom(areaWidth), look,
    areaWidth, areaHeight);
  const notes = [];
  // Code 0 stands in the layout for a character the code page lacks; those are named
  // below, by themselves.
  const missing = result.missingCodes.filter((code) => code !== 0);
  if (missing.length > 0) {
    notes.push(`Nicht im Font, als Rahmen gezeigt: ${missing.map(codeName).join(', ')}.`);
  }
  if (result.outsideCodePage.length > 0) {
    notes.push(`Nicht in der Codepage, als Rahmen gezeigt: ${result.outsideCodePage.map(characterName).join(', ')}.`);
  }
  $('previewNote').textContent = notes.join(' ');
  showBascomHint(result);
  $('savePng').disabled = false;
}

// Typing in the sample, zoom or display size redraws once the typing pauses.
function schedulePreview() {
  clearTimeout(previewTimer);
  previewTimer = setTimeout(drawPreview, 40);
}

// The character each code stands for, asked of the engine once per code page.
function charactersOf(codePage) {
  if (!charactersByCodePage.has(codePage)) charactersByCodePage.set(codePage, module.charactersOf(codePage));
  return charactersByCodePage.get(codePage);
}

function drawAllCharacters() {
  const characters = charactersOf($('codePage').value);
  const look = kLooks[Number($('look').value)];
  let glyphs;
  try {
    glyphs = engine.glyphs();
  } catch (error) {
    $('allCharacters').replaceChildren();
    return;
  }
  const mapped = mappedCharacters();
  const figures = [];
  for (const glyph of glyphs) {
    const figure = document.createElement('figure');
    figure.setAttribute('role', 'listitem');
    const canvas = document.createElement('canvas');
    const scale = glyph.height > 32 ? 1 : 2;
    paintPixels(canvas, glyph.width, glyph.height, glyph.pixels, scale, look, glyph.width, glyph.height);
    const character = mapped.get(glyph.code) ?? characters[glyph.code];
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', `Zeichen ${glyph.code}${character ? ' ' + character : ''}`);
    const caption = document.createElement('figcaption');
    caption.textContent = `${glyph.code}${character && character !== ' ' ? ' ' + character : ''}`;
    figure.append(canvas, caption);
    figures.push(figure);
  }
  $('allCharacters').replaceChildren(...figures);
}

function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function download() {
  const bytes = shownBytes();
  if (bytes) saveBlob(new Blob([bytes], { type: 'application/octet-stream' }), shownName());
}

function savePng() {
  const name = `${baseName(shownName()) || 'vorschau'}.png`;
  $('display1').toBlob((blob) => saveBlob(blob, name));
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

// ---- Fonts: a file, a font of this computer, a font text. ----

function fontExtensionOf(bytes) {
  const tag = String.fromCharCode(...bytes.slice(0, 4));
  if (tag === 'OTTO') return '.otf';
  if (tag === 'ttcf') return '.ttc';
  return '.ttf';
}

// A font file's bytes: a file that is no font, or too large, changes nothing.
// `installed` names a font of this computer, which the command names by its family.
function loadFont(name, bytes, shownAs = name, installed = null) {
  clearActionMessages();
  if (bytes.length > kMaxFileBytes) {
    setMessage('font', tooLargeMessage(name));
    return;
  }
  if (!engine) {
    // Read with the settings as they stand then.
    afterEngine('fontName', `Schrift: ${shownAs} (wird gelesen, sobald Zeichenwerk geladen ist)`,
      () => loadFont(name, bytes, shownAs, installed));
    return;
  }
  // The drawing settings first, so that the file is read in the size chosen; a fault in
  // them shows beside its control (then the size of the last conversion reads it).
  if (state.fontLoaded && checkNumbers(kRunNumbers)) applySettings();
  else if (!state.fontLoaded && checkNumbers(kRunNumbers)) engine.setFont(fontOptions());
  const result = engine.loadFontFile(name, bytes);
  if (result.error && !result.loaded) {
    setMessage('font', result.error + (state.fontLoaded ? ' Es bleibt bei der bisherigen Schrift.' : ''));
    return;
  }
  state.fontLoaded = true;
  state.installed = installed;
  $('fontName').textContent = `Schrift: ${shownAs}`;
  $('cellFacts').textContent = '';
  showWarnings([]);
  for (const id of ['edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight']) {
    $(id).value = '';
    $(id).placeholder = '';
  }
  if (result.error) {
    // A bitmap font without a strike in this size: the file stays, the size is to change.
    dropConversion('Keine Vorschau, solange ein Wert falsch ist.');
    setEngineMessage(result.field, result.error);
    return;
  }
  refresh();
}

async function loadFontFromFile(file) {
  if (file.size > kMaxFileBytes) {
    clearActionMessages();
    setMessage('font', tooLargeMessage(file.name));
    return;
  }
  loadFont(file.name, new Uint8Array(await file.arrayBuffer()));
}

function isFontText(name) {
  return kFontTextExtensions.some((extension) => name.toLowerCase().endsWith(extension));
}

// A font text for the preview; the bytes are kept, so that it can be shown again after
// a conversion and downloaded as it is.
function showOpened(name, bytes) {
  if (!engine) {
    afterEngine('previewSource', `„${name}“ wird geöffnet, sobald Zeichenwerk geladen ist.`,
      () => showOpened(name, bytes));
    return false;
  }
  const result = engine.openFontText(bytes, $('codePage').value);
  if (result.error) {
    setMessage('fontText', `${name}: ${result.error}`);
    return false;
  }
  state.opened = { name, bytes };
  state.shown = 'opened';
  $('openedName').textContent = name;
  $('previewSource').textContent = `„${name}“, geöffnet: Fontname ${result.label}, ` +
    `${result.bands * 8} × ${result.width} Pixel, Abstand ${result.spacing}, Zeichen 32 bis ${result.lastCode}.` +
    (result.warnings.length ? ' ' + result.warnings.map(sentence).join(' ') : '');
  showFont();
  return true;
}

async function openFontText(file) {
  clearActionMessages();
  if (file.size > 64 * 1024 * 1024) {
    setMessage('fontText', `Die Datei „${file.name}“ ist größer als jeder Fonttext.`);
    return;
  }
  showOpened(file.name, new Uint8Array(await file.arrayBuffer()));
}

// The style of a font of this computer as --bold and --italic name it; null for one
// they cannot ("Light", "Condensed"), which the command names by its full name.
function basicStyle(style) {
  const words = style.toLowerCase().split(/\s+/).filter((word) => !['regular', 'normal', 'book', 'roman'].includes(word));
  if (!words.every((word) => ['bold', 'italic', 'oblique'].includes(word))) return null;
  return { bold: words.includes('bold'), italic: words.includes('italic') || words.includes('oblique') };
}

async function loadLocalFont(font, fonts) {
  const bytes = new Uint8Array(await (await font.blob()).arrayBuffer());
  const style = basicStyle(font.style);
  const installed = style ? { family: font.family, ...style, fonts } : { family: font.fullName, bold: false, italic: false, fonts };
  // "Schnitt:" says the face's style, as --bold and --italic choose it.
  $('style').value = `${installed.bold ? 'b' : ''}${installed.italic ? 'i' : ''}`;
  loadFont(font.postscriptName + fontExtensionOf(bytes), bytes, `${font.fullName} (dieses Rechners)`, installed);
}

// "Schnitt:" with a font of this computer picks the face of that style of its family,
// as zeichenwerk-cli --font does; a family without it gets the style drawn on top.
async function chooseInstalledStyle() {
  const installed = state.installed;
  const wanted = { bold: $('style').value.includes('b'), italic: $('style').value.includes('i') };
  if (!installed || (installed.bold === wanted.bold && installed.italic === wanted.italic)) return false;
  const face = installed.fonts.find((font) => {
    const style = basicStyle(font.style);
    return font.family === installed.family && style && style.bold === wanted.bold && style.italic === wanted.italic;
  });
  if (!face) return false;
  await loadLocalFont(face, installed.fonts);
  return true;
}

async function listLocalFonts() {
  clearActionMessages();
  let fonts;
  try {
    fonts = await window.queryLocalFonts();
  } catch (error) {
    setMessage('font', 'Der Browser gibt die Schriften dieses Rechners nicht frei; erlauben lässt es sich in den ' +
      'Einstellungen der Website (Berechtigung „Schriften“).');
    return;
  }
  if (fonts.length === 0) {
    setMessage('font', 'Der Browser nennt keine Schriften dieses Rechners; vielleicht ist der Zugriff in seinen ' +
      'Einstellungen gesperrt.');
    return;
  }
  const list = $('localList');
  list.replaceChildren(new Option('– Schrift wählen –', ''), ...fonts.map((font, index) =>
    new Option(font.fullName, String(index))));
  $('localRow').hidden = false;
  list.onchange = () => {
    const font = fonts[Number(list.value)];
    if (font) loadLocalFont(font, fonts);
  };
  list.focus();
}

// ---- The program's own character set: maps, a program's characters, the flash. ----

// The second font files loaded for maps (CODE=CHAR@NAME), by name, in this visit.
const mapFontNames = new Set();
// The program file chosen last: its bytes go to the engine as they are (the engine reads
// them in the code page unless they are UTF-8, as zeichenwerk-cli --chars-from does)
// while "Programmtext:" still shows what it read ({name, bytes, shown}); once the text
// is edited, the text counts.
let programFile = null;

function programUsed() {
  return $('program').value.trim() !== '';
}

// The character set's part of the run's settings; all empty, none of it.
function charsetSettings() {
  const settings = { maps: $('maps').value.trim(), maxBytes: numberOf('maxBytes') };
  if (programUsed()) {
    const text = $('program').value;
    settings.program = {
      text: programFile && text === programFile.shown ? programFile.bytes : text,
      basic: $('programKind').value === 'basic',
      pack: $('pack').checked,
    };
  }
  return settings;
}

// The second font files the maps name (CODE=CHAR@NAME): the name after the "@" that
// follows the character, so that "64=@" maps the "@" itself.
function mapFontsNamed(maps) {
  const names = [];
  for (const item of maps.split(',')) {
    const equals = item.indexOf('=');
    const at = equals < 0 ? -1 : item.indexOf('@', equals + 2);
    if (at >= 0) names.push(item.slice(at + 1).trim());
  }
  return names;
}

// Before each conversion: the messages of the last one go, "Höchstens Bytes:" is checked,
// and a map's font file is one this visit loaded (files are not kept between visits; the
// engine would name it by its place inside the page).
function checkCharsetFields() {
  clearMessages('maps', 'program', 'mapFont');
  const missing = mapFontsNamed($('maps').value).find((name) => name !== '' && !mapFontNames.has(name));
  if (missing) {
    setMessage('maps', `Zuordnung: die Schriftdatei „${missing}“ ist nicht geladen; „Zweite Schrift:“ lädt sie`);
  }
  return checkNumbers(['maxBytes']) && !missing;
}

// The engine words its messages about the program for the command line; the page names
// its own controls.
function charsetMessage(field, text) {
  if (field !== 'program') return text;
  return String(text).replace('--pack', '„Packen“').replace('--map', '„Zuordnung:“');
}

// After a conversion (or null for none): what the program's plan made of the font and
// where the packed characters went.
function showCharsetResult(result) {
  const packed = result && result.packed ? result.packed : [];
  $('packedList').replaceChildren(...packed.map((character) => {
    const item = document.createElement('li');
    item.textContent = character.hint;
    return item;
  }));
  let facts = '';
  if (result && programUsed()) {
    const font = engine.previewFacts();
    if (font) {
      facts = `Aus dem Programm: Codes 32 bis ${font.lastCode} (statt „Bis:“), die ungenutzten leer` +
        (packed.length > 0 ? `; ${packed.length} gepackt, im Programm so zu schreiben:` : '.');
    }
  }
  $('planFacts').textContent = facts;
}

// The characters the shown font's maps put on codes of their own, by code: the list of
// all characters names those instead of the code page's.
function mappedCharacters() {
  const facts = engine.previewFacts();
  return new Map(facts ? facts.mapped.map((map) => [map.code, map.character]) : []);
}

// "Bytes: N": the flash the shown font takes, for the converted and an opened one alike.
function showFlashBytes() {
  const facts = engine.previewFacts();
  $('flashBytes').textContent = facts ? `Bytes: ${facts.bytes}` : '';
}

// Below the preview of a typed sample with mapped characters: the BASCOM strings that
// print it ("25{127}C").
function showBascomHint(preview) {
  const facts = engine.previewFacts();
  const strings = preview && preview.bascom ? preview.bascom : [];
  const shown = $('sample').value !== '' && facts && facts.mapped.length > 0 && strings.length > 0;
  $('bascomHint').textContent = shown
    ? `Im Programm als BASCOM-String${strings.length > 1 ? 's' : ''}: ${strings.join(' ')}`
    : '';
}

// The section unfolds when one of its fields holds something (typed, or kept from the
// last visit).
function openCharsetIfUsed() {
  if ($('maps').value.trim() !== '' || $('maxBytes').value.trim() !== '' || programUsed()) {
    $('charsetDetails').open = true;
  }
}

function showMapFonts() {
  const names = [...mapFontNames];
  $('mapFonts').textContent = names.length === 0 ? ''
    : `Geladen: ${names.map((name) => `„${name}“`).join(', ')}; in der Zuordnung etwa 128=U+25CF@${names[0]}.`;
}

// A file chosen while the engine is still loading waits for it.
function engineLoaded() {
  return new Promise((resolve) => {
    const look = () => (engine ? resolve() : setTimeout(look, 50));
    look();
  });
}

async function loadMapFonts(files) {
  await engineLoaded();
  clearActionMessages();
  clearMessages('mapFont');
  let loaded = false;
  for (const file of files) {
    if (file.size > kMaxFileBytes) {
      setMessage('mapFont', `Die Datei „${file.name}“ ist größer als ${kMaxFileBytes / 1024 / 1024} MB`);
      continue;
    }
    const result = engine.loadMapFont(file.name, new Uint8Array(await file.arrayBuffer()));
    if (result.error) {
      setMessage('mapFont', result.error);
      continue;
    }
    mapFontNames.add(file.name);
    loaded = true;
  }
  showMapFonts();
  if (loaded) refresh();
}

// The program's text as it is shown: UTF-8 if it is that, else the code page's characters.
function programText(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    const characters = charactersOf($('codePage').value);
    return Array.from(bytes, (byte) => (byte < 128 ? String.fromCharCode(byte) : characters[byte] || '\uFFFD')).join('');
  }
}

async function loadProgram(file) {
  await engineLoaded();
  clearActionMessages();
  clearMessages('program');
  if (file.size > kMaxFileBytes) {
    setMessage('program', `Die Datei „${file.name}“ ist größer als ${kMaxFileBytes / 1024 / 1024} MB`);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  $('program').value = programText(bytes);
  programFile = { name: file.name, bytes, shown: $('program').value };
  $('programKind').value = file.name.toLowerCase().endsWith('.bas') ? 'basic' : 'text';
  openCharsetIfUsed();
  // Kept as the user's text would be, so that the next visit plans the same font.
  $('program').dispatchEvent(new Event('input', { bubbles: true }));
}

function wireCharset() {
  // No arrow-key steps here: a count of bytes is typed, and the field's placeholder is
  // no number to step from.
  setRange('maxBytes', kRanges.maxBytes);
  for (const id of ['maps', 'maxBytes', 'program', 'programKind', 'pack']) {
    $(id).addEventListener('input', () => {
      clearActionMessages();
      openCharsetIfUsed();
      scheduleRefresh();
    });
    $(id).addEventListener('change', scheduleRefresh);
  }
  $('mapFontFile').addEventListener('change', () => {
    const files = [...$('mapFontFile').files];
    $('mapFontFile').value = '';
    if (files.length > 0) loadMapFonts(files);
  });
  $('programFile').addEventListener('change', () => {
    const file = $('programFile').files[0];
    $('programFile').value = '';
    if (file) loadProgram(file);
  });
}

// ---- Setting up. ----

// An action that needs the engine, before it is loaded: the text of `id` says it waits,
// and goes back to what it was before the action runs, which writes its own.
function afterEngine(id, waiting, action) {
  if (!textBeforeEngine.has(id)) textBeforeEngine.set(id, $(id).textContent);
  $(id).textContent = waiting;
  untilEngine.push(() => {
    if (textBeforeEngine.has(id)) $(id).textContent = textBeforeEngine.get(id);
    textBeforeEngine.delete(id);
    action();
  });
}

function setRange(id, [min, max]) {
  $(id).dataset.min = String(min);
  $(id).dataset.max = String(max);
}

// The arrow keys step a whole-number field within its range, as a number field would.
function stepNumber(event) {
  if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
  const input = event.target;
  const { min, max } = input.dataset;
  const value = /^\d+$/.test(input.value.trim()) ? Number(input.value.trim()) : Number(input.placeholder || min);
  const next = Math.min(Number(max), Math.max(Number(min), value + (event.key === 'ArrowUp' ? 1 : -1)));
  event.preventDefault();
  input.value = String(next);
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

function wire() {
  $('fontFile').addEventListener('change', () => {
    if ($('fontFile').files[0]) loadFontFromFile($('fontFile').files[0]);
    $('fontFile').value = '';
  });
  const drop = $('dropZone');
  // A file dropped beside the zone would make the browser leave the page.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => event.preventDefault());
  drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    const file = event.dataTransfer.files[0];
    if (!file) return;
    if (isFontText(file.name)) openFontText(file);
    else loadFontFromFile(file);
  });
  if ('queryLocalFonts' in window) {
    $('localFonts').hidden = false;
    $('localFonts').addEventListener('click', listLocalFonts);
  }
  for (const id of [...kRunNumbers, ...kDisplayNumbers]) $(id).addEventListener('keydown', stepNumber);
  $('sizeUnit').addEventListener('change', () => {
    // As zeichenwerk-cli takes them: --size in points, --pixels.
    $('size').dataset.range = $('sizeUnit').value === 'px' ? 'pixelSize' : 'pointSize';
    setRange('size', kRanges[$('size').dataset.range]);
  });
  $('label').addEventListener('input', () => {
    state.labelFollows = false;
    $('labelNote').hidden = true;
  });
  // With a font of this computer "Schnitt:" may load another face of its family first.
  $('style').addEventListener('change', async () => {
    clearActionMessages();
    if (!(await chooseInstalledStyle())) scheduleRefresh();
  });
  for (const id of kRunControls.filter((id) => id !== 'style')) {
    $(id).addEventListener('input', () => {
      clearActionMessages();
      scheduleRefresh();
    });
    $(id).addEventListener('change', scheduleRefresh);
  }
  $('download').addEventListener('click', download);
  $('copy').addEventListener('click', async () => {
    const text = $('commandLine').textContent;
    try {
      await navigator.clipboard.writeText(text);
      $('copied').textContent = 'Befehlszeile kopiert.';
    } catch (error) {
      const range = document.createRange();
      range.selectNodeContents($('commandLine'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      $('copied').textContent = 'Kopieren ging nicht; die Befehlszeile ist markiert (Strg+C).';
    }
  });
  $('display').addEventListener('change', () => {
    $('ownSize').hidden = $('display').value !== 'own';
    if ($('display').value !== 'own') clearMessages(...kDisplayNumbers);
    drawPreview();
  });
  for (const id of [...kDisplayNumbers, 'zoom', 'sample']) {
    $(id).addEventListener('input', () => {
      clearActionMessages();
      schedulePreview();
    });
  }
  $('zoom').addEventListener('change', schedulePreview);
  $('look').addEventListener('change', () => {
    if (shownName() !== '') {
      drawPreview();
      drawAllCharacters();
    }
  });
  $('fontTextFile').addEventListener('change', () => {
    if ($('fontTextFile').files[0]) openFontText($('fontTextFile').files[0]);
    $('fontTextFile').value = '';
  });
  for (const radio of [$('showConverted'), $('showOpened')]) {
    radio.addEventListener('change', () => {
      clearActionMessages();
      if ($('showOpened').checked) showOpened(state.opened.name, state.opened.bytes);
      else refresh();
    });
  }
  $('savePng').addEventListener('click', savePng);
  wireCharset();
}

// The engine, compiled and run once the page is drawn with its controls wired: until
// then the page's own markup and this script are all a visit waits for (the page's head
// has the engine's glue fetched meanwhile). app_shell.js (the app: offline, files, kept
// settings) takes the page over as soon as it is usable and compiles the engine's
// WebAssembly while the glue runs.
function loadEngine() {
  const options = window.zeichenwerkApp?.engineOptions();
  const script = document.createElement('script');
  script.src = 'zeichenwerk_engine.js';
  script.onerror = () => setMessage('font', 'Zeichenwerk lädt seine Umwandlung (zeichenwerk_engine.js) nicht. Die Seite neu laden.');
  script.onload = () => ZeichenwerkEngine(options).then((loaded) => {
    module = loaded;
    engine = new module.Engine();
    window.zeichenwerkApp?.ready(module);
    for (const action of untilEngine.splice(0)) action();
    document.body.dataset.readyAt = String(Math.round(performance.now()));
    document.body.dataset.ready = 'true';
  });
  document.body.append(script);
}

// A task after the next frame, which shows the controls as this script left them.
function afterNextFrame(then) {
  requestAnimationFrame(() => setTimeout(then, 0));
}

// The page is usable once its controls take input and a frame shows them: the later of
// now and the rendering of the first frame with content (its paintTime, the end of the
// browser's work on it). The markup has the controls filled, and the page's head holds
// the first frame back until the markup is parsed, so that frame shows them. Where the
// browser does not tell, once the next frame is drawn.
function markUsable() {
  const wired = performance.now();
  const mark = (at) => {
    document.body.dataset.usableAt = String(Math.round(at));
    document.body.dataset.usable = 'true';
  };
  if (!window.PerformanceObserver || !PerformanceObserver.supportedEntryTypes?.includes('paint')) {
    afterNextFrame(() => mark(performance.now()));
    return;
  }
  new PerformanceObserver((list, observer) => {
    const painted = list.getEntriesByName('first-contentful-paint')[0];
    if (!painted) return;
    observer.disconnect();
    mark(Math.max(wired, painted.paintTime ?? painted.startTime));
  }).observe({ type: 'paint', buffered: true });
}

wire();
window.zeichenwerkApp?.usable();
markUsable();
afterNextFrame(loadEngine);

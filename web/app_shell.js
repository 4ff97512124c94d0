// The page as an app: it compiles the engine's WebAssembly once the page is usable and
// warms the engine up, works
// offline through its service worker (sw.js), opens the files the system hands an
// installed app (launchQueue), saves a font text back into the file it came from, shows
// the text the download holds and keeps the settings between visits. It drives the page
// through its controls, as a user would; the page (app.js) tells it when it is ready and
// what its download holds, through window.zeichenwerkApp: usable() once its controls are
// wired (before the engine is loaded), ready(module) once the engine is.
'use strict';

window.zeichenwerkApp = (() => {
  // scripts/web.sh gives these files the build's version in their names.
  const kEngineWasm = 'zeichenwerk_engine.wasm';
  const kWarmUpFont = 'warm-up.ttf';
  const kSettingsKey = 'zeichenwerk.einstellungen';
  // Endings of font files and of font texts, as the manifest's file handlers name them.
  const kFontEndings = ['.ttf', '.otf', '.ttc', '.otc', '.otb', '.pcf', '.bdf', '.woff', '.woff2'];
  const kFontTextEnding = '.font';
  // The wished edges belong to the font they were set for: the page empties them for
  // every new font, so they are not kept between visits ("Zurücksetzen" empties them).
  const kPerFont = ['edgeTop', 'edgeBottom', 'edgeLeft', 'edgeRight'];
  // A font of this computer is a font, not a setting.
  const kNotSettings = new Set([...kPerFont, 'localList']);

  const $ = (id) => document.getElementById(id);
  let engineModule = null;
  let downloadBytes = null; // what "Fontdatei herunterladen" would save, or null
  let saveTarget = null; // the file handle "Speichern" writes into
  let defaults = new Map(); // control id -> its value when the page was ready

  // The engine's WebAssembly, compiled from the moment the page is usable, while the
  // engine's glue loads and runs. A host that serves .wasm under another type than
  // application/wasm cannot stream it; then it is compiled from its bytes.
  const fromBytes = () => fetch(kEngineWasm, { credentials: 'same-origin' })
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
    .then((bytes) => WebAssembly.compile(bytes));

  function engineOptions() {
    const compiled = typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(fetch(kEngineWasm, { credentials: 'same-origin' })).catch(fromBytes)
      : fromBytes();
    return {
      instantiateWasm(imports, receive) {
        compiled.then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
          .catch((error) => {
            const box = $('error-font');
            if (box) box.textContent = `Zeichenwerk lädt seine Umwandlung (${kEngineWasm}) nicht: ${error.message}. Die Seite neu laden.`;
          });
        return {};
      },
    };
  }


  function keptControls() {
    return [...document.querySelectorAll('main input, main select, main textarea')].filter((control) =>
      control.id && control.type !== 'file' && !control.readOnly && !kNotSettings.has(control.id));
  }

  function valueOf(control) {
    return control.type === 'checkbox' ? control.checked : control.value;
  }

  // Sets a control as the user would, so that the page's own handlers follow.
  function setControl(control, value) {
    if (valueOf(control) === value) return false;
    if (control.type === 'checkbox') {
      control.checked = Boolean(value);
    } else if (control.tagName === 'SELECT' && ![...control.options].some((option) => option.value === value)) {
      return false;
    } else {
      control.value = String(value);
    }
    control.dispatchEvent(new Event('input', { bubbles: true }));
    control.dispatchEvent(new Event('change', { bubbles: true }));
    return true;
  }

  function storedSettings() {
    try {
      const stored = JSON.parse(localStorage.getItem(kSettingsKey) || '{}');
      return stored && typeof stored === 'object' ? stored : {};
    } catch {
      return {};
    }
  }

  // Only what differs from the defaults is kept, so that a later build's new default
  // reaches everyone who never changed that control.
  function keepSettings() {
    const changed = {};
    for (const control of keptControls()) {
      if (defaults.has(control.id) && valueOf(control) !== defaults.get(control.id)) {
        changed[control.id] = valueOf(control);
      }
    }
    try {
      if (Object.keys(changed).length === 0) {
        localStorage.removeItem(kSettingsKey);
      } else {
        localStorage.setItem(kSettingsKey, JSON.stringify(changed));
      }
    } catch {
      // Storage may be off (a private window, a full disk): the page works without it.
    }
  }

  function restoreSettings() {
    const stored = storedSettings();
    for (const control of keptControls()) {
      if (Object.hasOwn(stored, control.id)) setControl(control, stored[control.id]);
    }
  }

  function resetSettings() {
    for (const [id, value] of defaults) setControl($(id), value);
    try {
      localStorage.removeItem(kSettingsKey);
    } catch {
      // As above.
    }
    $('appNote').textContent = 'Alle Einstellungen stehen wieder auf ihren Anfangswerten.';
  }


  // The bytes in the code page they were written in, as the engine reads that code page.
  function textOf(bytes) {
    const characters = engineModule.charactersOf($('codePage').value);
    let text = '';
    for (let i = 0; i < bytes.length; ++i) {
      const byte = bytes[i];
      if (byte === 13 && bytes[i + 1] === 10) continue;
      if (byte === 10) text += '\n';
      else if (byte < 128 && byte >= 32) text += String.fromCharCode(byte);
      else text += characters[byte] || '\uFFFD';
    }
    return text;
  }

  function downloadChanged(bytes) {
    downloadBytes = bytes || null;
    if (!engineModule) return;
    $('fontTextView').value = downloadBytes ? textOf(downloadBytes) : '';
    $('copyFontText').disabled = !downloadBytes;
    $('copiedFontText').textContent = '';
    showSaveState();
  }

  function fileName() {
    return ($('label').value || 'font') + kFontTextEnding;
  }

  function showSaveState() {
    $('appSave').disabled = !(downloadBytes && saveTarget);
    $('appSaveAs').disabled = !downloadBytes;
    $('appSaveTarget').textContent = saveTarget
      ? `„Speichern“ schreibt den Fonttext in „${saveTarget.name}“.`
      : '„Speichern“ geht, sobald eine Fontdatei (.font) geöffnet oder mit „Speichern unter…“ gewählt ist.';
  }

  function showSaveError(text) {
    $('error-save').textContent = text;
  }

  async function writeInto(handle) {
    // A handle of a file the system handed over may be read but not yet written: the
    // browser asks the user once, on this click.
    const mode = { mode: 'readwrite' };
    if ((await handle.queryPermission(mode)) !== 'granted' && (await handle.requestPermission(mode)) !== 'granted') {
      showSaveError(`Zeichenwerk darf „${handle.name}“ nicht schreiben; „Speichern unter…“ wählt eine andere Datei.`);
      return false;
    }
    const bytes = downloadBytes;
    const writable = await handle.createWritable();
    try {
      await writable.write(bytes);
      await writable.close();
    } catch (error) {
      await writable.abort().catch(() => {});
      throw error;
    }
    $('appNote').textContent = `Gespeichert in „${handle.name}“ (${bytes.length} Bytes).`;
    return true;
  }

  async function save() {
    showSaveError('');
    if (!saveTarget || !downloadBytes) return;
    try {
      await writeInto(saveTarget);
    } catch (error) {
      showSaveError(`„${saveTarget.name}“ ließ sich nicht speichern: ${error.message}`);
    }
  }

  async function saveAs() {
    showSaveError('');
    if (!downloadBytes) return;
    let handle;
    try {
      handle = await window.showSaveFilePicker({
        suggestedName: fileName(),
        types: [{ description: 'BASCOM-Fonttext', accept: { 'text/plain': [kFontTextEnding] } }],
      });
    } catch (error) {
      if (error.name !== 'AbortError') showSaveError(`Speichern unter ging nicht: ${error.message}`);
      return;
    }
    try {
      if (await writeInto(handle)) {
        saveTarget = handle;
        showSaveState();
      }
    } catch (error) {
      showSaveError(`„${handle.name}“ ließ sich nicht speichern: ${error.message}`);
    }
  }

  async function copyText() {
    try {
      await navigator.clipboard.writeText($('fontTextView').value);
      $('copiedFontText').textContent = 'Fonttext kopiert.';
    } catch {
      $('fontTextView').select();
      $('copiedFontText').textContent = 'Kopieren ging nicht; der Fonttext ist markiert (Strg+C).';
    }
  }


  // A file goes into the page's own file control, as if the user had chosen it there.
  function choose(inputId, file) {
    const transfer = new DataTransfer();
    transfer.items.add(file);
    const input = $(inputId);
    input.files = transfer.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }

  function endingOf(name) {
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot).toLowerCase();
  }

  async function openFontText(handle) {
    choose('fontTextFile', await handle.getFile());
    saveTarget = handle;
    showSaveState();
  }

  // The first font file and the first font text of a hand-over; the system may hand over
  // several files at once.
  async function openHandedFiles(handles) {
    const fonts = handles.filter((handle) => handle.kind === 'file' && kFontEndings.includes(endingOf(handle.name)));
    const texts = handles.filter((handle) => handle.kind === 'file' && endingOf(handle.name) === kFontTextEnding);
    try {
      if (fonts.length > 0) choose('fontFile', await fonts[0].getFile());
      if (texts.length > 0) await openFontText(texts[0]);
    } catch (error) {
      $('error-font').textContent = `Die übergebene Datei lässt sich nicht lesen: ${error.message}`;
    }
  }

  // Where the browser has file handles, "Fontdatei öffnen…" takes the file through one,
  // so that "Speichern" can write into it afterwards.
  function openWithHandle(event) {
    event.preventDefault();
    const endings = event.currentTarget.accept.split(',').map((ending) => ending.trim()).filter((ending) => /^\.\w+$/.test(ending));
    window.showOpenFilePicker({
      types: [{ description: 'BASCOM-Fonttext', accept: { 'text/plain': endings } }],
    }).then(([handle]) => openFontText(handle), (error) => {
      if (error.name !== 'AbortError') $('error-fontText').textContent = `Öffnen ging nicht: ${error.message}`;
    });
  }


  function warmUp() {
    fetch(kWarmUpFont)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
      .then((bytes) => {
        engineModule.warmUp(new Uint8Array(bytes));
        document.body.dataset.warmedUp = 'true';
      })
      .catch((error) => console.warn(`Zeichenwerk: kein Aufwärmen (${kWarmUpFont}): ${error.message}`));
  }

  // A new build's worker waits while this page is open; the page offers to switch now.
  function offerUpdate(worker) {
    $('appNote').textContent = 'Eine neue Fassung von Zeichenwerk ist geladen; sie gilt ab dem nächsten Öffnen ' +
      'oder nach „Neue Fassung laden“ (die Seite lädt dann neu, die Schrift ist neu zu wählen).';
    $('appUpdate').hidden = false;
    $('appUpdate').onclick = () => worker.postMessage('take-over');
  }

  async function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    let registration;
    try {
      registration = await navigator.serviceWorker.register('sw.js');
    } catch (error) {
      console.warn(`Zeichenwerk: ohne Offline-Betrieb (sw.js): ${error.message}`);
      return;
    }
    const hadWorker = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker) location.reload();
    });
    const watch = (worker) => worker.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
    });
    if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting);
    if (registration.installing) watch(registration.installing);
    registration.addEventListener('updatefound', () => watch(registration.installing));
    // Once a start: the browser compares sw.js with the one it has, which names the build.
    if (hadWorker) registration.update().catch(() => {});
  }

  function wire() {
    const fileAccess = 'showSaveFilePicker' in window;
    $('appSave').hidden = !fileAccess;
    $('appSaveAs').hidden = !fileAccess;
    if (!fileAccess) {
      $('appSaveTarget').hidden = true;
      $('appSaveNote').textContent = 'Dieser Browser speichert Fontdateien mit „Fontdatei herunterladen“.';
    }
    $('appSave').addEventListener('click', save);
    $('appSaveAs').addEventListener('click', saveAs);
    $('copyFontText').addEventListener('click', copyText);
    $('resetSettings').addEventListener('click', resetSettings);
    if ('showOpenFilePicker' in window) $('fontTextFile').addEventListener('click', openWithHandle);
    document.addEventListener('input', keepSettings);
    document.addEventListener('change', keepSettings);
  }

  // The page has filled and wired its controls (its engine may still be loading): take
  // the defaults, bring back the kept settings, then take what the system hands over (the
  // page reads a font as soon as its engine is there).
  function usable() {
    defaults = new Map(keptControls().map((control) => [control.id, valueOf(control)]));
    for (const id of kPerFont) if ($(id)) defaults.set(id, valueOf($(id)));
    restoreSettings();
    wire();
    if ('launchQueue' in window) {
      window.launchQueue.setConsumer((launch) => {
        if (launch.files && launch.files.length > 0) openHandedFiles([...launch.files]);
      });
    }
  }

  // The page has its engine.
  function ready(module) {
    engineModule = module;
    downloadChanged(downloadBytes);
    // After the engine is there, in time the user needs to choose a file anyway.
    setTimeout(() => {
      warmUp();
      registerWorker();
    }, 0);
  }

  return { engineOptions, usable, ready, downloadChanged };
})();

// A worker that fetches and compiles the engine's WebAssembly away from the page's thread
// and hands the page the compiled module (app_shell.js starts it while the page is
// parsed). A host that serves .wasm under another type than application/wasm cannot
// stream it; then it is compiled from its bytes.
'use strict';

const kEngineWasm = 'zeichenwerk_engine.wasm';
const load = () => fetch(kEngineWasm, { credentials: 'same-origin' });
const fromBytes = () => load()
  .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
  .then((bytes) => WebAssembly.compile(bytes));

(typeof WebAssembly.compileStreaming === 'function' ? WebAssembly.compileStreaming(load()).catch(fromBytes) : fromBytes())
  .then((module) => self.postMessage({ module }), (error) => self.postMessage({ error: error.message }));

// Fails the build where the core imports anything but the page's functions
// and WASI's exit: the core is linked with missing symbols allowed, since
// the page's functions are missing until the page gives them, and anything
// else missing would only show when a browser loads it.
// Usage: node check-core-imports.js tarvex.wasm
'use strict';
const fs = require('fs');
const core = new WebAssembly.Module(fs.readFileSync(process.argv[2]));
const given = new Set(['page.write', 'page.endLine', 'page.clear', 'page.announce', 'page.hasAnswer',
  'page.awaitAnswer', 'page.answer', 'wasi_snapshot_preview1.proc_exit']);
const strangers = WebAssembly.Module.imports(core).map((i) => i.module + '.' + i.name).filter((n) => !given.has(n));
if (strangers.length > 0) {
  console.error('check-core-imports: the core imports what the page does not give: ' + strangers.join(', '));
  process.exit(1);
}

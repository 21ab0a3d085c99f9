// tarvex's page script: the window's behaviour around the WebAssembly core.
// It shows the printed text and the dialogs the core asks for, announces
// results to screen readers, takes one activation of Command1 at a time,
// scales the window down where the viewport is narrower, and registers the
// service worker that keeps the page working offline.
'use strict';

(function () {
  const form = document.getElementById('Form1');
  const canvas = document.getElementById('printCanvas');
  const command1 = document.getElementById('Command1');
  const announcer = document.getElementById('announcer');
  const dialog = document.getElementById('inputDialog');
  const dialogTitle = document.getElementById('dialogTitle');
  const dialogPrompt = document.getElementById('dialogPrompt');
  const answer = document.getElementById('dialogAnswer');

  let running = false; // an activation is under way
  let pendingAnswer = null;
  // The button takes the focus and presses at once; a press before the
  // WebAssembly has loaded waits for it.
  let runtimeLoaded;
  const runtimeReady = new Promise((resolve) => { runtimeLoaded = resolve; });

  // What the core calls (web/WebPrintSurface.cpp, web/WebInputDialog.cpp).
  const page = {
    write(text) {
      canvas.append(text);
    },
    endLine() {
      canvas.append('\n');
    },
    clear() {
      canvas.textContent = '';
    },
    announce(text) {
      // A polite live region speaks what is put into it; emptied first, the
      // same result twice is spoken twice.
      announcer.textContent = '';
      setTimeout(() => { announcer.textContent = text; }, 50);
    },
    ask(prompt, title) {
      dialogTitle.textContent = title;
      // A CR starts a new line, as in the desktop's dialogs.
      dialogPrompt.textContent = prompt.replace(/\r/g, '\n');
      answer.value = '';
      dialog.returnValue = '';
      return new Promise((resolve) => {
        pendingAnswer = resolve;
        dialog.showModal();
        answer.focus();
      });
    },
  };

  // Some engines cancel a dialog on Escape whatever became of its key
  // press: a cancel that a repeated Escape asks for is refused here too.
  let escapeRepeating = false;
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape')
      escapeRepeating = event.repeat;
  }, true);
  dialog.addEventListener('cancel', (event) => {
    if (escapeRepeating)
      event.preventDefault();
  });

  dialog.addEventListener('close', () => {
    const resolve = pendingAnswer;
    pendingAnswer = null;
    if (resolve)
      resolve(dialog.returnValue === 'ok' ? answer.value : '');
  });

  // A held key repeats its press: a held Return or Space must not press the
  // button again or accept a dialog with an empty answer, and a held Escape
  // must not cancel the next dialog too.
  document.addEventListener('keydown', (event) => {
    if (event.repeat && (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape'))
      event.preventDefault();
  }, true);

  async function activate() {
    if (running)
      return;
    running = true;
    try {
      await runtimeReady;
      await window.Module.ccall('tarvex_activate', null, [], [], { async: true });
    } finally {
      running = false;
      command1.focus();
    }
  }
  command1.addEventListener('click', activate);

  // Where the viewport is narrower than the window, the whole window is
  // scaled down, layout and all.
  function fitToViewport() {
    form.style.transform = '';
    const margin = 8;
    const width = form.offsetWidth;
    const height = form.offsetHeight;
    const scale = Math.min(1, (window.innerWidth - margin) / width, (window.innerHeight - margin) / height);
    if (scale < 1) {
      form.style.transform = 'scale(' + scale + ')';
      form.style.margin = ((scale - 1) * height / 2) + 'px ' + ((scale - 1) * width / 2) + 'px';
    } else {
      form.style.margin = '';
    }
  }
  window.addEventListener('resize', fitToViewport);
  fitToViewport();

  window.Module = {
    tarvexPage: page,
    onRuntimeInitialized() {
      runtimeLoaded();
      document.documentElement.dataset.ready = 'true';
    },
  };

  // The WebAssembly loads beside the page, not before it.
  const core = document.createElement('script');
  core.src = 'tarvex.js';
  document.head.append(core);

  if (document.activeElement === document.body)
    command1.focus();

  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(() => {});
}());

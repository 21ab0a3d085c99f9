// tarvex's page script: the window's behaviour around the WebAssembly core.
// It shows the printed text and the dialogs the core asks for, announces
// results to screen readers, takes one activation of Command1 at a time,
// says while the core loads and when it cannot, and registers the service
// worker that keeps the page working offline. The layout is the style
// sheet's alone: nothing here sizes or scales the window.
'use strict';

(function () {
  const canvas = document.getElementById('printCanvas');
  const command1 = document.getElementById('Command1');
  const announcer = document.getElementById('announcer');
  const dialog = document.getElementById('inputDialog');
  const dialogTitle = document.getElementById('dialogTitle');
  const dialogPrompt = document.getElementById('dialogPrompt');
  const answer = document.getElementById('dialogAnswer');
  const coreStatus = document.getElementById('coreStatus');
  const coreFile = document.currentScript.dataset.core;
  const coreIntegrity = document.currentScript.dataset.coreIntegrity;

  let running = false; // an activation is under way
  let pendingAnswer = null;
  // The button takes the focus and presses at once; a press before the
  // WebAssembly has loaded waits for it.
  let runtimeLoaded, runtimeFailed;
  const runtimeReady = new Promise((resolve, reject) => { runtimeLoaded = resolve; runtimeFailed = reject; });
  runtimeReady.catch(() => {});
  let failure = null; // what the page says when the core cannot run

  // A slow network shows that something is coming; a fast one never shows it.
  const loadingShown = setTimeout(() => {
    if (!failure) {
      coreStatus.textContent = 'tarvex wird geladen …';
      coreStatus.hidden = false;
    }
  }, 300);

  // Said in the window and, as an alert, to screen readers.
  function fail(text) {
    if (failure)
      return;
    failure = text;
    clearTimeout(loadingShown);
    coreStatus.hidden = false;
    coreStatus.setAttribute('role', 'alert');
    coreStatus.textContent = text;
    runtimeFailed(new Error(text));
  }
  function sayFailureAgain() {
    coreStatus.textContent = '';
    setTimeout(() => { coreStatus.textContent = failure; }, 50);
  }

  // What the core calls (web/PageFunctions.h), given texts as JavaScript
  // strings.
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
    // The answers given in this activation, in order, and the question the
    // core stopped at, with its prompt and title.
    answers: [],
    question: null,
    ask(prompt, title) {
      dialogTitle.textContent = title;
      // Its lines end in line feeds, which the style sheet keeps.
      dialogPrompt.textContent = prompt;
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

  // The second click of a double click on Command1 lands wherever the
  // dialog that the first one opened now is: at a large zoom, on its OK or
  // Abbrechen. A click within a double click's time of the press that
  // opened the dialog answers nothing, and leaves the keyboard in the
  // answer field.
  const doubleClickTime = 500;
  let command1PressedAt = -Infinity;
  command1.addEventListener('mousedown', (event) => { command1PressedAt = event.timeStamp; });
  for (const type of ['mousedown', 'mouseup', 'click']) {
    dialog.addEventListener(type, (event) => {
      // A click that Return makes on OK is no mouse's (its detail is 0).
      if ((type !== 'click' || event.detail > 0) && event.timeStamp - command1PressedAt < doubleClickTime) {
        event.preventDefault();
        event.stopPropagation();
      }
    }, true);
  }
  // Once a key is typed in the dialog, a click on it is meant.
  dialog.addEventListener('keydown', () => { command1PressedAt = -Infinity; }, true);

  // A press anywhere in the dialog but on its field and buttons (its title
  // bar, its prompt, or the backdrop that the second click of a double click
  // on Command1 lands on) leaves the keyboard in the answer field.
  dialog.addEventListener('mousedown', (event) => {
    if (!event.target.closest('input, button'))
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
    if (failure) {
      sayFailureAgain();
      return;
    }
    running = true;
    try {
      await runtimeReady;
      // The core cannot wait for a dialog: a run that comes to a question
      // not yet answered stops there (0), and once it is answered the
      // activation runs again from its start with every answer so far, until
      // a run goes through to its end (1). Only that run's printing shows.
      page.answers = [];
      while (core.tarvex_activate() === 0)
        page.answers.push(await page.ask(page.question.prompt, page.question.title));
    } catch (error) {
      // A core that failed while loading has said so already.
      if (!failure)
        throw error;
    } finally {
      running = false;
      command1.focus();
    }
  }
  command1.addEventListener('click', activate);

  const cannotLoad = 'tarvex konnte nicht geladen werden. Bitte prüfen Sie die Verbindung und laden Sie die Seite neu.';
  const refusedByPolicy = 'tarvex kann hier nicht starten: Die Sicherheitsrichtlinie (Content-Security-Policy) dieser '
    + 'Seite verbietet WebAssembly. Sie muss für Skripte \'wasm-unsafe-eval\' erlauben.';
  // A policy without 'wasm-unsafe-eval' refuses the WebAssembly itself;
  // the engine reports it before the core gives up.
  let webAssemblyRefused = false;
  document.addEventListener('securitypolicyviolation', (event) => {
    if (event.blockedURI === 'wasm-eval' || /wasm/.test(event.sample || ''))
      webAssemblyRefused = true;
  });

  // The core's exports, once it runs: its memory, tarvex_activate, malloc.
  let core = null;
  // A text of the core's: UTF-16 code units in its memory, as they are (a
  // lone surrogate too), a few thousand at a time.
  function textAt(pointer, length) {
    const units = new Uint16Array(core.memory.buffer, pointer, length);
    let text = '';
    for (let at = 0; at < length; at += 4096)
      text += String.fromCharCode.apply(null, units.subarray(at, at + 4096));
    return text;
  }
  // A copy of the text in the core's memory, ended by a zero unit, for the
  // core to free; 0 where it has no memory for it.
  function copyForCore(text) {
    const pointer = core.malloc(2 * text.length + 2);
    if (pointer) {
      const units = new Uint16Array(core.memory.buffer, pointer, text.length + 1);
      for (let at = 0; at < text.length; ++at)
        units[at] = text.charCodeAt(at);
      units[text.length] = 0;
    }
    return pointer;
  }
  const imports = {
    page: {
      write: (text, length) => page.write(textAt(text, length)),
      endLine: () => page.endLine(),
      clear: () => page.clear(),
      announce: (text, length) => page.announce(textAt(text, length)),
      hasAnswer: (index) => (index < page.answers.length ? 1 : 0),
      awaitAnswer: (prompt, promptLength, title, titleLength) => {
        page.question = { prompt: textAt(prompt, promptLength), title: textAt(title, titleLength) };
      },
      answer: (index, longestKept) => copyForCore(page.answers[index].slice(0, longestKept)),
    },
    // The core ends only where the C++ run-time gives up (abort): it cannot
    // go on, and says so as a core that failed.
    wasi_snapshot_preview1: {
      proc_exit: (status) => { throw new WebAssembly.RuntimeError('tarvex: the core ended with ' + status); },
    },
  };

  function coreRuns() {
    clearTimeout(loadingShown);
    coreStatus.hidden = true;
    coreStatus.textContent = '';
    runtimeLoaded();
    document.documentElement.dataset.ready = 'true';
    // When the core could first be used: what the slow-link benchmark reads.
    window.tarvexCoreReadyAt = performance.now();
    registerWorker();
  }
  // The WebAssembly missing, unreadable, not of this version, or refused.
  function coreFailed(reason) {
    fail(webAssemblyRefused || /Content.Security.Policy|CSP|unsafe-eval/i.test(String(reason))
      ? refusedByPolicy : cannotLoad);
  }

  // The worker's script, as Trusted Types allow it where a policy requires
  // them: this URL and no other.
  let scriptUrls = null;
  function scriptUrl(url) {
    if (!window.trustedTypes || typeof window.trustedTypes.createPolicy !== 'function')
      return url;
    try {
      scriptUrls = scriptUrls || window.trustedTypes.createPolicy('tarvex', {
        createScriptURL(wanted) {
          if (wanted !== 'sw.js')
            throw new TypeError('tarvex loads only its own worker');
          return wanted;
        },
      });
    } catch (error) {
      return url; // a policy of that name not allowed: refused where it is used
    }
    return scriptUrls.createScriptURL(url);
  }

  // The script runs: what the page says where its files are not found is
  // not needed.
  document.getElementById('pageFilesMissing')?.remove();

  // The WebAssembly loads beside the page, not before it.
  if (typeof WebAssembly !== 'object') {
    fail('tarvex braucht WebAssembly, doch das ist in diesem Browser ausgeschaltet. '
      + 'Bitte schalten Sie es ein oder öffnen Sie tarvex in einem anderen Browser.');
  } else if (typeof window.HTMLDialogElement !== 'function') {
    fail('Dieser Browser ist für tarvex zu alt: Ihm fehlen die Dialoge, in denen tarvex fragt. '
      + 'Bitte öffnen Sie tarvex in einem neueren Browser.');
  } else if (location.protocol === 'file:') {
    fail('tarvex lässt sich nicht als Datei öffnen: Browser laden sein WebAssembly nur von einem Webserver. '
      + 'Bitte öffnen Sie tarvex über einen Webserver.');
  } else {
    // A core that is not this version's (a host's page for a missing file,
    // an upload cut short) is refused as if it were missing: the fetch
    // checks it against its digest. Compiled from its bytes, so that a host
    // that sends it as another type than application/wasm serves it too.
    fetch(coreFile, { integrity: coreIntegrity, credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok)
          throw new Error('tarvex: ' + coreFile + ': ' + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then(({ instance }) => {
        core = instance.exports;
        core._initialize();
        coreRuns();
      })
      .catch(coreFailed);
  }

  // Whether a page of another origin holds this one in a frame: another
  // site's page, whose keyboard and scroll position are its own.
  function embeddedByAnotherSite() {
    for (let frame = window; frame !== frame.parent; frame = frame.parent) {
      try {
        if (frame.parent.location.origin !== location.origin)
          return true;
      } catch (error) {
        return true; // another origin's location cannot be read
      }
    }
    return false;
  }

  // The button has the focus from the first paint (autofocus), which may
  // come before this script runs; the time it got it is what the start-up
  // benchmark reads. Embedded in another site's page, the page waits for a
  // click or Tab into it, as browsers keep autofocus out of such frames.
  if (document.activeElement === command1) {
    const firstPaint = performance.getEntriesByName('first-contentful-paint')[0];
    window.tarvexReadyAt = firstPaint ? firstPaint.startTime : performance.now();
  } else {
    if (!embeddedByAnotherSite())
      command1.focus();
    window.tarvexReadyAt = performance.now();
  }

  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
    // This page came from an earlier release's worker. A new release's
    // worker that takes over clears the earlier release's files, and a core
    // that has not loaded by then cannot load at all: the page loads again,
    // now as the new release. A core that runs needs no more files.
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (document.documentElement.dataset.ready !== 'true')
        location.reload();
    });
  }

  // A new sw.js is looked for at each visit (not every engine does so by
  // itself on a navigation), never in the HTTP cache, however long the host
  // lets the browser keep the file. A returning user's worker looks at once;
  // a first visit registers one once the core runs, so that the worker's
  // install does not compete with the page's own files, and takes those
  // whose names carry their digest from the HTTP cache.
  let workerRegistered = false;
  function registerWorker() {
    if (workerRegistered || !('serviceWorker' in navigator))
      return;
    workerRegistered = true;
    Promise.resolve().then(() => navigator.serviceWorker.register(scriptUrl('sw.js'), { updateViaCache: 'none' }))
      .then((registration) => registration.active && registration.update()).catch(() => {});
  }
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller)
    registerWorker();
}());

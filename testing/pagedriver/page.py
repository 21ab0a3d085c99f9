"""The page as a user meets it, in one engine's browser: what a user does
(press the button, answer a dialog, hold a key) and what the page shows
(the printed text, the dialog that is open, the focus, the live region),
read through its text and ARIA, never through the core. run_row() does an
edge table row's steps the page's way, and the table checks what follows.

It drives one browser; it starts none and serves nothing.
"""

import time

from . import engines
from testing.edge_table import PROMPTS, assert_what_follows

# What the window says where its core cannot run, once it says it as an
# alert; else nothing.
FAILURE_SAID = ('const s = document.getElementById("coreStatus");'
                'return !s.hidden && s.getAttribute("role") === "alert" && s.textContent')
# Whether the page's worker has kept the version arguments[0] names and
# controls the page.
WORKER_SETTLED = ('return navigator.serviceWorker.getRegistration().then(r => !!r && !!r.active && !r.installing'
                  ' && !r.waiting && !!navigator.serviceWorker.controller'
                  ' && caches.keys().then(k => k.some(n => n.endsWith(" " + arguments[0]))))')
X_KEY_NAMES = {'Return': engines.ENTER, 'Escape': engines.ESCAPE, 'space': ' '}


class Page:
    def __init__(self, browser, test):
        self.browser = browser
        self.test = test  # the case, for its assertions

    # What the page shows.
    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    def wait_until(self, condition, seconds):
        """Whether the condition came to hold within the time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def wait_for(self, condition, timeout=10, message=''):
        if not self.wait_until(condition, timeout):
            raise AssertionError('timed out waiting: ' + (message() if callable(message) else message))

    def ready(self):
        # A page that reloads itself (a new release's worker took over before
        # its core loaded) has for a moment no document element.
        return self.js('return document.documentElement?.dataset.ready') == 'true'

    def status(self):
        return self.js('return document.getElementById("coreStatus").textContent')

    def printed(self):
        return self.js('return document.getElementById("printCanvas").textContent')

    def live_region(self):
        return self.js('return document.getElementById("announcer").textContent')

    # What screen readers were last told, as the edge table reads it.
    announced = live_region

    def idle(self, seconds):
        time.sleep(seconds)

    def focused(self):
        return self.js('return document.activeElement && (document.activeElement.id || document.activeElement.tagName)')

    def dialog_open(self):
        return self.js('return document.getElementById("inputDialog").open')

    def open_dialog(self):
        """'height' or 'weight' by the prompt it shows, or 'none'."""
        prompt = self.js('return document.getElementById("inputDialog").open'
                         ' && document.getElementById("dialogPrompt").textContent')
        if not prompt:
            return 'none'
        return next((name for name, text in PROMPTS.items() if text == prompt), 'a dialog asking %r' % prompt)

    def answer_field(self):
        return self.js('return document.getElementById("dialogAnswer").value')

    def release(self):
        return self.js('return window.tarvexRelease')

    # What a user does.
    def open(self, url):
        self.browser.get(url)
        refused = []

        def ready_or_between_documents():
            # While the page replaces its document, a driver may refuse a
            # script outright; that is "not yet", and said if it lasts.
            try:
                return self.ready()
            except Exception as error:  # each driver has its own kind
                refused[:] = [error]
                return False

        def not_ready():
            try:
                says = 'it says %r' % self.status()
            except Exception as error:
                says = 'it refuses a script: %s' % error
            return 'the page ready at %s; %s%s' % (
                url, says, '; last refused: %s' % refused[0] if refused else '')

        self.wait_for(ready_or_between_documents, timeout=20, message=not_ready)
        self.take_keyboard()

    def take_keyboard(self):
        """The keyboard in the page, on the button, where the engine's keys
        come from the X server."""
        if self.browser.x_keyboard:
            # As a user who clicks into the page and tabs to the button.
            self.browser.x_keyboard.take_keyboard()
            self.browser.x_keyboard.press(engines.TAB)
            self.wait_for(lambda: self.focused() == 'Command1', message='Tab to the button')

    def keyboard_for(self):
        """The driver's keys, or the X server's where the driver's do not
        press a focused button (engines.py says which, and why)."""
        if self.focused() == 'Command1' and not self.browser.keys_activate_buttons:
            if not self.browser.x_keyboard:
                raise engines.Unsupported("the driver's keys press no button here, and there is no X keyboard")
            return self.browser.x_keyboard
        return self.browser

    def press(self, key):
        keyboard = self.keyboard_for()
        if keyboard is self.browser:
            self.browser.keys(key)
        else:
            keyboard.press(key)

    def count_repeats(self):
        """From now on the page counts the repeated key presses it is given,
        before any of its own handlers sees them."""
        self.js('document.documentElement.dataset.repeatsSeen = 0; document.addEventListener("keydown",'
                ' e => { if (e.repeat) document.documentElement.dataset.repeatsSeen++; }, true);')

    def repeats_seen(self):
        return int(self.js('return document.documentElement.dataset.repeatsSeen'))

    def hold(self, key):
        """Held as a keyboard holds it, and seen by the page to repeat."""
        self.count_repeats()
        self.keyboard_for().hold(key)
        self.wait_for(lambda: self.repeats_seen() > 0, message='the engine repeating the key')

    def in_dialog(self, name):
        self.wait_for(lambda: self.open_dialog() == name and self.focused() == 'dialogAnswer',
                      message='the %s dialog with the keyboard' % name)

    def answer(self, text, name=None):
        """Types into the open dialog once it has the keyboard and confirms,
        or cancels it (text None)."""
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer'
                      and (name is None or self.open_dialog() == name),
                      message='the %s dialog with the keyboard' % (name or 'a'))
        before = self.open_dialog()
        self.browser.keys(engines.ESCAPE if text is None else text + engines.ENTER)
        return before

    def evaluate(self, height, weight, activate=None):
        """One activation (Return on the button, unless `activate` says
        otherwise), both answers; the result, once the focus is back."""
        before = self.printed()
        (activate or (lambda: self.press(engines.ENTER)))()
        self.answer(height, 'height')
        self.answer(weight, 'weight')
        self.wait_for_result(before)
        return self.printed()[len(before):]

    def wait_for_result(self, before=''):
        """Until the last dialog's activation has printed past `before` and
        the focus is back. The dialog gives the button the focus back as it
        closes, before the core has printed: the focus alone is not the end."""
        self.wait_for(lambda: not self.dialog_open() and self.printed() != before and self.focused() == 'Command1',
                      message='the result, and the focus back on the button')

    # The edge table's steps.
    def run_row(self, row):
        for verb, argument in row.steps:
            if verb in ('press', 'hold'):
                # Each press once the window has the keyboard back from a
                # dialog that closed, not while it is on its way.
                if not self.dialog_open():
                    self.wait_for(lambda: self.focused() == 'Command1', message='the focus on the button')
                getattr(self, verb)(X_KEY_NAMES[argument])
            elif verb == 'click':
                self.wait_for(lambda: self.focused() == 'Command1', message='the focus on the button')
                self.browser.click('Command1')
            elif verb == 'tap':
                self.browser.tap('Command1')
            elif verb == 'type':
                self.browser.keys(argument)
            elif verb == 'paste':
                self.browser.paste(argument)
            elif verb == 'dialog':
                self.in_dialog(argument)
            elif verb == 'answer':
                name = self.answer(argument)
                self.wait_for(lambda: self.open_dialog() != name, message='the %s dialog gone' % name)
            elif verb == 'see':
                self.wait_for(lambda: self.printed() == argument, message=lambda: 'printed %r, not %r'
                              % (argument, self.printed()))
            else:
                # The table says the page runs this row: a step it cannot
                # do is the table's fault or the driver's, never a skip.
                raise AssertionError('row %s: a page cannot %s %s' % (row.id, verb, argument))
        assert_what_follows(self.test, row, self)

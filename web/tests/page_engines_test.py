#!/usr/bin/python3
"""tarvex's page end to end in one browser engine: Chromium, Firefox ESR or
WebKitGTK (engines.py says how each is driven). Driven by keys and clicks,
read through its text, its ARIA roles and its live region, served from
127.0.0.1. What an engine's driver cannot do is skipped, with the reason.

Usage: page_engines_test.py ENGINE PAGE-PARTS-DIR PAGE-FILES.cmake WORKER-TEMPLATE
(WebKitGTK needs an X display: run it through run-under-xvfb.)
"""

import os
import sys
import tempfile
import time
import unittest

ENGINE = sys.argv[1]
sys.argv = sys.argv[:1] + sys.argv[2:]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import page_keeping_test as keeping  # noqa: E402
import page_test  # noqa: E402
from page_test import EXITUS, HEIGHT_PROMPT, IDEAL, LABEL, TITLE, WEIGHT_PROMPT  # noqa: E402


class EngineTest(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix='tarvex-site-')
        self.hosts = []
        try:
            self.browser = engines.ENGINES[ENGINE](1024, 768)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))

    def tearDown(self):
        self.browser.quit()
        for host in self.hosts:
            host.stop()

    def host(self, **options):
        host = keeping.Host(self.site, **options)
        self.hosts.append(host)
        return host

    def serve(self, **options):
        keeping.deploy(keeping.release('A'), self.site)
        return self.host(**options)

    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    def wait_for(self, condition, timeout=10, message=''):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError('timed out waiting: ' + message)

    def ready(self):
        return self.js('return document.documentElement.dataset.ready') == 'true'

    def open(self, url):
        self.browser.get(url)
        self.wait_for(self.ready, timeout=20, message='the page ready')
        if self.browser.x_keyboard:
            # As a user who clicks into the page and tabs to the button.
            self.browser.x_keyboard.take_keyboard(TITLE[:18])
            self.browser.x_keyboard.press(engines.TAB)
            self.wait_for(lambda: self.focused() == 'Command1', message='Tab to the button')

    def printed(self):
        return self.js('return document.getElementById("printCanvas").textContent')

    def focused(self):
        return self.js('return document.activeElement && (document.activeElement.id || document.activeElement.tagName)')

    def dialog_open(self):
        return self.js('return document.getElementById("inputDialog").open')

    def answer(self, text, prompt):
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer'
                      and self.js('return document.getElementById("dialogPrompt").textContent') == prompt,
                      message='the dialog asking ' + repr(prompt))
        self.browser.keys(engines.ESCAPE if text is None else text + engines.ENTER)

    def press_command1(self, key=engines.ENTER):
        """Return (or Space) on the focused button: from the driver, or
        from the X server where the driver's keys cannot press a button
        (engines.py says which, and why); else a click."""
        if self.browser.keys_activate_buttons:
            self.browser.keys(key)
        elif self.browser.x_keyboard:
            self.browser.x_keyboard.press(key)
        else:
            self.browser.click('Command1')

    def evaluate(self, height, weight):
        before = self.printed()
        self.press_command1()
        self.answer(height, HEIGHT_PROMPT)
        self.answer(weight, WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.printed() != before and self.focused() == 'Command1',
                      message='the result, and the focus back on the button')
        return self.printed()[len(before):]

    # The main path.
    def test_window_dialogs_and_results(self):
        self.open(self.serve().url)
        self.assertEqual(self.js('return document.title'), TITLE)
        self.assertEqual(self.focused(), 'Command1')
        self.assertEqual(self.js('const c = getComputedStyle(document.querySelector(".client"));'
                                 'return [c.width, c.minHeight]'), ['538px', '496px'])
        # The prompt's lines are shown as lines.
        self.press_command1()
        self.wait_for(self.dialog_open, message='the height dialog')
        self.assertEqual(self.js(
            'const range = document.createRange();'
            'range.selectNodeContents(document.getElementById("dialogPrompt"));'
            'return new Set(Array.from(range.getClientRects()).filter(r => r.width > 0).map(r => Math.round(r.top))).size'),
            3)
        self.browser.keys(engines.ESCAPE)
        self.answer(None, WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.focused() == 'Command1', message='both cancelled')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)
        self.wait_for(lambda: 'Idealgewicht' in self.js('return document.getElementById("announcer").textContent'),
                      message='the result announced')
        # Escape cancels each dialog: no number, no weight.
        self.assertTrue(self.evaluate(None, None).startswith(LABEL))
        self.assertIn(EXITUS.strip(), self.printed())
        # A click asks too, and Space.
        self.browser.click('Command1')
        self.answer('175', HEIGHT_PROMPT)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: self.printed().count(LABEL) == 4, message='the fourth result')
        self.wait_for(lambda: self.focused() == 'Command1', message='the focus back on the button')
        self.press_command1(' ')
        self.answer('175', HEIGHT_PROMPT)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: self.printed().count(LABEL) == 5, message='the fifth result')

    def test_ten_results_then_clearing(self):
        self.open(self.serve().url)
        for _ in range(10):
            self.evaluate('175', '70')
        self.assertEqual(self.printed().count(LABEL), 10)
        # The eleventh activation opens no dialog and empties the window.
        self.press_command1()
        self.wait_for(lambda: self.printed() == '', message='the clearing')
        self.assertFalse(self.dialog_open())
        self.wait_for(lambda: self.js('return document.getElementById("announcer").textContent')
                      == 'Ergebnisse gelöscht', message='the clearing announced')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def test_double_click_and_title_bar_leave_the_keyboard_in_the_field(self):
        self.open(self.serve().url)
        try:
            self.browser.double_click('Command1')
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        self.in_dialog(HEIGHT_PROMPT)
        self.browser.click('dialogTitle')
        self.in_dialog(HEIGHT_PROMPT)
        self.answer('175', HEIGHT_PROMPT)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.printed() == IDEAL, message='one result')

    def test_dialog_is_no_tab_stop(self):
        self.open(self.serve().url)
        self.press_command1()
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer', message='the dialog')
        seen = set()
        for _ in range(5):
            self.browser.keys(engines.TAB)
            seen.add(self.focused())
        for _ in range(5):
            self.browser.keys(engines.SHIFT + engines.TAB)
            seen.add(self.focused())
        # Tab may leave the page for the browser's own controls (BODY then
        # has the focus), but never stops on the dialog itself.
        self.assertNotIn('inputDialog', seen)
        self.assertNotIn('DIALOG', seen)
        self.assertEqual(seen - {'BODY'}, {'dialogAnswer', 'dialogOk', 'dialogCancel'})

    # Held keys (window/EdgeScenarios.tsv's rows, those a driver can hold).
    def hold(self, key, keyboard=None):
        """Holds the key (on the given keyboard, else the driver's), and
        checks that the page saw it repeat."""
        self.js('document.documentElement.dataset.repeatsSeen = 0; document.addEventListener("keydown",'
                ' e => { if (e.repeat) document.documentElement.dataset.repeatsSeen++; }, true);')
        try:
            (keyboard or self.browser).hold(key)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        self.assertGreater(int(self.js('return document.documentElement.dataset.repeatsSeen')), 0,
                           'the engine repeated the key')

    def in_dialog(self, prompt):
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer'
                      and self.js('return document.getElementById("dialogPrompt").textContent') == prompt,
                      message=repr(prompt))

    def test_return_held_on_the_button(self):
        self.open(self.serve().url)
        if self.browser.keys_activate_buttons:
            self.hold(engines.ENTER)
        elif self.browser.x_keyboard:
            self.hold(engines.ENTER, self.browser.x_keyboard)
        else:
            self.skipTest("the driver's keys press no button here, and there is no X keyboard")
        # One press: the height dialog, open and empty, nothing printed.
        self.in_dialog(HEIGHT_PROMPT)
        time.sleep(0.5)
        self.in_dialog(HEIGHT_PROMPT)
        self.assertEqual(self.js('return document.getElementById("dialogAnswer").value'), '')
        self.assertEqual(self.printed(), '')

    def test_return_held_in_height(self):
        self.open(self.serve().url)
        self.press_command1()
        self.in_dialog(HEIGHT_PROMPT)
        self.browser.keys('175')
        self.hold(engines.ENTER)
        self.in_dialog(WEIGHT_PROMPT)
        self.assertEqual(self.printed(), '')

    def test_return_held_in_weight(self):
        self.open(self.serve().url)
        self.press_command1()
        self.answer('175', HEIGHT_PROMPT)
        self.in_dialog(WEIGHT_PROMPT)
        self.browser.keys('70')
        self.hold(engines.ENTER)
        self.wait_for(lambda: not self.dialog_open() and self.printed() == IDEAL, message='one result')
        time.sleep(0.5)
        self.assertFalse(self.dialog_open())

    def test_escape_held_in_height(self):
        self.open(self.serve().url)
        self.press_command1()
        self.in_dialog(HEIGHT_PROMPT)
        self.hold(engines.ESCAPE)
        self.in_dialog(WEIGHT_PROMPT)
        self.assertEqual(self.printed(), '')

    def test_escape_held_in_weight(self):
        self.open(self.serve().url)
        self.press_command1()
        self.answer('175', HEIGHT_PROMPT)
        self.in_dialog(WEIGHT_PROMPT)
        self.hold(engines.ESCAPE)
        # One cancel: no weight, one result, and no new dialog.
        no_weight = LABEL + '0\n' + EXITUS + '\n\n'
        self.wait_for(lambda: not self.dialog_open() and self.printed() == no_weight, message='one result')
        time.sleep(0.5)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.printed(), no_weight)

    # A core that cannot load.
    def test_core_missing_is_said(self):
        keeping.deploy(keeping.release('A'), self.site)
        keeping.FailureTest.remove('.wasm')(self.site)
        self.browser.get(self.host().url)
        self.wait_for(lambda: self.js(keeping.FAILURE_SAID) == keeping.CANNOT_LOAD, timeout=20,
                      message='the failure said')

    def test_core_script_that_cannot_run_is_said(self):
        page = keeping.release('A')
        core = next(name for name in os.listdir(page) if name.startswith('tarvex.') and name.endswith('.js'))
        spoilt = {'html': lambda script: b'<!DOCTYPE html><title>tarvex</title>',
                  'cut': lambda script: script[:len(script) // 2]}
        for folder, spoil in spoilt.items():
            keeping.deploy(page, self.site, folder)
            path = os.path.join(self.site, folder, core)
            with open(path, 'rb') as script:
                contents = spoil(script.read())
            with open(path, 'wb') as script:
                script.write(contents)
        host = self.host()
        for folder in spoilt:
            with self.subTest(folder):
                self.browser.get(host.url + folder + '/')
                self.wait_for(lambda: self.js(keeping.FAILURE_SAID) == keeping.CANNOT_LOAD, timeout=20,
                              message='the failure said')

    def test_webassembly_switched_off_is_said(self):
        try:
            self.browser.before_each_document('delete window.WebAssembly;')
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        self.browser.get(self.serve().url)
        self.wait_for(lambda: self.js('return document.getElementById("coreStatus").textContent')
                      == keeping.NO_WEBASSEMBLY, timeout=20, message='the failure said')

    # A strict policy.
    def test_strict_content_security_policy(self):
        self.open(self.serve(policy=keeping.STRICT_POLICY).url)
        self.assertEqual(self.js('return getComputedStyle(document.querySelector(".client")).width'), '538px')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    # Updates.
    def test_update_through_a_caching_host(self):
        a, b = keeping.release('A', True), keeping.release('B', True)
        keeping.deploy(a, self.site)
        host = self.host(cache_rules={'.js': 'max-age=31536000', '.wasm': 'no-store', '*': 'max-age=600'})
        self.open(host.url)
        self.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        keeping.deploy(b, self.site)
        self.navigate_until_release(host.url, 'B', b)
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def test_update_while_the_core_is_still_loading(self):
        # A slow device: the new release's worker takes over before the
        # page that the old one served has fetched its WebAssembly.
        a, b = keeping.release('A', True), keeping.release('B', True)
        keeping.deploy(a, self.site)
        host = self.host()
        self.open(host.url)
        self.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        keeping.deploy(b, self.site)
        try:
            self.browser.before_each_document(HOLD_FETCHES_UNTIL_A_NEW_WORKER)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        self.open(host.url)
        self.assertEqual(self.js('return window.tarvexRelease'), 'B')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def settled(self, page):
        """The release's worker has kept its files and controls the page."""
        return self.js(keeping.WORKER_SETTLED, keeping.version_of(page))

    def navigate_until_release(self, url, marker, page):
        """A user's visits, at most two: the worker takes a new release in
        the background after a visit, and the next one runs it."""
        seen = []
        for _ in range(2):
            self.open(url)
            seen.append(self.js('return window.tarvexRelease'))
            if seen[-1] == marker:
                break
            self.wait_for(lambda: self.settled(page), timeout=30, message='release %s taken in the background' % marker)
        self.assertEqual(seen[-1], marker, 'two navigations ran %s' % seen)

    # Hosts as people deploy to them: what the worker keeps is always one
    # release's own files, whatever the host answers while it installs.
    def kept_files_that_do_not_belong(self):
        return self.js(KEPT_FILES_THAT_DO_NOT_BELONG)

    def visit_while_mixed(self, host):
        """A visit while the host serves a mix of two releases: the page
        works, and the worker's attempt to install has ended."""
        mark = len(host.served)
        self.open(host.url)
        self.assertEqual(self.evaluate('175', '70'), IDEAL)
        # Every install asks for index.html by that name; a navigation does not.
        self.wait_for(lambda: '/index.html' in host.served[mark:], timeout=20, message='a worker installing')
        self.wait_for(lambda: self.js('return navigator.serviceWorker.getRegistration()'
                                      '.then(r => !r || (!r.installing && (!r.waiting || !!r.active)))'),
                      timeout=30, message='the install ended')
        self.assertEqual(self.kept_files_that_do_not_belong(), [])

    def update_through(self, mix, returning=True, **host_options):
        """Release A, then B through a host that for a while serves a mix of
        the two (`mix(a, b, host)` makes it), then B whole: the user runs A
        or B, never a page whose files are gone, and has B offline at the
        end."""
        a, b = keeping.release('A', True), keeping.release('B', True)
        keeping.deploy(a, self.site)
        host = self.host(**host_options)
        if returning:
            self.open(host.url)
            self.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        mix(a, b, host)
        self.visit_while_mixed(host)
        host.edge.clear()
        keeping.deploy(b, self.site)
        self.navigate_until_release(host.url, 'B', b)
        self.assertEqual(self.evaluate('175', '70'), IDEAL)
        self.wait_for(lambda: self.settled(b), timeout=30, message='release B kept offline')
        self.assertEqual(self.kept_files_that_do_not_belong(), [])
        host.stop()
        self.open(host.url)
        self.assertEqual(self.js('return window.tarvexRelease'), 'B')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def test_update_while_an_upload_is_under_way(self):
        # B's files and its worker are up; index.html is still A's.
        self.update_through(lambda a, b, host: keeping.upload(b, self.site, keeping.digest_named(b) + ['sw.js']))

    def test_update_behind_an_edge_that_holds_the_old_index(self):
        def edge(a, b, host):
            keeping.deploy(b, self.site)
            with open(os.path.join(a, 'index.html'), 'rb') as index:
                host.edge['index.html'] = index.read()
        self.update_through(edge)

    def test_new_visitor_between_index_and_worker(self):
        # B's index.html is up, sw.js still A's: a visitor who never came.
        self.update_through(lambda a, b, host: keeping.upload(b, self.site, keeping.digest_named(b) + ['index.html']),
                            returning=False)

    def test_update_on_a_host_that_answers_missing_files_with_its_index(self):
        # B's worker is up before any of its files.
        self.update_through(lambda a, b, host: keeping.upload(b, self.site, ['sw.js']), missing_as_index=True)

    def test_index_redirected_to_its_folder(self):
        page = keeping.release('A')
        keeping.deploy(page, self.site)
        host = self.host(index_redirect=True)
        self.open(host.url + 'index.html')
        self.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
        for online in (True, False):
            if not online:
                host.stop()
            self.open(host.url + 'index.html')
            self.assertEqual(self.evaluate('175', '70'), IDEAL, 'online' if online else 'offline')

    def test_offline_whatever_the_host_varies_on(self):
        page = keeping.release('A')
        keeping.deploy(page, self.site)
        for vary in ('Accept', 'Accept-Encoding, User-Agent'):
            with self.subTest(vary=vary):
                host = self.host(vary=vary)  # an origin of its own
                self.open(host.url)
                self.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
                host.stop()
                self.open(host.url)
                self.assertEqual(self.evaluate('175', '70'), IDEAL)

    # Zoom, reflow and text spacing.
    def nothing_cut(self):
        return self.js(NOTHING_CUT)

    def test_zoom_200_percent_doubles_the_text(self):
        host = self.serve()
        self.open(host.url)
        self.evaluate('175', '70')
        height = 'const range = document.createRange();' \
                 'range.selectNodeContents(document.getElementById("printCanvas"));' \
                 'return range.getClientRects()[0].height * devicePixelRatio;'
        normal = self.js(height)
        try:
            self.browser.set_viewport(683, 384, 2)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        time.sleep(0.3)
        self.assertGreaterEqual(self.js(height) / normal, 1.95)
        self.assertEqual(self.nothing_cut(), [])

    def test_320_css_pixels_and_text_spacing(self):
        host = self.serve()
        self.open(host.url)
        try:
            self.browser.set_viewport(320, 640, 1)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        self.open(host.url)
        width = self.js('return innerWidth')
        self.assertLessEqual(abs(width - 320), 16, 'the viewport is %d wide' % width)
        self.js('const style = document.createElement("link"); style.rel = "stylesheet";'
                'style.href = "data:text/css," + encodeURIComponent(arguments[0]); document.head.append(style);',
                keeping.TEXT_SPACING)
        for _ in range(10):
            self.evaluate('175', '70')
        self.assertEqual(self.nothing_cut(), [])


# Every cache of the page's holds one release's own files: no index.html
# that names a file the cache lacks, no core that names another WebAssembly,
# and no host's HTML page kept as a script, style sheet or WebAssembly.
KEPT_FILES_THAT_DO_NOT_BELONG = (
    'return (async () => {'
    '  const problems = [];'
    '  for (const name of await caches.keys()) {'
    '    if (!name.startsWith("tarvex ")) continue;'
    '    const cache = await caches.open(name);'
    '    const urls = (await cache.keys()).map((request) => request.url);'
    '    for (const url of urls) {'
    '      const text = await (await cache.match(url)).text();'
    '      if (/\\.(js|css|wasm)$/.test(url) && text.trimStart().startsWith("<"))'
    '        problems.push(url + " is HTML");'
    '      const named = /\\/(index\\.html)?$/.test(url) ? /(?:src|href|data-core)="([^"]+\\.(?:js|css))"/g'
    '        : /^tarvex\\.[0-9a-f]+\\.js$/.test(url.split("/").pop()) ? /"(tarvex\\.[0-9a-f]+\\.wasm)"/g : null;'
    '      for (const match of named ? text.matchAll(named) : [])'
    '        if (!urls.includes(new URL(match[1], url).href))'
    '          problems.push(url + " names " + match[1] + ", which " + name + " lacks");'
    '    }'
    '  }'
    '  return problems;'
    '})();')

# The page's fetches wait until another worker controls it (or 8 s).
HOLD_FETCHES_UNTIL_A_NEW_WORKER = (
    'const realFetch = window.fetch;'
    'window.fetch = function (...args) {'
    '  const first = navigator.serviceWorker.controller;'
    '  const start = Date.now();'
    '  return new Promise((resolve) => {'
    '    const poll = () => (navigator.serviceWorker.controller !== first || Date.now() - start > 8000)'
    '      ? resolve(realFetch.apply(this, args)) : setTimeout(poll, 50);'
    '    poll();'
    '  });'
    '};')

NOTHING_CUT = (
    'const canvas = document.getElementById("printCanvas");'
    'const range = document.createRange(); range.selectNodeContents(canvas);'
    'const lines = Array.from(range.getClientRects()).filter(r => r.width > 0);'
    'const button = document.getElementById("Command1").getBoundingClientRect();'
    'const box = canvas.getBoundingClientRect();'
    'const client = document.querySelector(".client").getBoundingClientRect();'
    'const problems = [];'
    'if (document.documentElement.scrollWidth > innerWidth) problems.push("scrolls sideways");'
    'if (button.left < 0 || button.right > innerWidth) problems.push("button cut");'
    'for (const l of lines) {'
    '  if (l.right > Math.min(innerWidth, box.right) + 0.5 || l.left < 0) problems.push("line cut " + l.right);'
    '  if (l.bottom > Math.min(box.bottom, client.bottom) + 0.5) problems.push("line below the window " + l.bottom);'
    '}'
    'return problems;')


if __name__ == '__main__':
    page_test.run_tests(label=ENGINE + ': ')

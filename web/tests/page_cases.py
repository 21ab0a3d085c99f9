#!/usr/bin/python3
"""tarvex's page end to end, each case once, in one browser engine
(Chromium, Firefox ESR or WebKitGTK): driven by keys, clicks and taps, read
through its text, its ARIA roles and its live region, served from
127.0.0.1 by the test host, as users meet and keep it: the window, its
dialogs and results, every row of the edge table, accessibility, a core
that cannot load, a slow network, a strict Content-Security-Policy, new
releases through the hosts people deploy to, offline use, zoom, narrow
viewports, text spacing and a phone. Each case runs on a fresh browser; what
an engine's driver cannot do, the case skips, with the reason.

Usage: page_cases.py ENGINE PAGE-PARTS-DIR PAGE-FILES.cmake WORKER-TEMPLATE AXE.min.js
(WebKitGTK needs an X display: run it through run-under-xvfb.)
TARVEX_TEST_FILTER picks cases by name, as unittest's -k does; commas part
several patterns.
"""

import faulthandler
import http.client
import os
import shutil
import sys
import tempfile
import unittest

from testing import suite
from testing.edge_table import RESULTS, TEXTS, with_rows
from testing.pagedriver import engines
from testing.pagedriver.host import Host, Releases, core_of, deploy, digest_named, upload, version_of
from testing.pagedriver.page import FAILURE_SAID, WORKER_SETTLED, Page

IDEAL = RESULTS['ideal']
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# WCAG 1.4.12's text spacing, as its bookmarklet sets it.
TEXT_SPACING = ('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
                ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }')


class Run:
    """What the command line names, set once in main(), and the engine's
    browser, kept from case to case."""
    engine = releases = axe = None
    browser = None


class PageCase(unittest.TestCase):
    """A site of its own per case, served by hosts of its own, each a new
    origin, in the engine's browser as new; hosts stopped at its end."""

    def setUp(self):
        self.site = tempfile.mkdtemp(prefix='tarvex-site-')
        self.hosts = []
        self.own_browser = None
        if Run.browser:
            try:
                Run.browser.reset(1024, 768)
            except Exception:  # noqa: BLE001  a browser that a failed case left unusable
                Run.browser.quit()
                Run.browser = None
        if not Run.browser:
            Run.browser = self.unsupported(engines.start, Run.engine)
        self.use(Run.browser)

    def use(self, browser):
        self.browser = browser
        self.page = Page(browser, self)

    def start_own_browser(self, width, height, phone=False):
        """A browser for this case alone, as a phone, say."""
        if self.own_browser:
            self.own_browser.quit()
            self.own_browser = None
        self.own_browser = self.unsupported(engines.start, Run.engine, width, height, phone)
        self.use(self.own_browser)

    def tearDown(self):
        if self.own_browser:
            self.own_browser.quit()
        for host in self.hosts:
            host.stop()

    def host(self, **options):
        host = Host(self.site, **options)
        self.hosts.append(host)
        return host

    def serve(self, marker='A', **options):
        page = Run.releases.release(marker)
        deploy(page, self.site)
        return self.host(**options)

    def unsupported(self, action, *arguments):
        """The driver's action, or the case skipped with the driver's reason."""
        try:
            return action(*arguments)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))

    def rect(self, element_id):
        return self.page.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                            'return [r.left, r.top, r.width, r.height];', element_id)

    def settled(self, page):
        """The release's worker has kept its files and controls the page."""
        return self.page.js(WORKER_SETTLED, version_of(page))


class WindowTest(PageCase):
    def test_window(self):
        page = self.page
        page.open(self.serve().url)
        self.assertEqual(page.js('return document.title'), TEXTS['title'])
        self.assertEqual(page.js('return document.getElementById("form1Title").textContent'), TEXTS['title'])
        self.assertEqual(page.js('const c = getComputedStyle(document.querySelector(".client"));'
                                 'return [c.width, c.minHeight]'), ['538px', '496px'])
        left, top, width, height = self.rect('printCanvas')
        self.assertEqual((width, height), (538, 496))
        button = self.rect('Command1')
        self.assertEqual((button[0] - left, button[1] - top, button[2], button[3]), (416, 16, 105, 57))
        self.assertEqual(page.js('return document.getElementById("Command1").textContent'), TEXTS['button'])
        self.assertEqual(page.focused(), 'Command1')
        fonts = page.js('const s = getComputedStyle(document.getElementById("printCanvas"));'
                        'return [s.fontFamily, s.fontSize];')
        self.assertTrue(fonts[0].replace('"', '').startswith('Arial,'), fonts)
        self.assertEqual(fonts[1], '13px')
        # Centred in the viewport.
        form = self.rect('Form1')
        viewport = page.js('return [innerWidth, innerHeight]')
        self.assertLessEqual(abs(form[0] + form[2] / 2 - viewport[0] / 2), 1)
        self.assertLessEqual(abs(form[1] + form[3] / 2 - viewport[1] / 2), 1)

    def test_dialogs_and_a_result(self):
        page = self.page
        page.open(self.serve().url)
        page.press(engines.ENTER)
        page.in_dialog('height')
        self.assertEqual(page.js('const d = document.getElementById("inputDialog");'
                                 'return [d.tagName, document.getElementById(d.getAttribute("aria-labelledby"))'
                                 '.textContent, d.matches(":modal")]'), ['DIALOG', TEXTS['dialog title'], True])
        self.assertEqual(page.js('const f = document.getElementById("dialogAnswer");'
                                 'return [f.value, f.getAttribute("inputmode")]'), ['', 'decimal'])
        self.assertEqual(page.js('return [...document.querySelectorAll("#inputDialog button")].map(b => b.textContent)'),
                         TEXTS['dialog buttons'])
        # The prompt's lines are shown as lines.
        self.assertEqual(page.js(
            'const range = document.createRange();'
            'range.selectNodeContents(document.getElementById("dialogPrompt"));'
            'return new Set(Array.from(range.getClientRects()).filter(r => r.width > 0).map(r => Math.round(r.top))).size'),
            3)
        page.answer('175', 'height')
        page.answer('70', 'weight')
        page.wait_for(lambda: page.printed() == IDEAL, message='the first result')
        page.wait_for(lambda: page.live_region() == IDEAL.strip('\n'), message='the result in the live region')
        self.assertEqual(page.js('return document.getElementById("announcer").getAttribute("aria-live")'), 'polite')
        page.wait_for(lambda: page.focused() == 'Command1', message='the focus back on the button')
        # Escape cancels each dialog: no number.
        self.assertEqual(page.evaluate(None, None), RESULTS['no number'])

    def test_key_repeats_alone_do_nothing(self):
        # Repeats of a key whose first press went elsewhere (another window,
        # the dialog that just closed) press nothing, accept nothing and
        # cancel nothing.
        # Each repeat is awaited until the page has seen it: whatever it
        # would do, its handlers have done by then.
        page = self.page
        page.open(self.serve().url)
        page.count_repeats()

        def repeat_alone(key, repeats):
            self.unsupported(self.browser.repeat_alone, key)
            page.wait_for(lambda: page.repeats_seen() == repeats, message='the page given the repeat')

        page.press(engines.ENTER)
        page.in_dialog('height')
        repeat_alone(engines.ENTER, 1)
        self.assertEqual(page.open_dialog(), 'height', 'a repeated Return accepted the dialog')
        page.press(engines.ESCAPE)
        page.in_dialog('weight')
        repeat_alone(engines.ESCAPE, 2)
        self.assertEqual(page.open_dialog(), 'weight', 'a repeated Escape cancelled the weight dialog')
        self.assertEqual(page.printed(), '')
        page.answer('70', 'weight')
        page.wait_for_result()
        self.assertEqual(page.printed(), RESULTS['no height'])
        repeat_alone(engines.ENTER, 3)
        self.assertFalse(page.dialog_open(), 'a repeated Return pressed the button')

    def test_double_click_and_title_bar_leave_the_keyboard_in_the_field(self):
        # At a large zoom the second click lands on the dialog's OK (300 %)
        # or Abbrechen (400 %): it must answer nothing.
        page = self.page
        host = self.serve()
        for zoom in (1, 3, 4):
            with self.subTest('%d %%' % (zoom * 100)):
                page.open(host.url)
                if zoom > 1:
                    self.unsupported(self.browser.set_viewport, round(1024 / zoom), round(768 / zoom), zoom)
                try:
                    self.unsupported(self.browser.double_click, 'Command1')
                    page.in_dialog('height')
                    if zoom == 1:
                        self.browser.click('dialogTitle')
                        page.in_dialog('height')
                    page.answer('175', 'height')
                    page.answer('70', 'weight')
                    page.wait_for(lambda: not page.dialog_open() and page.printed() == IDEAL, message='one result')
                finally:
                    if zoom > 1:
                        self.browser.set_viewport(1024, 768, 1)

    def test_dialog_is_no_tab_stop(self):
        page = self.page
        page.open(self.serve().url)
        page.press(engines.ENTER)
        page.in_dialog('height')
        seen = set()
        for key in [engines.TAB] * 6 + [engines.SHIFT + engines.TAB] * 6:
            self.browser.keys(key)
            seen.add(page.focused())
        # Tab may leave the page for the browser's own controls (BODY then
        # has the focus), but never stops on the dialog itself.
        self.assertNotIn('inputDialog', seen)
        self.assertNotIn('DIALOG', seen)
        self.assertEqual(seen - {'BODY'}, {'dialogAnswer', 'dialogOk', 'dialogCancel'})

    def test_script_set_huge_answer_fails_soundly(self):
        page = self.page
        host = self.serve()
        self.unsupported(self.browser.before_each_document, (
            'window.pageErrors = [];'
            'addEventListener("error", e => window.pageErrors.push(String(e.message)));'
            'addEventListener("unhandledrejection", e => window.pageErrors.push(String(e.reason)));'))
        page.open(host.url)
        page.press(engines.ENTER)
        page.in_dialog('height')
        # About a MiB, more than the core's whole heap would take at once.
        page.js('document.getElementById("dialogAnswer").value = "1".repeat(1 << 20);'
                'document.getElementById("dialogOk").click();')
        page.answer(None, 'weight')
        page.wait_for_result()
        self.assertEqual(page.js('return window.pageErrors'), [])
        self.assertEqual(page.evaluate('175', '70'), IDEAL)

    def test_no_accessibility_violations(self):
        page = self.page
        page.open(self.serve().url)
        with open(Run.axe, encoding='utf-8') as axe:
            page.js(axe.read())

        def violations():
            return page.js('return axe.run(document).then(r => r.violations.map(v => v.id + ": " + v.help));')
        self.assertEqual(violations(), [])
        page.press(engines.ENTER)
        page.in_dialog('height')
        self.assertEqual(violations(), [], 'with the dialog open')


class HostTest(unittest.TestCase):
    def test_a_stopped_host_answers_nothing(self):
        site = tempfile.mkdtemp(prefix='tarvex-site-')
        with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as index:
            index.write('<!DOCTYPE html>')
        host = Host(site)
        kept = http.client.HTTPConnection('127.0.0.1', host.port, timeout=5)
        kept.request('GET', '/')
        response = kept.getresponse()
        response.read()
        self.assertEqual(response.status, 200)
        host.stop()
        # Neither the connection the browser kept open nor a new one.
        with self.assertRaises(OSError):
            kept.request('GET', '/')
            kept.getresponse()
        with self.assertRaises(ConnectionRefusedError):
            http.client.HTTPConnection('127.0.0.1', host.port, timeout=5).request('GET', '/')


@with_rows('page')
class EdgeRowTest(PageCase):
    """Every row of the edge table, each on a freshly loaded page."""

    def run_row(self, row):
        self.page.open(self.serve().url)
        self.unsupported(self.page.run_row, row)


class FailureTest(PageCase):
    """A core that cannot load says so, in German, in the window and as an
    alert, where it is seen; a press then says it again and opens nothing."""

    def said(self, url):
        page = self.page
        self.browser.get(url)
        page.wait_for(lambda: page.js(FAILURE_SAID), timeout=20, message='a failure said')
        said = page.status()
        self.assertTrue(page.js('const r = document.getElementById("coreStatus").getBoundingClientRect();'
                                'return r.width > 0 && r.height > 0 && r.bottom <= innerHeight'), 'the message is seen')
        page.take_keyboard()
        page.wait_for(lambda: page.focused() == 'Command1', message='the focus on the button')
        page.press(engines.ENTER)
        page.wait_for(lambda: page.status() == said, message='said again on a press')
        self.assertFalse(page.dialog_open())
        return said

    def test_core_that_cannot_load_is_said(self):
        page = Run.releases.release('A')
        core = core_of(page)
        html = b'<!DOCTYPE html><title>404</title>'
        spoilt = {'core-missing': (core, None), 'core-served-as-html': (core, html), 'core-cut': (core, 'cut')}
        for folder, (name, contents) in spoilt.items():
            deploy(page, self.site, folder)
            path = os.path.join(self.site, folder, name)
            if contents is None:
                os.remove(path)
                continue
            if contents == 'cut':
                with open(path, 'rb') as whole:
                    contents = whole.read()
                contents = contents[:len(contents) // 2]
            with open(path, 'wb') as spoilt_file:
                spoilt_file.write(contents)
        host = self.host()
        for folder in spoilt:
            with self.subTest(folder):
                self.assertEqual(self.said(host.url + folder + '/'), TEXTS['page']['cannot load'])

    def test_webassembly_switched_off_is_said(self):
        host = self.serve()
        self.unsupported(self.browser.before_each_document, 'delete window.WebAssembly;')
        self.assertEqual(self.said(host.url), TEXTS['page']['no webassembly'])

    def test_browser_without_dialogs_is_said(self):
        # Safari before 15.4 has WebAssembly but no <dialog>.
        host = self.serve()
        self.unsupported(self.browser.before_each_document, 'delete window.HTMLDialogElement;')
        self.assertEqual(self.said(host.url), TEXTS['page']['too old'])

    def test_page_opened_as_a_file_is_said(self):
        page = Run.releases.release('A')
        self.assertEqual(self.said('file://' + os.path.join(page, 'index.html')), TEXTS['page']['from a file'])

    def test_policy_without_webassembly_is_said(self):
        host = self.serve(policy="default-src 'self'; script-src 'self'")
        self.assertEqual(self.said(host.url), TEXTS['page']['policy refuses webassembly'])

    def test_trusted_types_that_refuse_its_policy_leave_the_core_working(self):
        # The core is fetched and compiled, never loaded as a script: a
        # Trusted Types policy can refuse only the worker.
        host = self.serve(policy=STRICT_POLICY + "; require-trusted-types-for 'script'; trusted-types another")
        self.page.open(host.url)
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    def test_slow_core_shows_loading_then_works(self):
        page = self.page
        host = self.serve(core_delay=3.0)
        self.browser.get(host.url)
        page.wait_for(lambda: page.js('const s = document.getElementById("coreStatus");'
                                      'return !s.hidden && s.textContent') == TEXTS['page']['loading'],
                      timeout=2, message='the loading line within two seconds')
        self.assertEqual(page.focused(), 'Command1', 'the button has the focus while the core loads')
        page.wait_for(page.ready, timeout=20, message='the core loaded')
        self.assertTrue(page.js('return document.getElementById("coreStatus").hidden'))
        page.take_keyboard()
        self.assertEqual(page.evaluate('175', '70'), IDEAL)

    def test_strict_content_security_policy(self):
        for policy in (STRICT_POLICY, STRICT_POLICY + "; require-trusted-types-for 'script'"):
            with self.subTest(policy):
                self.works_under(policy)

    def works_under(self, policy):
        page = self.page
        host = self.serve(policy=policy)
        try:
            self.browser.before_each_document(
                'window.policyViolations = [];'
                'document.addEventListener("securitypolicyviolation",'
                ' e => window.policyViolations.push(e.violatedDirective + " " + e.blockedURI + " " + e.sample));')
            listened = None
        except engines.Unsupported as reason:
            listened = reason
        page.open(host.url)
        # Styled: the window has its size from the style sheet.
        self.assertEqual(page.js('return getComputedStyle(document.querySelector(".client")).width'), '538px')
        self.assertEqual(page.focused(), 'Command1')
        self.assertEqual(page.evaluate('175', '70'), IDEAL)
        if listened:
            self.skipTest('the page works; violations not listened for: %s' % listened)
        self.assertEqual(page.js('return window.policyViolations'), [])


class UpdateTest(PageCase):
    """A new release reaches the user within two navigations, whatever the
    host's cache headers and whatever it serves while an upload is under
    way, never as a mixed set of files, and stays; the page works offline."""

    def navigate_until_release(self, url, marker, page):
        """A user's visits, at most two: the worker takes a new release in
        the background after a visit, and the next one runs it."""
        seen = []
        for _ in range(2):
            self.page.open(url)
            seen.append(self.page.release())
            if seen[-1] == marker:
                break
            self.page.wait_for(lambda: self.settled(page), timeout=30,
                               message='release %s taken in the background' % marker)
        self.assertEqual(seen[-1], marker, 'two navigations ran %s' % seen)

    def test_update_through_a_caching_host(self):
        for rules, core_changed in (({'*': 'max-age=600'}, False),
                                    ({'.js': 'max-age=31536000', '.wasm': 'no-store', '*': 'max-age=600'}, True)):
            with self.subTest(rules=rules):
                a, b = Run.releases.release('A', core_changed), Run.releases.release('B', core_changed)
                deploy(a, self.site)
                host = self.host(cache_rules=rules)
                self.page.open(host.url)
                self.assertEqual(self.page.release(), 'A')
                self.page.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
                self.assertEqual(self.page.evaluate('175', '70'), IDEAL)
                deploy(b, self.site)
                self.navigate_until_release(host.url, 'B', b)
                self.assertEqual(self.page.evaluate('175', '70'), IDEAL)
                # And B stays: the next loads do not fall back to A.
                self.page.wait_for(lambda: self.settled(b), timeout=30, message='release B kept offline')
                for _ in range(2):
                    self.page.open(host.url)
                    self.assertEqual(self.page.release(), 'B')
                self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    def b_deployed_for_a_user_of_a(self):
        """Release A, kept offline by a returning user's worker, then
        release B deployed whole: A's folder and the host."""
        a = Run.releases.release('A', True)
        deploy(a, self.site)
        host = self.host()
        self.page.open(host.url)
        self.page.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        deploy(Run.releases.release('B', True), self.site)
        return a, host

    def test_update_while_the_core_is_still_loading(self):
        # A slow device: the new release's worker takes over before the
        # page that the old one served has fetched its WebAssembly.
        _, host = self.b_deployed_for_a_user_of_a()
        self.unsupported(self.browser.before_each_document, HOLD_FETCHES_UNTIL_A_NEW_WORKER)
        self.page.open(host.url)
        self.assertEqual(self.page.release(), 'B')
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    def test_update_that_takes_over_before_the_page_script_runs(self):
        # A visit while the new release's worker installs (another tab's
        # visit began it): the page that the old worker served is still
        # being read when the new one takes over, before the page's script
        # has run to see it.
        a, host = self.b_deployed_for_a_user_of_a()
        core = core_of(a)
        self.unsupported(self.browser.before_each_document, HOLD_THE_PAGE_UNTIL_ITS_FILES_ARE_GONE % core)
        self.page.js('navigator.serviceWorker.getRegistration().then((r) => r.update()); return true')
        self.page.open(host.url)
        held = self.page.js('return sessionStorage.tarvexHeld')
        if held == '0':
            self.skipTest('the engine sends a synchronous request past the service worker, '
                          'so nothing can hold the page until the worker changes')
        self.assertNotEqual(held, 'timed out', 'the new release did not take over')
        self.assertEqual(self.page.release(), 'B')
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    # Hosts as people deploy to them: what the worker keeps is always one
    # release's own files, whatever the host answers while it installs.
    def visit_while_mixed(self, host):
        """A visit while the host serves a mix of two releases: the page
        works, and the worker's attempt to install has ended."""
        mark = len(host.served)
        self.page.open(host.url)
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)
        # Every install asks for index.html by that name; a navigation does not.
        self.page.wait_for(lambda: '/index.html' in host.served[mark:], timeout=20, message='a worker installing')
        self.page.wait_for(lambda: self.page.js('return navigator.serviceWorker.getRegistration()'
                                                '.then(r => !r || (!r.installing && (!r.waiting || !!r.active)))'),
                           timeout=30, message='the install ended')
        self.assertEqual(self.page.js(KEPT_FILES_THAT_DO_NOT_BELONG), [])

    def update_through(self, mix, returning=True, **host_options):
        """Release A, then B through a host that for a while serves a mix of
        the two (`mix(a, b, host)` makes it), then B whole: the user runs A
        or B, never a page whose files are gone, and has B offline at the
        end."""
        a, b = Run.releases.release('A', True), Run.releases.release('B', True)
        deploy(a, self.site)
        host = self.host(**host_options)
        if returning:
            self.page.open(host.url)
            self.page.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        mix(a, b, host)
        self.visit_while_mixed(host)
        host.edge.clear()
        deploy(b, self.site)
        mark = len(host.served)
        try:
            self.navigate_until_release(host.url, 'B', b)
        except AssertionError as failure:
            # Which of the page's files the visits took from the host, and
            # which the worker kept: where a file the page could not load
            # came from.
            raise AssertionError('%s; asked of the host since B went up whole: %s; kept offline: %s'
                                 % (failure, host.served[mark:], self.page.js(CACHED_FILES))) from failure
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)
        self.page.wait_for(lambda: self.settled(b), timeout=30, message='release B kept offline')
        self.assertEqual(self.page.js(KEPT_FILES_THAT_DO_NOT_BELONG), [])
        host.stop()
        self.page.open(host.url)
        self.assertEqual(self.page.release(), 'B')
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    def test_update_while_an_upload_is_under_way(self):
        # B's files and its worker are up; index.html is still A's.
        self.update_through(lambda a, b, host: upload(b, self.site, digest_named(b) + ['sw.js']))

    def test_update_while_an_upload_in_name_order_is_under_way(self):
        # rsync sends a release's files in name order: B's sw.js is up while
        # its core is not, and the host answers the core with a plain 404.
        def in_name_order(a, b, host):
            names = sorted(os.listdir(b))
            upload(b, self.site, names[:names.index('sw.js') + 1])
        self.update_through(in_name_order)

    def test_update_behind_an_edge_that_holds_the_old_index(self):
        def edge(a, b, host):
            deploy(b, self.site)
            with open(os.path.join(a, 'index.html'), 'rb') as index:
                host.edge['index.html'] = index.read()
        self.update_through(edge)

    def test_new_visitor_between_index_and_worker(self):
        # B's index.html is up, sw.js still A's: a visitor who never came.
        self.update_through(lambda a, b, host: upload(b, self.site, digest_named(b) + ['index.html']),
                            returning=False)

    def test_update_on_a_host_that_answers_missing_files_with_its_index(self):
        # B's worker is up before any of its files.
        self.update_through(lambda a, b, host: upload(b, self.site, ['sw.js']), missing_as_index=True)

    def test_two_deployments_keep_their_own_offline_files(self):
        page = self.page
        a = Run.releases.release('A')
        deploy(a, self.site)
        deploy(a, self.site, 'b')
        host = self.host(cache_rules={'*': 'max-age=600'})
        page.open(host.url)
        page.wait_for(lambda: self.settled(a), timeout=30, message='/ kept offline')
        page.open(host.url + 'b/')
        page.wait_for(lambda: self.settled(a), timeout=30, message='/b/ kept offline')
        # /b/ gets a new release; / must keep its offline files.
        b = Run.releases.release('B', core_changed=True)
        deploy(b, self.site, 'b')
        self.navigate_until_release(host.url + 'b/', 'B', b)
        page.wait_for(lambda: self.settled(b), timeout=30, message='/b/ on release B')
        # The host goes away: both deployments still load and work.
        host.stop()
        page.open(host.url)
        self.assertEqual(page.release(), 'A')
        self.assertEqual(page.evaluate('175', '70'), IDEAL)
        page.open(host.url + 'b/')
        self.assertEqual(page.release(), 'B')
        self.assertEqual(page.evaluate('175', '70'), IDEAL)

    def test_index_redirected_to_its_folder(self):
        page = Run.releases.release('A')
        deploy(page, self.site)
        host = self.host(index_redirect=True)
        self.page.open(host.url + 'index.html')
        self.page.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
        for online in (True, False):
            if not online:
                host.stop()
            self.page.open(host.url + 'index.html')
            self.assertEqual(self.page.evaluate('175', '70'), IDEAL, 'online' if online else 'offline')

    def offline_after_a_visit(self, url, marker, page, host, also=()):
        """The release kept after a visit to `url`, then working there (and
        at `also`) with the host gone."""
        self.page.open(url)
        self.assertEqual(self.page.release(), marker)
        self.page.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
        host.stop()
        for offline in (url, *also):
            self.page.open(offline)
            self.assertEqual(self.page.release(), marker, offline)
            self.assertEqual(self.page.evaluate('175', '70'), IDEAL, offline)

    def test_host_that_adds_a_snippet_to_the_page(self):
        # A returning user gets the new release; a new visitor, offline use.
        snippet = '<script src="analytics.js"></script>'
        a, b = Run.releases.release('A'), Run.releases.release('B')
        deploy(a, self.site)
        host = self.host(inject=snippet)
        self.page.open(host.url)
        self.page.wait_for(lambda: self.settled(a), timeout=30, message='release A kept offline')
        deploy(b, self.site)
        self.navigate_until_release(host.url, 'B', b)
        self.offline_after_a_visit(host.url, 'B', b, host)

    def test_host_that_refuses_the_folder_url(self):
        page = Run.releases.release('A')
        deploy(page, self.site)
        host = self.host(refuse_folder=True)
        self.offline_after_a_visit(host.url + 'index.html', 'A', page, host, also=(host.url,))

    def test_folder_without_its_slash_says_so(self):
        deploy(Run.releases.release('A'), self.site, 'tarvex')
        host = self.host(no_slash=True)
        self.browser.get(host.url + 'tarvex')
        self.page.wait_for(lambda: self.page.js('const p = document.getElementById("pageFilesMissing");'
                                                'return !!p && p.getClientRects().length > 0 && p.textContent')
                           == TEXTS['page']['files missing'], message='the missing files said')
        # With its slash, the same page never shows it.
        self.page.open(host.url + 'tarvex/')
        self.assertFalse(self.page.js('return !!document.getElementById("pageFilesMissing")'))

    def test_offline_after_another_app_cleared_the_caches(self):
        # Another app on the origin deletes every cache not on its own list.
        page = Run.releases.release('A')
        deploy(page, self.site)
        host = self.host()
        self.page.open(host.url)
        self.page.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
        self.page.js('return caches.keys().then(k => Promise.all(k.map(n => caches.delete(n))))')
        self.page.open(host.url)
        # Every file of the release but sw.js, and the folder as index.html.
        every_file = len(os.listdir(page))
        self.page.wait_for(lambda: self.page.js(FILES_KEPT, version_of(page), every_file), timeout=30,
                           message=lambda: 'the files kept again: %s' % self.page.js(CACHED_FILES))
        host.stop()
        self.page.open(host.url)
        self.assertEqual(self.page.evaluate('175', '70'), IDEAL)

    def test_first_visit_loads_each_named_file_once(self):
        # As the README asks hosts to serve them: digest-named files cached
        # for a year, the rest revalidated.
        page = Run.releases.release('A')
        deploy(page, self.site)
        host = self.host(cache_rules={'.js': 'max-age=31536000', '.css': 'max-age=31536000',
                                      '.wasm': 'max-age=31536000', '*': 'no-cache'})
        self.page.open(host.url)
        self.page.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
        if Run.engine == 'webkit':
            self.skipTest("WebKitGTK's worker asks the server again even for files the page has just loaded"
                          ' under max-age=31536000: its fetches do not reach the page\'s HTTP cache')
        for name in digest_named(page):
            self.assertEqual(host.served.count('/' + name), 1, name)

    def test_offline_whatever_the_host_varies_on(self):
        page = Run.releases.release('A')
        deploy(page, self.site)
        for vary in (None, 'Accept', 'Accept-Encoding, User-Agent'):
            with self.subTest(vary=vary):
                host = self.host(vary=vary)  # an origin of its own
                self.page.open(host.url)
                self.page.wait_for(lambda: self.settled(page), timeout=30, message='kept offline')
                self.assertEqual(self.page.js('return caches.keys().then(k => k.length)'), 1)
                host.stop()
                self.page.open(host.url)
                self.assertEqual(self.page.js('return document.title'), TEXTS['title'])
                self.assertEqual(self.page.evaluate('175', '70'), IDEAL)


class ReflowTest(PageCase):
    """Browser zoom enlarges the text; a narrow viewport reflows the window
    rather than cutting or shrinking it; user text spacing keeps ten results
    readable; on a phone the window fits and its controls are a finger's
    size."""

    def printed_text_height(self):
        """The printed text's first line, in device pixels."""
        return self.page.js('const range = document.createRange();'
                            'range.selectNodeContents(document.getElementById("printCanvas"));'
                            'return range.getClientRects()[0].height * devicePixelRatio;')

    def test_zoom_enlarges_text(self):
        host = self.serve()
        for width, height in ((1366, 768), (1024, 768)):
            with self.subTest('%dx%d' % (width, height)):
                self.unsupported(self.browser.set_viewport, width, height, 1)
                self.page.open(host.url)
                self.page.evaluate('175', '70')
                normal = self.printed_text_height()
                for zoom in (2, 3, 4, 5):
                    self.unsupported(self.browser.set_viewport, round(width / zoom), round(height / zoom), zoom)
                    self.page.wait_for(lambda: self.page.js('return [devicePixelRatio, innerWidth]')
                                       == [zoom, round(width / zoom)], message='the page at %d %%' % (zoom * 100))
                    grown = self.printed_text_height() / normal
                    self.assertGreaterEqual(grown, zoom * 0.975, 'text at %d %%: %.2f times' % (zoom * 100, grown))
                    self.assertEqual(self.page.js(NOTHING_CUT), [], 'at %d %%' % (zoom * 100))

    def test_narrow_viewports_and_text_spacing_keep_ten_results_readable(self):
        host = self.serve()
        for width, height, spacing in ((320, 640, False), (320, 640, True), (360, 740, True), (1024, 768, True)):
            with self.subTest('%dx%d%s' % (width, height, ' with text spacing' if spacing else '')):
                self.page.open(host.url)
                self.unsupported(self.browser.set_viewport, width, height, 1)
                self.page.open(host.url)
                inner = self.page.js('return innerWidth')
                self.assertLessEqual(abs(inner - width), 16, 'the viewport is %d wide' % inner)
                if spacing:
                    self.page.js('const style = document.createElement("link"); style.rel = "stylesheet";'
                                 'style.href = "data:text/css," + encodeURIComponent(arguments[0]);'
                                 'document.head.append(style);', TEXT_SPACING)
                for _ in range(10):
                    self.assertEqual(self.page.evaluate('175', '70'), IDEAL)
                self.assertEqual(self.page.js(NOTHING_CUT), [])
                # The tenth result's last line is inside the window.
                self.assertTrue(self.page.js(
                    'const range = document.createRange();'
                    'range.selectNodeContents(document.getElementById("printCanvas"));'
                    'const rects = Array.from(range.getClientRects()).filter(r => r.width > 0);'
                    'const last = rects[rects.length - 1];'
                    'const client = document.querySelector(".client").getBoundingClientRect();'
                    'return last.bottom <= client.bottom + 0.5 && last.top >= client.top;'),
                    'the tenth result inside the window')

    def test_phone(self):
        host = self.serve()
        for width in (320, 360, 390):
            with self.subTest(width=width):
                self.start_own_browser(width, 740, phone=True)
                page = self.page
                page.open(host.url)
                self.assertEqual(page.js('return innerWidth'), width)
                # Reflowed into the phone's width, laid out at it, not shrunk
                # by a transform, and the text readable.
                sizes = page.js(
                    'const px = id => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);'
                    'const f = document.getElementById("Form1"); const r = f.getBoundingClientRect();'
                    'return [px("printCanvas"), px("Command1"), r.left, r.right, r.width, f.offsetWidth];')
                self.assertGreaterEqual(sizes[0], 16, 'printed text')
                self.assertGreaterEqual(sizes[1], 16, 'the button')
                self.assertGreaterEqual(sizes[2], 0)
                self.assertLessEqual(sizes[3], width)
                self.assertGreater(sizes[4], width - 60)
                self.assertAlmostEqual(sizes[4], sizes[5], places=0)
                # A tap asks; the dialog's field is at least 16 px (so that
                # iOS does not zoom into it), its buttons a finger's size.
                self.browser.tap('Command1')
                page.in_dialog('height')
                dialog = page.js(
                    'const size = id => { const r = document.getElementById(id).getBoundingClientRect();'
                    '  return [r.width, r.height, r.left, r.right]; };'
                    'return [parseFloat(getComputedStyle(document.getElementById("dialogAnswer")).fontSize),'
                    ' size("dialogOk"), size("dialogCancel"), size("inputDialog")];')
                self.assertGreaterEqual(dialog[0], 16, 'the field')
                for button in dialog[1:3]:
                    self.assertGreaterEqual(min(button[0], button[1]), 44, 'a button')
                self.assertGreaterEqual(dialog[3][2], 0)
                self.assertLessEqual(dialog[3][3], width)


class EmbeddedTest(PageCase):
    """In a frame of another site's page, the page waits to be used: that
    page keeps its keyboard and the place it is scrolled to. In a frame of
    its own site, the button has the focus from the start, as on a page of
    its own."""

    def embed(self, folder, frame_url):
        """An embedding page in `folder`, with its own search field (which
        its autofocus gives the keyboard) and a long text above the frame."""
        with open(os.path.join(folder, 'embed.html'), 'w', encoding='utf-8') as embedding:
            embedding.write(EMBEDDING_PAGE % frame_url)

    def frame_loaded(self):
        return self.page.js('return window.frameLoaded === true')

    def search_focused(self):
        return self.page.js('return window.searchFocused === true')

    def test_in_another_sites_frame(self):
        tarvex = self.serve()
        other_site = tempfile.mkdtemp(prefix='tarvex-embedding-site-')
        self.embed(other_site, tarvex.url)
        embedding = Host(other_site)
        self.hosts.append(embedding)
        self.browser.get(embedding.url + 'embed.html')
        # The frame's load comes after the page's script has run; the
        # embedding page's autofocus may come later still, and never comes
        # where the frame has taken the focus first.
        self.page.wait_for(lambda: self.frame_loaded() and self.search_focused(), timeout=20,
                           message='the frame loaded and the search field focused')
        self.assertEqual(self.page.js('return [document.activeElement.id, Math.round(scrollY)]'), ['search', 0])

    def test_in_a_frame_of_its_own_site(self):
        host = self.serve()
        self.embed(self.site, './')
        self.browser.get(host.url + 'embed.html')
        self.page.wait_for(lambda: self.frame_loaded() and self.page.js(
            'return document.querySelector("iframe").contentDocument.documentElement.dataset.ready === "true"'),
            timeout=20, message='the page in the frame ready')
        self.assertEqual(self.page.js('return document.querySelector("iframe").contentDocument.activeElement.id'),
                         'Command1')


# Another site's page that embeds the page (%s: its URL) below its own text.
EMBEDDING_PAGE = (
    '<!DOCTYPE html><html lang="de"><meta charset="utf-8"><title>Eine andere Seite</title>'
    '<input id="search" type="search" autofocus onfocus="window.searchFocused = true">'
    '<div style="height: 3000px">Text der Seite</div>'
    '<iframe src="%s" width="600" height="560" onload="window.frameLoaded = true"></iframe>')

# Each of the page's caches, with the paths it keeps.
CACHED_FILES = (
    'return (async () => {'
    '  const kept = [];'
    '  for (const name of await caches.keys())'
    '    kept.push(name + ": " + (await (await caches.open(name)).keys())'
    '      .map((request) => new URL(request.url).pathname).join(" "));'
    '  return kept;'
    '})();')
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
# Whether the cache of the version arguments[0] names holds arguments[1]
# answers.
FILES_KEPT = ('return caches.keys().then(k => k.find(n => n.endsWith(" " + arguments[0])))'
              '.then(n => !!n && caches.open(n).then(c => c.keys()).then(r => r.length === arguments[1]))')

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

# The first page that a worker serves reads no further until that worker no
# longer gives one of the page's own files: a new release's worker has taken
# over. How many answers it had is kept for the case: none where the
# engine's synchronous requests do not go through the worker.
HOLD_THE_PAGE_UNTIL_ITS_FILES_ARE_GONE = (
    'if (navigator.serviceWorker && navigator.serviceWorker.controller && !sessionStorage.tarvexHeld) {'
    '  sessionStorage.tarvexHeld = "timed out";'
    '  const start = Date.now();'
    '  for (let answered = 0; Date.now() - start < 15000; answered++) {'
    '    const request = new XMLHttpRequest();'
    '    request.open("GET", "%s?held=" + answered, false);'
    '    request.send();'
    '    if (request.status !== 200) {'
    '      sessionStorage.tarvexHeld = String(answered);'
    '      break;'
    '    }'
    '  }'
    '}')

# Nothing of the window cut or hidden: no sideways scrolling, the button
# whole, every line of printed text (empty line boxes aside) inside the
# surface and the window, and none under the button where the window is
# narrower than its own width.
NOTHING_CUT = (
    'const canvas = document.getElementById("printCanvas");'
    'const range = document.createRange(); range.selectNodeContents(canvas);'
    'const lines = Array.from(range.getClientRects()).filter(r => r.width > 0);'
    'const button = document.getElementById("Command1").getBoundingClientRect();'
    'const box = canvas.getBoundingClientRect();'
    'const client = document.querySelector(".client").getBoundingClientRect();'
    'const narrow = document.querySelector(".client").offsetWidth < 540;'
    'const problems = [];'
    'if (document.documentElement.scrollWidth > innerWidth) problems.push("scrolls sideways");'
    'if (button.left < 0 || button.right > innerWidth) problems.push("button cut");'
    'for (const l of lines) {'
    '  if (l.right > Math.min(innerWidth, box.right) + 0.5 || l.left < 0) problems.push("line cut " + l.right);'
    '  if (l.bottom > Math.min(box.bottom, client.bottom) + 0.5) problems.push("line below the window " + l.bottom);'
    '  if (narrow && l.top < button.bottom && l.bottom > button.top && l.right > button.left'
    '      && l.left < button.right) problems.push("line under the button");'
    '}'
    'return problems;')


# How long a whole run may take before it is taken for one that hangs.
HANG_SECONDS = 840


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    Run.engine = sys.argv[1]
    lacking = engines.missing(Run.engine)
    if lacking:
        suite.ran_nothing('%s: not installed: %s' % (Run.engine, lacking))
    Run.releases = Releases(*sys.argv[2:5])
    Run.axe = sys.argv[5]
    # A driver call that never returns (seen with Debian 12's WebKitGTK, run
    # as a user who is not root) ends the run with every thread's stack,
    # before ctest's bound (900 s) would end it with nothing said.
    faulthandler.dump_traceback_later(HANG_SECONDS, exit=True)
    # The run's temporary folders (browser profiles, sites, releases) all
    # go in one, removed at its end: runs leave nothing behind.
    tempfile.tempdir = tempfile.mkdtemp(prefix='tarvex-page-tests-')
    try:
        status = suite.run(Run.engine)
    finally:
        if Run.browser:
            Run.browser.quit()
        shutil.rmtree(tempfile.tempdir, ignore_errors=True)
    sys.exit(status)


if __name__ == '__main__':
    main()

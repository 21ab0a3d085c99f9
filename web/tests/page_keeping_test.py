#!/usr/bin/python3
"""tarvex's page as users keep it, in Debian's headless Chromium: a new
release reaching them through a caching host, two deployments on one
origin, a core that cannot load, a slow network, a strict
Content-Security-Policy, browser zoom, narrow viewports, WCAG text spacing
and an answer set by script that no field would take.

Each release is written from the build's page parts by the build's own
PageFiles.cmake, with a marker of its own in the page's script (and, where
the core must change, a custom section added to the WebAssembly), and
served from 127.0.0.1 under the cache rules a case names.

Usage: page_keeping_test.py PAGE-PARTS-DIR PAGE-FILES.cmake WORKER-TEMPLATE
"""

import functools
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
PARTS_DIR, PAGE_FILES, WORKER_TEMPLATE = sys.argv[1:4]
sys.argv = sys.argv[:1] + ['', '']
import page_test  # noqa: E402  the browser, keys and expected texts
from page_test import HEIGHT_PROMPT, IDEAL, WEIGHT_PROMPT  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

CANNOT_LOAD = 'tarvex konnte nicht geladen werden. Bitte prüfen Sie die Verbindung und laden Sie die Seite neu.'
NO_WEBASSEMBLY = ('tarvex braucht WebAssembly, doch das ist in diesem Browser ausgeschaltet. '
                  'Bitte schalten Sie es ein oder öffnen Sie tarvex in einem anderen Browser.')
LOADING = 'tarvex wird geladen …'
# What the window says where its core cannot run, once it says it as an
# alert; else nothing.
FAILURE_SAID = ('const s = document.getElementById("coreStatus");'
                'return !s.hidden && s.getAttribute("role") === "alert" && s.textContent')
# Whether the page's worker has kept the version arguments[0] names and
# controls the page.
WORKER_SETTLED = ('return navigator.serviceWorker.getRegistration().then(r => !!r && !!r.active && !r.installing'
                  ' && !r.waiting && !!navigator.serviceWorker.controller'
                  ' && caches.keys().then(k => k.some(n => n.endsWith(" " + arguments[0]))))')
STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"
# WCAG 1.4.12's text spacing, as its bookmarklet sets it.
TEXT_SPACING = ('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
                ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }')


def release(marker, core_changed=False):
    """A folder with the page as PageFiles.cmake writes it from the build's
    parts, the page's script marked with `marker`."""
    work = tempfile.mkdtemp(prefix='tarvex-release-')
    parts = os.path.join(work, 'parts')
    shutil.copytree(PARTS_DIR, parts)
    with open(os.path.join(parts, 'page.js'), 'a', encoding='utf-8') as script:
        script.write("\nwindow.tarvexRelease = '%s';\n" % marker)
    if core_changed:
        # A custom section changes the file, not what it does.
        name = marker.encode()
        payload = bytes([len(name)]) + name + b'release'
        with open(os.path.join(parts, 'tarvex.wasm'), 'ab') as core:
            core.write(bytes([0, len(payload)]) + payload)
    page = os.path.join(work, 'page')
    subprocess.run(['cmake', '-DPARTS_DIR=' + parts, '-DPAGE_DIR=' + page, '-DWORKER_TEMPLATE=' + WORKER_TEMPLATE,
                    '-P', PAGE_FILES], check=True, stdout=subprocess.DEVNULL)
    return page


def version_of(page):
    """The version that the release's worker keeps, as its cache is named."""
    with open(os.path.join(page, 'sw.js'), encoding='utf-8') as worker:
        for line in worker:
            if line.startswith('const cacheName'):
                return line.split("'")[1].strip()
    raise AssertionError('no version in sw.js')


def upload(page, site, names):
    """Uploads the named files of a release in this order, each replaced
    whole (never half written): on its own, as far as an upload under way
    has come, or in another order than deploy()'s."""
    for name in names:
        staged, final = os.path.join(site, '.' + name + '.new'), os.path.join(site, name)
        shutil.copy(os.path.join(page, name), staged)
        if os.path.exists(final):
            # A host's Last-Modified has whole seconds: a file replaced in the
            # second it was last served in would be "not modified" (304) to a
            # browser that checks it. Real uploads come minutes apart; this
            # one comes at least in the next second.
            later = max(time.time(), int(os.stat(final).st_mtime) + 1)
            os.utime(staged, (later, later))
        os.replace(staged, final)


def digest_named(page):
    """The release's files whose names carry their digest."""
    return sorted(name for name in os.listdir(page) if name.count('.') == 2)


def deploy(page, site, path=''):
    """Puts a release at `path` of the site, as a careful upload does: each
    file replaced whole (never half written), the files with new names
    before index.html and sw.js, which name them, and the old files gone
    last. Other deployments in folders below stay as they are."""
    target = os.path.join(site, path)
    os.makedirs(target, exist_ok=True)
    names = set(os.listdir(page))
    upload(page, target, sorted(names, key=lambda n: (n == 'index.html', n == 'sw.js')))
    for name in os.listdir(target):
        if name not in names and os.path.isfile(os.path.join(target, name)):
            os.remove(os.path.join(target, name))


class Host:
    """A static host on 127.0.0.1 serving `site` over kept-alive connections,
    with cache headers by the file's type, and as the hosts people deploy
    to behave where a case asks for it:

    - `policy`: a Content-Security-Policy on every answer;
    - `core_delay`: seconds before the WebAssembly is sent;
    - `vary`: a Vary header on every answer;
    - `missing_as_index`: a missing file answered with 200 and the site's
      index.html, as hosts of single-page apps do;
    - `index_redirect`: …/index.html redirected to …/ (301);
    - `edge`: file names whose contents a CDN edge still holds from an
      earlier release (set and cleared while the host runs).

    `served` lists the paths it has answered; stop() ends every connection,
    so that a stopped host is offline for the browser."""

    def __init__(self, site, cache_rules=None, policy=None, core_delay=0.0, vary=None, missing_as_index=False,
                 index_redirect=False):
        self.site = site
        self.edge = {}
        self.served = []
        host = self

        class Handler(page_test.QuietHandler):
            def end_headers(self):
                path = self.path.split('?')[0]
                extension = os.path.splitext(path)[1] or '.html'
                if cache_rules is not None:
                    self.send_header('Cache-Control', cache_rules.get(extension, cache_rules.get('*', 'no-cache')))
                if policy:
                    self.send_header('Content-Security-Policy', policy)
                if vary:
                    self.send_header('Vary', vary)
                super().end_headers()

            def do_GET(self):
                path = self.path.split('?')[0]
                host.served.append(path)
                name = os.path.basename(path) or 'index.html'
                if core_delay and path.endswith('.wasm'):
                    time.sleep(core_delay)
                if index_redirect and path.endswith('/index.html'):
                    self.send_response(301)
                    self.send_header('Location', path[:-len('index.html')])
                    self.send_header('Content-Length', '0')
                    self.end_headers()
                    return
                if name in host.edge:
                    self.send_contents(host.edge[name], self.guess_type(name))
                    return
                if missing_as_index and not os.path.exists(self.translate_path(path)):
                    with open(os.path.join(host.site, 'index.html'), 'rb') as index:
                        self.send_contents(index.read(), 'text/html')
                    return
                super().do_GET()

            def send_contents(self, contents, content_type):
                self.send_response(200)
                self.send_header('Content-Type', content_type)
                self.send_header('Content-Length', str(len(contents)))
                self.end_headers()
                self.wfile.write(contents)

        self.httpd = page_test.StoppingHTTPServer(functools.partial(Handler, directory=site))
        self.port = self.httpd.server_address[1]
        self.url = 'http://127.0.0.1:%d/' % self.port

    def stop(self):
        self.httpd.stop()


class Browser(unittest.TestCase):
    """One fresh browser per case, with PageTest's helpers (not its tests)."""

    js, wait_for, printed, dialog_open, focused, press, answer, evaluate = (
        page_test.PageTest.js, page_test.PageTest.wait_for, page_test.PageTest.printed,
        page_test.PageTest.dialog_open, page_test.PageTest.focused, page_test.PageTest.press,
        page_test.PageTest.answer, page_test.PageTest.evaluate)

    def setUp(self):
        self.site = tempfile.mkdtemp(prefix='tarvex-site-')
        self.driver = page_test.chromium(1024, 768)
        self.hosts = []

    def tearDown(self):
        self.driver.quit()
        for host in self.hosts:
            host.stop()

    def host(self, **options):
        host = Host(self.site, **options)
        self.hosts.append(host)
        return host

    def ready(self):
        return self.js('return document.documentElement.dataset.ready') == 'true'

    def open(self, url):
        self.driver.get(url)
        self.wait_for(self.ready, timeout=20, message='the page ready at ' + url)

    def running_release(self):
        return self.js('return window.tarvexRelease')

    def worker_settled(self, version):
        """The page's worker has cached `version` and taken control."""
        return self.js(WORKER_SETTLED, version)

    def version_of(self, page):
        return version_of(page)

    def navigate_until_release(self, url, marker, page):
        """Navigates as a user would, at most twice, and gives the release
        each navigation ran. The worker looks for a new version after a
        navigation, in the background; the user's next visit comes once it
        has (within 30 s)."""
        seen = []
        for _ in range(2):
            self.open(url)
            seen.append(self.running_release())
            if seen[-1] == marker:
                break
            self.wait_for(lambda: self.worker_settled(self.version_of(page)), timeout=30,
                          message='the new release taken in the background')
        return seen

    def works(self):
        self.assertEqual(self.evaluate('175', '70'), IDEAL)


class UpdateTest(Browser):
    """A new release reaches the user within two navigations, whatever the
    host's cache headers, and never as a mixed set of files."""

    def update(self, cache_rules, core_changed):
        a, b = release('A', core_changed), release('B', core_changed)
        deploy(a, self.site)
        host = self.host(cache_rules=cache_rules)
        self.open(host.url)
        self.assertEqual(self.running_release(), 'A')
        self.wait_for(lambda: self.worker_settled(self.version_of(a)), timeout=20, message='release A kept offline')
        self.works()
        deploy(b, self.site)
        seen = self.navigate_until_release(host.url, 'B', b)
        self.assertEqual(seen[-1], 'B', 'the releases run in two navigations: %s' % seen)
        self.works()
        # And B stays: the next loads do not fall back to A.
        self.wait_for(lambda: self.worker_settled(self.version_of(b)), timeout=20, message='release B kept offline')
        for _ in range(2):
            self.open(host.url)
            self.assertEqual(self.running_release(), 'B')
        self.works()

    def test_max_age_everywhere(self):
        self.update({'*': 'max-age=600'}, core_changed=False)

    def test_scripts_for_a_year_core_uncached(self):
        self.update({'.js': 'max-age=31536000', '.wasm': 'no-store', '*': 'max-age=600'}, core_changed=True)

    def test_two_deployments_keep_their_own_offline_files(self):
        a = release('A')
        deploy(a, self.site)
        deploy(a, self.site, 'b')
        host = self.host(cache_rules={'*': 'max-age=600'})
        self.open(host.url)
        self.wait_for(lambda: self.worker_settled(self.version_of(a)), timeout=20, message='/ kept offline')
        self.open(host.url + 'b/')
        self.wait_for(lambda: self.worker_settled(self.version_of(a)), timeout=20, message='/b/ kept offline')
        # /b/ gets a new release; / must keep its offline files.
        b = release('B', core_changed=True)
        deploy(b, self.site, 'b')
        seen = self.navigate_until_release(host.url + 'b/', 'B', b)
        self.assertEqual(seen[-1], 'B')
        self.wait_for(lambda: self.worker_settled(self.version_of(b)), timeout=20, message='/b/ on release B')
        # The host goes away: both deployments still load and work.
        port = host.port
        host.stop()
        self.hosts.remove(host)
        url = 'http://127.0.0.1:%d/' % port
        self.open(url)
        self.assertEqual(self.running_release(), 'A')
        self.works()
        self.open(url + 'b/')
        self.assertEqual(self.running_release(), 'B')
        self.works()


class FailureTest(Browser):
    """A core that cannot load says so, in German, in the window and as an
    alert; a press then says it again instead of doing nothing."""

    def failing(self, break_page=None, before_load=None):
        page = release('A')
        deploy(page, self.site)
        if break_page:
            break_page(self.site)
        if before_load:
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': before_load})
        host = self.host()
        self.driver.get(host.url)
        self.wait_for(lambda: self.js(FAILURE_SAID), timeout=20, message='a failure said')
        said = self.js('return document.getElementById("coreStatus").textContent')
        visible = self.js('const r = document.getElementById("coreStatus").getBoundingClientRect();'
                          'return r.width > 0 && r.height > 0 && r.bottom <= innerHeight')
        self.assertTrue(visible, 'the message is seen')
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.js('return document.getElementById("coreStatus").textContent') == said,
                      message='said again on a press')
        self.assertFalse(self.dialog_open())
        return said

    @staticmethod
    def remove(extension):
        def remove_files(site):
            for name in os.listdir(site):
                if name.startswith('tarvex.') and name.endswith(extension):
                    os.remove(os.path.join(site, name))
        return remove_files

    @staticmethod
    def garble_core(site):
        for name in os.listdir(site):
            if name.endswith('.wasm'):
                with open(os.path.join(site, name), 'wb') as core:
                    core.write(b'<!DOCTYPE html><title>404</title>')

    def test_core_missing(self):
        self.assertEqual(self.failing(self.remove('.wasm')), CANNOT_LOAD)

    def test_core_script_missing(self):
        self.assertEqual(self.failing(self.remove('.js')), CANNOT_LOAD)

    def test_core_served_wrong(self):
        self.assertEqual(self.failing(self.garble_core), CANNOT_LOAD)

    def test_webassembly_switched_off(self):
        self.assertEqual(self.failing(before_load='delete window.WebAssembly;'), NO_WEBASSEMBLY)


class LoadingTest(Browser):
    def test_slow_core_shows_loading_then_works(self):
        deploy(release('A'), self.site)
        host = self.host(core_delay=3.0)
        self.driver.get(host.url)
        self.wait_for(lambda: self.js('const s = document.getElementById("coreStatus");'
                                      'return !s.hidden && s.textContent') == LOADING,
                      timeout=2, message='the loading line within two seconds')
        self.assertEqual(self.focused(), 'Command1')
        self.wait_for(self.ready, timeout=20, message='the core loaded')
        self.assertTrue(self.js('return document.getElementById("coreStatus").hidden'))
        self.works()


class StrictPolicyTest(Browser):
    def test_page_works_under_a_strict_policy(self):
        deploy(release('A'), self.site)
        host = self.host(policy=STRICT_POLICY)
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': (
            'window.policyViolations = [];'
            'document.addEventListener("securitypolicyviolation",'
            ' e => window.policyViolations.push(e.violatedDirective + " " + e.blockedURI));')})
        self.open(host.url)
        # Styled: the window has its size from the style sheet.
        self.assertEqual(self.js('return getComputedStyle(document.querySelector(".client")).width'), '538px')
        self.assertEqual(self.focused(), 'Command1')
        self.works()
        self.assertEqual(self.js('return window.policyViolations'), [])


class ZoomAndSpacingTest(Browser):
    """Browser zoom enlarges the text; a narrow viewport reflows the window
    rather than cutting or shrinking it; user text spacing keeps ten results
    readable."""

    def metrics(self, width, height, scale):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': False})

    def printed_text_height(self):
        """The printed text's first line, in device pixels."""
        return self.js('const range = document.createRange();'
                       'range.selectNodeContents(document.getElementById("printCanvas"));'
                       'return range.getClientRects()[0].height * devicePixelRatio;')

    def nothing_cut(self):
        return self.js(
            'const canvas = document.getElementById("printCanvas");'
            'const range = document.createRange(); range.selectNodeContents(canvas);'
            'const lines = Array.from(range.getClientRects());'
            'const button = document.getElementById("Command1").getBoundingClientRect();'
            'const box = canvas.getBoundingClientRect();'
            'const problems = [];'
            'if (document.documentElement.scrollWidth > innerWidth) problems.push("scrolls sideways");'
            'if (button.left < 0 || button.right > innerWidth) problems.push("button cut");'
            'for (const l of lines) {'
            '  if (l.right > Math.min(innerWidth, box.right) + 0.5 || l.left < 0) problems.push("line cut " + l.right);'
            '  if (l.bottom > box.bottom + 0.5) problems.push("line below the surface " + l.bottom);'
            '  if (l.top < button.bottom && l.bottom > button.top && l.right > button.left && l.left < button.right'
            '      && document.querySelector(".client").offsetWidth < 540) problems.push("line under the button");'
            '}'
            'return problems;')

    def test_zoom_enlarges_text(self):
        deploy(release('A'), self.site)
        host = self.host()
        for width, height in ((1366, 768), (1024, 768)):
            with self.subTest('%dx%d' % (width, height)):
                self.metrics(width, height, 1)
                self.open(host.url)
                self.works()
                normal = self.printed_text_height()
                for zoom in (2, 3, 4, 5):
                    self.metrics(round(width / zoom), round(height / zoom), zoom)
                    time.sleep(0.2)
                    grown = self.printed_text_height() / normal
                    self.assertGreaterEqual(grown, zoom * 0.975, 'text at %d %%: %.2f times' % (zoom * 100, grown))
                    self.assertEqual(self.nothing_cut(), [], 'at %d %%' % (zoom * 100))

    def test_320_css_pixels_nothing_cut(self):
        deploy(release('A'), self.site)
        host = self.host()
        self.metrics(320, 640, 1)
        self.open(host.url)
        for _ in range(3):
            self.works()
        self.assertEqual(self.nothing_cut(), [])

    def test_text_spacing_keeps_ten_results_readable(self):
        deploy(release('A'), self.site)
        host = self.host()
        for width, height in ((1024, 768), (360, 740)):
            with self.subTest('%dx%d' % (width, height)):
                self.metrics(width, height, 1)
                self.open(host.url)
                self.js('const style = document.createElement("style");'
                        'style.textContent = arguments[0]; document.head.append(style);', TEXT_SPACING)
                for _ in range(10):
                    self.works()
                self.assertEqual(self.printed().count(page_test.LABEL), 10)
                self.assertEqual(self.nothing_cut(), [])
                # The tenth result's last line is inside the window.
                inside = self.js(
                    'const range = document.createRange();'
                    'range.selectNodeContents(document.getElementById("printCanvas"));'
                    'const rects = Array.from(range.getClientRects()).filter(r => r.width > 0);'
                    'const last = rects[rects.length - 1];'
                    'const client = document.querySelector(".client").getBoundingClientRect();'
                    'return last.bottom <= client.bottom + 0.5 && last.top >= client.top;')
                self.assertTrue(inside, 'the tenth result inside the window')


class DialogTest(Browser):
    def open_height_dialog(self, host):
        self.open(host.url)
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer', message='the dialog')

    def test_dialog_is_no_tab_stop(self):
        deploy(release('A'), self.site)
        self.open_height_dialog(self.host())
        seen = set()
        for key in [Keys.TAB] * 6 + [Keys.SHIFT + Keys.TAB] * 6:
            self.press(key)
            seen.add(self.js('return document.activeElement.id || document.activeElement.tagName'))
        # Tab may leave the page for the browser's own controls (BODY then
        # has the focus), but never stops on the dialog itself.
        self.assertNotIn('inputDialog', seen)
        self.assertNotIn('DIALOG', seen)
        self.assertEqual(seen - {'BODY'}, {'dialogAnswer', 'dialogOk', 'dialogCancel'})

    def test_script_set_huge_answer_fails_soundly(self):
        deploy(release('A'), self.site)
        host = self.host()
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': (
            'window.pageErrors = [];'
            'addEventListener("error", e => window.pageErrors.push(String(e.message)));'
            'addEventListener("unhandledrejection", e => window.pageErrors.push(String(e.reason)));')})
        self.open_height_dialog(host)
        # About a MiB, more than the core's whole heap would take at once.
        self.js('document.getElementById("dialogAnswer").value = "1".repeat(1 << 20);'
                'document.getElementById("dialogOk").click();')
        self.answer(None, WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.focused() == 'Command1', message='back on the button')
        self.assertEqual(self.js('return window.pageErrors'), [])
        self.works()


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


class PhoneDialogTest(unittest.TestCase):
    """On a phone the dialog's field is at least 16 px (so that iOS does not
    zoom into it), its buttons a finger's size, the window's text readable."""

    def test_phone(self):
        site = tempfile.mkdtemp(prefix='tarvex-site-')
        deploy(release('A'), site)
        host = Host(site)
        for width in (320, 360, 390):
            driver = page_test.chromium(width, 740, phone=True)
            try:
                driver.get(host.url)
                page_test.WebDriverWait(driver, 20).until(
                    lambda d: d.execute_script('return document.documentElement.dataset.ready') == 'true')
                sizes = driver.execute_script(
                    'const px = id => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);'
                    'const f = document.getElementById("Form1").getBoundingClientRect();'
                    'return [px("printCanvas"), px("Command1"), f.left, f.right];')
                self.assertGreaterEqual(sizes[0], 16, 'printed text at %d px wide' % width)
                self.assertGreaterEqual(sizes[1], 16, 'the button at %d px wide' % width)
                self.assertGreaterEqual(sizes[2], 0)
                self.assertLessEqual(sizes[3], width)
                driver.find_element(page_test.By.ID, 'Command1').click()
                page_test.WebDriverWait(driver, 10).until(
                    lambda d: d.execute_script('return document.getElementById("inputDialog").open'))
                dialog = driver.execute_script(
                    'const size = id => { const r = document.getElementById(id).getBoundingClientRect();'
                    '  return [r.width, r.height, r.left, r.right]; };'
                    'return [parseFloat(getComputedStyle(document.getElementById("dialogAnswer")).fontSize),'
                    ' size("dialogOk"), size("dialogCancel"), size("inputDialog")];')
                self.assertGreaterEqual(dialog[0], 16, 'the field at %d px wide' % width)
                for button in dialog[1:3]:
                    self.assertGreaterEqual(min(button[0], button[1]), 44, 'a button at %d px wide' % width)
                self.assertGreaterEqual(dialog[3][2], 0)
                self.assertLessEqual(dialog[3][3], width)
            finally:
                driver.quit()
        host.stop()


if __name__ == '__main__':
    page_test.run_tests()

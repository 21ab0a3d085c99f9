#!/usr/bin/python3
"""tarvex's page end to end, in Debian's headless Chromium through
chromium-driver, as a user meets it: driven by keys, clicks and taps, read
through its text, its ARIA roles and its live region. The page is served
from 127.0.0.1 by a server of the test's own, which it stops to show that
the page then still loads and works.

Usage: page_test.py PAGE-DIR AXE.min.js
"""

import csv
import functools
import http.server
import os
import shutil
import socket
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE_DIR, AXE = sys.argv[1], sys.argv[2]
TITLE = 'Willst Du wirklich Dein BMI (BodyMassIndex) feststellen? Dann ...'
DIALOG_TITLE = ' ' + 'norfa' * 11
LABEL = ' Ihr BodyMaßIndex ist: '
IDEAL = LABEL + '22,857143\n Sie haben Idealgewicht\n\n'
EXITUS = ' Exitus!!! Es riecht stark nach Verwesung'
HEIGHT_PROMPT = 'Bitte geben Sie Ihre\nKörpergröße\nin cm ein!'
WEIGHT_PROMPT = 'Und nun bitte das Trauerspiel\n\nG E W I C H T\n\nin kg ein!'


class StoppingHTTPServer(http.server.ThreadingHTTPServer):
    """A threaded HTTP server on 127.0.0.1, on a free port, whose stop() ends
    the connections that browsers keep open as well as the listening one:
    once stopped, nothing answers, as when a host is really gone."""

    daemon_threads = True

    def __init__(self, handler):
        self.connections = set()
        self.connections_lock = threading.Lock()
        super().__init__(('127.0.0.1', 0), handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def process_request(self, request, client_address):
        with self.connections_lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def stop(self):
        self.shutdown()
        self.server_close()
        with self.connections_lock:
            open_connections = list(self.connections)
        for connection in open_connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # closed by the browser meanwhile


class Server:
    """The page's folder on 127.0.0.1, on a free port."""

    def __init__(self):
        self.httpd = StoppingHTTPServer(functools.partial(QuietHandler, directory=PAGE_DIR))
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]

    def stop(self):
        self.httpd.stop()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # As web servers send: over connections kept open, and each response's
    # headers and body without waiting for the browser to acknowledge the
    # headers (Nagle's algorithm against delayed ACKs costs 40 ms a file).
    protocol_version = 'HTTP/1.1'
    disable_nagle_algorithm = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


def chromium(width, height, phone=False):
    options = webdriver.ChromeOptions()
    if phone:
        options.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': 2, 'touch': True}})
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + tempfile.mkdtemp(prefix='tarvex-chromium-'),
                     '--window-size=%d,%d' % (width, height)):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


class PageTest(unittest.TestCase):
    """One browser and one page for the whole run: the count of results
    carries from test to test, as it does for a user."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = chromium(1024, 768)
        cls.driver.get(cls.server.url)
        cls.wait_for(cls, lambda: cls.js(cls, 'return document.documentElement.dataset.ready') == 'true')

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    # What the page shows.
    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def wait_for(self, condition, timeout=10, message=''):
        try:
            WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(lambda driver: condition())
        except TimeoutException:
            raise AssertionError('timed out waiting: ' + message)

    def printed(self):
        return self.js('return document.getElementById("printCanvas").textContent')

    def live_region(self):
        return self.js('return document.getElementById("announcer").textContent')

    def dialog_open(self):
        return self.js('return document.getElementById("inputDialog").open')

    def focused(self):
        return self.js('return document.activeElement && document.activeElement.id')

    def rect(self, element_id):
        return self.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                       'return [r.left, r.top, r.width, r.height];', element_id)

    # What a user does.
    def press(self, key):
        self.driver.switch_to.active_element.send_keys(key)

    def answer(self, text, prompt):
        """Types into the open dialog once it has the keyboard, and confirms."""
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer'
                      and self.js('return document.getElementById("dialogPrompt").innerText') == prompt,
                      message='the dialog asking ' + repr(prompt))
        if text is None:
            self.press(Keys.ESCAPE)
        else:
            self.press(text + Keys.ENTER)

    def evaluate(self, height, weight, how=None):
        before = self.printed()
        (how or (lambda: self.press(Keys.ENTER)))()
        self.answer(height, HEIGHT_PROMPT)
        self.answer(weight, WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.printed() != before and self.focused() == 'Command1',
                      message='the result, and the focus back on the button')
        return self.printed()[len(before):]

    def results(self):
        return self.printed().count(LABEL)

    # The tests, in order.
    def test_01_window(self):
        self.assertEqual(self.driver.title, TITLE)
        self.assertEqual(self.js('return document.getElementById("form1Title").textContent'), TITLE)
        left, top, width, height = self.rect('printCanvas')
        self.assertEqual((width, height), (538, 496))
        button = self.rect('Command1')
        self.assertEqual((button[0] - left, button[1] - top, button[2], button[3]), (416, 16, 105, 57))
        self.assertEqual(self.js('return document.getElementById("Command1").textContent'), 'return oder klicken')
        self.assertEqual(self.focused(), 'Command1')
        fonts = self.js('const s = getComputedStyle(document.getElementById("printCanvas"));'
                        'return [s.fontFamily, s.fontSize];')
        self.assertTrue(fonts[0].startswith('Arial'), fonts)
        self.assertEqual(fonts[1], '13px')
        # Centred in the viewport.
        form = self.rect('Form1')
        viewport = self.js('return [innerWidth, innerHeight]')
        self.assertLessEqual(abs(form[0] + form[2] / 2 - viewport[0] / 2), 1)
        self.assertLessEqual(abs(form[1] + form[3] / 2 - viewport[1] / 2), 1)

    def test_02_dialogs_and_a_result(self):
        self.press(Keys.ENTER)
        self.wait_for(self.dialog_open, message='the height dialog')
        dialog = self.driver.find_element(By.ID, 'inputDialog')
        self.assertEqual(dialog.tag_name, 'dialog')
        labelled_by = dialog.get_attribute('aria-labelledby')
        self.assertEqual(self.js('return document.getElementById(arguments[0]).textContent', labelled_by),
                         DIALOG_TITLE)
        self.assertTrue(self.js('return document.getElementById("inputDialog").matches(":modal")'))
        self.wait_for(lambda: self.focused() == 'dialogAnswer', message='the answer field focused')
        field = self.driver.find_element(By.ID, 'dialogAnswer')
        self.assertEqual(field.get_attribute('value'), '')
        self.assertEqual(field.get_attribute('inputmode'), 'decimal')
        self.assertEqual(self.js('return [...document.querySelectorAll("#inputDialog button")].map(b => b.textContent)'),
                         ['OK', 'Abbrechen'])
        self.answer('175', HEIGHT_PROMPT)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: self.printed() == IDEAL, message='the first result')
        self.wait_for(lambda: self.live_region() == IDEAL.strip('\n'), message='the result in the live region')
        self.assertEqual(self.js('return document.getElementById("announcer").getAttribute("aria-live")'), 'polite')
        self.wait_for(lambda: self.focused() == 'Command1', message='the focus back on the button')

    def test_03_escape_cancels_both(self):
        printed = self.evaluate(None, None)
        self.assertEqual(printed, LABEL + 'keine Zahl\n' + EXITUS + '\n\n')

    def test_04_space_click_and_tap_each_activate_once(self):
        button = self.driver.find_element(By.ID, 'Command1')

        def tap():
            touch = PointerInput(interaction.POINTER_TOUCH, 'finger')
            actions = ActionBuilder(self.driver, mouse=touch)
            actions.pointer_action.move_to(button).pointer_down().pointer_up()
            actions.perform()

        for how in (lambda: self.press(Keys.SPACE), button.click, tap):
            count = self.results()
            printed = self.evaluate('180', '81', how)
            self.assertEqual(printed, LABEL + '25\n Sie haben leichtes Übergewicht\n\n')
            self.assertEqual(self.results(), count + 1)
            self.assertFalse(self.dialog_open())

    def test_05_held_return_is_one_press(self):
        def repeated_return():
            for kind in ('rawKeyDown', 'char'):
                self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                    'type': kind, 'key': 'Enter', 'code': 'Enter', 'windowsVirtualKeyCode': 13, 'text': '\r',
                    'autoRepeat': True})
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer', message='the height dialog')
        repeated_return()
        self.assertTrue(self.dialog_open(), 'a repeated Return accepted the dialog')
        self.answer('175', HEIGHT_PROMPT)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.focused() == 'Command1')
        repeated_return()
        self.assertFalse(self.dialog_open(), 'a repeated Return pressed the button')

    def test_05b_held_escape_cancels_one_dialog(self):
        def repeated_escape():
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': 'rawKeyDown', 'key': 'Escape', 'code': 'Escape', 'windowsVirtualKeyCode': 27,
                'autoRepeat': True})
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer', message='the height dialog')
        before = self.printed()
        self.press(Keys.ESCAPE)
        self.wait_for(lambda: self.dialog_open() and self.js(
            'return document.getElementById("dialogPrompt").innerText') == WEIGHT_PROMPT, message='the weight dialog')
        repeated_escape()
        self.assertTrue(self.dialog_open(), 'a repeated Escape cancelled the weight dialog')
        self.assertEqual(self.printed(), before)
        self.answer('70', WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.focused() == 'Command1')
        self.assertEqual(self.printed()[len(before):], LABEL + 'unendlich\n'
                         + ' EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern\n\n')

    def test_06_ten_results_then_clearing(self):
        while self.results() < 10:
            self.evaluate('175', '70')
        self.assertEqual(self.printed().count('\n'), 30)
        # The eleventh activation opens no dialog and empties the window.
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.printed() == '', message='the clearing')
        self.assertFalse(self.dialog_open())
        self.wait_for(lambda: self.live_region() == 'Ergebnisse gelöscht', message='the clearing announced')
        self.wait_for(lambda: self.focused() == 'Command1')
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def test_07_no_accessibility_violations(self):
        with open(AXE, encoding='utf-8') as axe:
            self.js(axe.read())

        def violations():
            found = self.driver.execute_async_script(
                'const done = arguments[arguments.length - 1];'
                'axe.run(document).then(r => done(r.violations.map(v => v.id + ": " + v.help)));')
            return found
        self.assertEqual(violations(), [])
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.dialog_open() and self.focused() == 'dialogAnswer')
        self.assertEqual(violations(), [], 'with the dialog open')
        self.answer(None, HEIGHT_PROMPT)
        self.answer(None, WEIGHT_PROMPT)
        self.wait_for(lambda: not self.dialog_open() and self.focused() == 'Command1')

    def test_08_offline(self):
        # Once the service worker has the page, it loads and works with the
        # server gone.
        self.wait_for(lambda: self.js('return !!navigator.serviceWorker.controller') or self.reload_once(),
                      timeout=20, message='the service worker in control')
        self.wait_for(lambda: self.js('return caches.keys().then(k => k.length)') == 1, message='the cache')
        self.server.stop()
        self.server = None
        type(self).server = Server()  # another port, so that tearDown has one to stop: nothing serves the old
        self.driver.refresh()
        self.wait_for(lambda: self.js('return document.documentElement.dataset.ready') == 'true',
                      message='the page loaded offline')
        self.assertEqual(self.driver.title, TITLE)
        self.assertEqual(self.evaluate('175', '70'), IDEAL)

    def reload_once(self):
        self.driver.refresh()
        self.wait_for(lambda: self.js('return document.documentElement.dataset.ready') == 'true')
        return False


EDGE_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'window', 'EdgeScenarios.tsv')
OVERWEIGHT = LABEL + '25\n Sie haben leichtes Übergewicht\n\n'
DEAD = ' EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern\n\n'
KEYS = {'Enter': ('Enter', 13, '\r'), 'Escape': ('Escape', 27, None), ' ': ('Space', 32, ' ')}


class EdgeScenarioTest(PageTest):
    """Every row of window/EdgeScenarios.tsv that the page can run, each on
    a freshly loaded page; the others with the table's reason."""

    def setUp(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda: self.js('return document.documentElement.dataset.ready') == 'true')
        self.wait_for(lambda: self.focused() == 'Command1', message='the button focused')

    def key(self, key, repeat=False, up=False):
        code, virtual, text = KEYS[key]
        event = {'key': key, 'code': code, 'windowsVirtualKeyCode': virtual, 'autoRepeat': repeat}
        if up:
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))
            return
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='rawKeyDown'))
        if text:
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='char', text=text))

    def hold(self, key):
        """A key held as a keyboard repeats it: one press, then repeats."""
        self.key(key)
        for _ in range(15):
            self.key(key, repeat=True)
        self.key(key, up=True)

    def prompt(self):
        return self.js('return document.getElementById("inputDialog").open && '
                       'document.getElementById("dialogPrompt").innerText')

    def in_dialog(self, prompt):
        self.wait_for(lambda: self.prompt() == prompt and self.focused() == 'dialogAnswer', message=repr(prompt))

    def settled(self, expected):
        self.wait_for(lambda: not self.dialog_open() and self.printed() == expected, message=repr(expected))

    # The rows, by their id.
    def return_held_on_button(self):
        self.hold('Enter')
        self.in_dialog(HEIGHT_PROMPT)
        self.assertEqual(self.printed(), '')

    def return_held_in_height(self):
        self.press(Keys.ENTER)
        self.in_dialog(HEIGHT_PROMPT)
        self.press('175')
        self.hold('Enter')
        self.in_dialog(WEIGHT_PROMPT)
        self.assertEqual(self.printed(), '')

    def return_held_in_weight(self):
        self.press(Keys.ENTER)
        self.answer('175', HEIGHT_PROMPT)
        self.in_dialog(WEIGHT_PROMPT)
        self.press('70')
        self.hold('Enter')
        self.settled(IDEAL)

    def escape_held_in_height(self):
        self.press(Keys.ENTER)
        self.in_dialog(HEIGHT_PROMPT)
        self.hold('Escape')
        self.in_dialog(WEIGHT_PROMPT)
        self.assertEqual(self.printed(), '')

    def escape_held_in_weight(self):
        self.press(Keys.ENTER)
        self.answer('175', HEIGHT_PROMPT)
        self.in_dialog(WEIGHT_PROMPT)
        self.hold('Escape')
        self.settled(LABEL + '0\n' + EXITUS + '\n\n')

    def space_activates(self):
        self.assertEqual(self.evaluate('180', '81', lambda: self.press(Keys.SPACE)), OVERWEIGHT)

    def click_activates(self):
        self.assertEqual(self.evaluate('180', '81', self.driver.find_element(By.ID, 'Command1').click), OVERWEIGHT)

    def tap_activates(self):
        def tap():
            touch = PointerInput(interaction.POINTER_TOUCH, 'finger')
            actions = ActionBuilder(self.driver, mouse=touch)
            actions.pointer_action.move_to(self.driver.find_element(By.ID, 'Command1')).pointer_down().pointer_up()
            actions.perform()
        self.assertEqual(self.evaluate('180', '81', tap), OVERWEIGHT)

    def empty_answers(self):
        self.assertEqual(self.evaluate('', ''), LABEL + 'keine Zahl\n' + EXITUS + '\n\n')

    def decimal_comma(self):
        self.assertEqual(self.evaluate('170', '86,7'), LABEL + '29,999998\n Sie haben leichtes Übergewicht\n\n')

    def pasted_long_answer(self):
        self.press(Keys.ENTER)
        self.in_dialog(HEIGHT_PROMPT)
        # What a paste inserts, as one edit.
        self.driver.execute_cdp_cmd('Input.insertText', {'text': '0' * 32767 + '5'})
        self.assertEqual(self.js('return document.getElementById("dialogAnswer").value.length'), 32767)
        self.press(Keys.ENTER)
        self.answer('70', WEIGHT_PROMPT)
        self.settled(LABEL + 'unendlich\n' + DEAD)

    def eleventh_press_clears(self):
        for _ in range(10):
            self.evaluate('175', '70')
        self.assertEqual(self.printed(), IDEAL * 10)
        self.press(Keys.ENTER)
        self.wait_for(lambda: self.printed() == '', message='the clearing')
        self.assertFalse(self.dialog_open())

    def test_every_row(self):
        with open(EDGE_TABLE, encoding='utf-8') as table:
            rows = list(csv.DictReader((line for line in table if not line.startswith('#')), delimiter='\t'))
        self.assertTrue(rows)
        for row in rows:
            with self.subTest(row['id']):
                if row['page'] != 'run':
                    print('SKIP   : %s: %s' % (row['id'], row['page']), flush=True)
                    continue
                scenario = getattr(self, row['id'].replace('-', '_'), None)
                self.assertIsNotNone(scenario, row['id'] + ' has a test')
                self.setUp()
                scenario()

    # The scenarios are what this class runs, not PageTest's tests again.
    test_01_window = test_02_dialogs_and_a_result = test_03_escape_cancels_both = None
    test_04_space_click_and_tap_each_activate_once = test_05_held_return_is_one_press = None
    test_05b_held_escape_cancels_one_dialog = test_06_ten_results_then_clearing = None
    test_07_no_accessibility_violations = test_08_offline = None


class PhoneTest(unittest.TestCase):
    """A phone's viewport, 360 by 740: the window reflowed into its width,
    unscaled, and a tap on the button still asks."""

    def test_window_fits_a_phone(self):
        server = Server()
        driver = chromium(360, 740, phone=True)
        try:
            driver.get(server.url)
            WebDriverWait(driver, 10).until(
                lambda d: d.execute_script('return document.documentElement.dataset.ready') == 'true')
            self.assertEqual(driver.execute_script('return innerWidth'), 360)
            form = driver.execute_script('const r = document.getElementById("Form1").getBoundingClientRect();'
                                         'return [r.left, r.top, r.width, r.height];')
            natural = driver.execute_script('const f = document.getElementById("Form1");'
                                            'return [f.offsetWidth, f.offsetHeight];')
            self.assertGreaterEqual(form[0], 0)
            self.assertLessEqual(form[0] + form[2], 360)
            self.assertGreater(form[2], 300)
            # Laid out at the phone's width, not shrunk by a transform.
            self.assertAlmostEqual(form[2], natural[0], places=0)
            driver.save_screenshot(os.path.join(tempfile.gettempdir(), 'tarvex-page-phone.png'))
            button = driver.find_element(By.ID, 'Command1')
            touch = PointerInput(interaction.POINTER_TOUCH, 'finger')
            actions = ActionBuilder(driver, mouse=touch)
            actions.pointer_action.move_to(button).pointer_down().pointer_up()
            actions.perform()
            WebDriverWait(driver, 10).until(
                lambda d: d.execute_script('return document.getElementById("inputDialog").open'))
        finally:
            driver.quit()
            server.stop()


def run_tests(module='__main__', label=''):
    """Runs a test module's cases verbosely, says what passed, was skipped
    and failed, and exits 1 on any failure."""
    # TARVEX_TEST_FILTER picks cases by name, as unittest's -k does; commas
    # part several patterns.
    patterns = [p for p in os.environ.get('TARVEX_TEST_FILTER', '').split(',') if p]
    # The run's temporary folders (browser profiles, sites, releases) all
    # go in one, removed at its end: runs leave nothing behind.
    tempfile.tempdir = tempfile.mkdtemp(prefix='tarvex-page-tests-')
    try:
        result = unittest.main(module=module, argv=[sys.argv[0], '-v'] + [a for p in patterns for a in ('-k', p)],
                               exit=False).result
    finally:
        shutil.rmtree(tempfile.tempdir, ignore_errors=True)
    # A case fails once, however many of its subtests failed.
    failed = len({id(getattr(case, 'test_case', case)) for case, _ in result.failures + result.errors})
    skipped = len(result.skipped)
    print('%s%d passed, %d skipped, %d failed' % (label, result.testsRun - failed - skipped, skipped, failed))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    run_tests()

"""The three browser engines the page is tested in, behind one small
interface (get, js, keys, click, hold, and what only some can do: tap,
paste, a key's repeats alone, a phone's viewport, a script before each
document, the viewport's size and scale, each raising Unsupported where the
engine's driver cannot): Chromium and WebKitGTK through Selenium and their WebDriver
(Debian's chromium-driver and webkit2gtk-driver), Firefox ESR through its
built-in WebDriver BiDi, spoken here over a WebSocket (Debian's
python3-websocket), as no WebDriver for Firefox comes with Debian.

Every engine is Debian's own; none is downloaded.
"""

import inspect
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import warnings

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.webkitgtk.service import Service as WebKitGTKService
from selenium.webdriver.common.keys import Keys

from testing import realwindow

ENTER, ESCAPE, TAB, SHIFT = Keys.ENTER, Keys.ESCAPE, Keys.TAB, Keys.SHIFT


CHROMIUM, CHROMEDRIVER = '/usr/bin/chromium', '/usr/bin/chromedriver'
FIREFOX = '/usr/bin/firefox-esr'
WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver'


class Unsupported(Exception):
    """What an engine's driver cannot do; the test says so and why."""


def missing(engine):
    """What the engine's browser or driver lacks on this machine, as its
    Debian package, or None: such an engine runs nothing at all."""
    needs = {'chromium': [(CHROMIUM, 'chromium'), (CHROMEDRIVER, 'chromium-driver')],
             'firefox': [(FIREFOX, 'firefox-esr')],
             'webkit': [(WEBKIT_DRIVER, 'webkit2gtk-driver')]}[engine]
    lacking = [package for path, package in needs if not os.path.exists(path)]
    if engine == 'webkit' and not any(os.path.exists(candidate) for candidate in MINIBROWSERS):
        lacking.append('MiniBrowser (webkit2gtk-driver)')
    return ', '.join(lacking) or None


class XKeyboard:
    """Keys pressed, held and pasted on the X server, as a keyboard does,
    into a browser whose window is on the X display, through the desktop
    windows' driver (testing/realwindow.py). Where a driver's own key
    events do not press a focused button or do not repeat, these do."""

    X_KEYS = {ENTER: 'Return', ESCAPE: 'Escape', ' ': 'space', TAB: 'Tab'}

    @classmethod
    def if_available(cls):
        """An X keyboard, or None where there is no X display or no xdotool."""
        return cls() if os.environ.get('DISPLAY') and shutil.which('xdotool') else None

    def take_keyboard(self):
        """The browser's window (its title is the page's) gets the keyboard,
        and in it the page, not the address bar where a driver's navigation
        leaves it: a click at the window's left edge, halfway down, where
        the page must take no click (its background, say)."""
        deadline = time.monotonic() + 10
        while True:
            windows = realwindow.visible(realwindow.FORM_TITLE)
            if windows or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if not windows:
            raise Unsupported('no browser window named %r on the X display' % realwindow.FORM_TITLE)
        window = windows[-1]
        realwindow.xdotool('windowfocus', '--sync', window.id)
        height = window.client()[3]
        realwindow.xdotool('mousemove', '--window', window.id, '8', str(height // 2), 'click', '1')

    def press(self, key):
        realwindow.press(self.X_KEYS.get(key, key))

    def paste(self, text):
        realwindow.paste(text)

    def hold(self, key, seconds=1.0):
        realwindow.hold(self.X_KEYS.get(key, key), seconds)


class Engine:
    """What every engine's browser does alike, and what only some can do,
    refused by default."""
    # Whether a key press from the driver activates a focused button.
    keys_activate_buttons = True
    # The X keyboard, for an engine whose window is on the X display.
    x_keyboard = None

    def reset(self, width, height):
        """As a new browser at that size for the next case: no page, no
        script before each document, the viewport unscaled. What pages kept
        (workers, caches, storage) stays with their origins, which each
        case's host makes new."""
        self.get('about:blank')
        self.forget_scripts()
        self.restore_viewport(width, height)

    def forget_scripts(self):
        pass

    def restore_viewport(self, width, height):
        self.set_viewport(width, height, 1)

    def tap(self, element_id):
        raise Unsupported('%s\'s driver has no touch screen to tap with' % self.name)

    def paste(self, text):
        """Through the X clipboard, where the browser is on the X display."""
        if not self.x_keyboard:
            raise Unsupported('%s\'s driver inserts no text as one paste does, and there is no X keyboard'
                              % self.name)
        self.x_keyboard.paste(text)

    def repeat_alone(self, key):
        raise Unsupported('%s\'s driver sends no key repeat without its first press' % self.name)


class SeleniumEngine(Engine):
    def __init__(self, driver):
        self.driver = driver

    def get(self, url):
        self.driver.get(url)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def keys(self, text):
        self.driver.switch_to.active_element.send_keys(text)

    def click(self, element_id):
        self.driver.find_element('id', element_id).click()

    def double_click(self, element_id):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).double_click(self.driver.find_element('id', element_id)).perform()

    def hold(self, key, repeats=15):
        """A key held as a keyboard repeats it: WebDriver reports a key
        pressed again while down as a repeat."""
        from selenium.webdriver.common.action_chains import ActionChains
        actions = ActionChains(self.driver)
        for _ in range(1 + repeats):
            actions.key_down(key).pause(0.03)
        actions.key_up(key).perform()

    def quit(self):
        self.driver.quit()


class ChromiumEngine(SeleniumEngine):
    name = 'chromium'

    def __init__(self, width, height, phone=False):
        options = webdriver.ChromeOptions()
        if phone:
            options.add_experimental_option('mobileEmulation', {
                'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': 2, 'touch': True}})
        options.binary_location = CHROMIUM
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update', '--disable-sync',
                         '--user-data-dir=' + tempfile.mkdtemp(prefix='tarvex-chromium-'),
                         '--window-size=%d,%d' % (width, height)):
            options.add_argument(argument)
        super().__init__(webdriver.Chrome(service=ChromeService(CHROMEDRIVER), options=options))
        self.scripts = []

    def set_viewport(self, width, height, scale):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': False})

    def before_each_document(self, script):
        self.scripts.append(self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                                        {'source': script})['identifier'])

    def forget_scripts(self):
        for identifier in self.scripts:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': identifier})
        self.scripts = []

    def restore_viewport(self, width, height):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    # ChromeDriver does not mark a repeated key down as a repeat: the
    # DevTools protocol's own key events do.
    CDP_KEYS = {ENTER: ('Enter', 'Enter', 13, '\r'), ESCAPE: ('Escape', 'Escape', 27, None),
                ' ': (' ', 'Space', 32, ' ')}

    def cdp_key(self, key, repeat=False, up=False):
        name, code, virtual, text = self.CDP_KEYS[key]
        event = {'key': name, 'code': code, 'windowsVirtualKeyCode': virtual, 'autoRepeat': repeat}
        if up:
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))
            return
        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='rawKeyDown'))
        if text:
            self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='char', text=text))

    def hold(self, key, repeats=15):
        for repeat in [False] + [True] * repeats:
            self.cdp_key(key, repeat)
        self.cdp_key(key, up=True)

    def repeat_alone(self, key):
        """Repeats of a key whose first press went elsewhere."""
        self.cdp_key(key, repeat=True)

    def tap(self, element_id):
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, 'finger'))
        actions.pointer_action.move_to(self.driver.find_element('id', element_id)).pointer_down().pointer_up()
        actions.perform()

    def paste(self, text):
        """What a paste inserts, as one edit."""
        self.driver.execute_cdp_cmd('Input.insertText', {'text': text})


MINIBROWSERS = ('/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser')


def minibrowser():
    return next(candidate for candidate in MINIBROWSERS if os.path.exists(candidate))


class WebKitEngine(SeleniumEngine):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on the X display."""
    name = 'webkit'
    # As in Firefox: WebKitWebDriver's keys reach a focused button but do
    # not click it; the X server's do.
    keys_activate_buttons = False

    def __init__(self, width, height):
        self.x_keyboard = XKeyboard.if_available()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = minibrowser()
        options.add_argument('--automation')
        # The driver's path goes in a Service from Selenium 4.10 on (Debian
        # 13's); Selenium 4.8 (Debian 12's) takes it as an argument of its own.
        # All commands go over one connection that is kept open, as Selenium
        # 4.10 keeps it: 4.8 opens one per command unless asked, and
        # WebKitWebDriver (2.50 on Debian 12) keeps the descriptor of every
        # connection its client has closed. Where the user's limit is 1024
        # descriptors, its 1024th then went unanswered, and the run hung.
        if 'service' in inspect.signature(webdriver.WebKitGTK).parameters:
            driver = webdriver.WebKitGTK(service=WebKitGTKService(WEBKIT_DRIVER), options=options)
        else:
            with warnings.catch_warnings():
                warnings.simplefilter('ignore', DeprecationWarning)  # Selenium 4.8's own use of its old API
                driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options, keep_alive=True)
        super().__init__(driver)
        self.set_viewport(width, height, 1)

    def set_viewport(self, width, height, scale):
        if scale != 1:
            raise Unsupported('WebKitWebDriver sets no device pixel ratio, so browser zoom cannot be had')
        # The window's size, then corrected by what the page sees.
        self.driver.set_window_size(width, height)
        if self.driver.current_url.startswith('http'):
            inner = self.js('return [innerWidth, innerHeight]')
            self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
            inner = self.js('return [innerWidth, innerHeight]')
            if abs(inner[0] - width) > 16:
                raise Unsupported('MiniBrowser keeps its window at least %d CSS pixels wide' % inner[0])

    def before_each_document(self, script):
        raise Unsupported('WebKitWebDriver runs no script before a page\'s own')


    def hold(self, key, repeats=15):
        # WebKitWebDriver does not mark a key pressed again while down as a
        # repeat; the X server's own repeats are.
        if not self.x_keyboard:
            raise Unsupported('WebKitWebDriver does not mark a key pressed again while down as a repeat, '
                              'and there is no X keyboard')
        self.x_keyboard.hold(key)


class FirefoxEngine(Engine):
    """Firefox ESR through WebDriver BiDi on a local WebSocket: on the X
    display where there is one, else headless."""
    name = 'firefox'
    # Enter and Space from input.performActions reach a focused button
    # (keydown, keypress, keyup, all trusted) but Firefox ESR 153 does not
    # click it; in a text field Enter submits. The same keys from the X
    # server do press the button.
    keys_activate_buttons = False

    def __init__(self, width, height):
        import websocket  # Debian's python3-websocket
        self.x_keyboard = XKeyboard.if_available()
        self.profile = tempfile.mkdtemp(prefix='tarvex-firefox-')
        with open(os.path.join(self.profile, 'user.js'), 'w', encoding='utf-8') as prefs:
            for name, value in (('browser.shell.checkDefaultBrowser', False), ('app.update.disabledForTesting', True),
                                ('browser.startup.homepage_override.mstone', 'ignore'),
                                ('datareporting.policy.dataSubmissionEnabled', False),
                                ('toolkit.telemetry.reportingpolicy.firstRun', False),
                                ('browser.aboutwelcome.enabled', False), ('remote.prefs.recommended', True),
                                ('network.proxy.type', 0), ('browser.tabs.warnOnClose', False)):
                prefs.write('user_pref(%s, %s);\n' % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX] + ([] if os.environ.get('DISPLAY') else ['--headless']) + ['--no-remote', '--profile', self.profile,
             '--remote-debugging-port=0', '--width=%d' % width, '--height=%d' % height, 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', line)
            if found:
                address = found.group(1)
                break
            if not line and self.process.poll() is not None:
                break
        if not address:
            self.quit()
            raise RuntimeError('Firefox ESR started but offered no WebDriver BiDi')
        # Firefox goes on writing to stderr; a full pipe would stop it.
        self.stderr_reader = threading.Thread(target=self.process.stderr.read, daemon=True)
        self.stderr_reader.start()
        self.socket = None
        try:
            # Firefox refuses a WebSocket that names an origin, as browsers' own do.
            self.socket = websocket.create_connection(address.rstrip('/') + '/session', timeout=60,
                                                      suppress_origin=True)
            self.next_id = 0
            self.scripts = []
            self.command('session.new', {'capabilities': {}})
            self.context = self.command('browsingContext.getTree', {})['contexts'][0]['context']
            self.set_viewport(width, height, 1)
        except BaseException:
            self.quit()
            raise

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') != self.next_id:
                continue  # an event
            if message.get('type') == 'error' or 'error' in message:
                raise RuntimeError('%s: %s %s' % (method, message.get('error'), message.get('message')))
            return message['result']

    def get(self, url):
        self.command('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'complete'})

    @staticmethod
    def local_value(value):
        if value is None:
            return {'type': 'null'}
        if isinstance(value, bool):
            return {'type': 'boolean', 'value': value}
        if isinstance(value, (int, float)):
            return {'type': 'number', 'value': value}
        return {'type': 'string', 'value': str(value)}

    @classmethod
    def python_value(cls, remote):
        kind = remote.get('type')
        if kind in ('string', 'number', 'boolean'):
            return remote['value']
        if kind in ('null', 'undefined'):
            return None
        if kind == 'array':
            return [cls.python_value(item) for item in remote.get('value', [])]
        if kind == 'object':
            return {key: cls.python_value(item) for key, item in remote.get('value', [])}
        return None

    def js(self, script, *arguments):
        result = self.command('script.callFunction', {
            'functionDeclaration': 'async function () { %s\n}' % script, 'awaitPromise': True,
            'target': {'context': self.context}, 'arguments': [self.local_value(a) for a in arguments],
            'resultOwnership': 'none', 'serializationOptions': {'maxObjectDepth': 2}})
        if result.get('type') == 'exception':
            raise RuntimeError(result['exceptionDetails'].get('text'))
        return self.python_value(result['result'])

    def keys(self, text):
        # Special keys are WebDriver's code points, as in Selenium's Keys.
        actions, held = [], []
        for key in text:
            if key == SHIFT:
                actions.append({'type': 'keyDown', 'value': key})
                held.append(key)
                continue
            actions += [{'type': 'keyDown', 'value': key}, {'type': 'keyUp', 'value': key}]
        actions += [{'type': 'keyUp', 'value': key} for key in held]
        self.command('input.performActions', {'context': self.context, 'actions': [
            {'type': 'key', 'id': 'keyboard', 'actions': actions}]})

    def hold(self, key, repeats=15):
        """A key held: WebDriver BiDi marks a key pressed again while down
        as a repeat."""
        actions = []
        for _ in range(1 + repeats):
            actions += [{'type': 'keyDown', 'value': key}, {'type': 'pause', 'duration': 30}]
        actions.append({'type': 'keyUp', 'value': key})
        self.command('input.performActions', {'context': self.context, 'actions': [
            {'type': 'key', 'id': 'keyboard', 'actions': actions}]})

    def click(self, element_id, clicks=1):
        x, y = self.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                       'return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];', element_id)
        self.command('input.performActions', {'context': self.context, 'actions': [
            {'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'}, 'actions': [
                {'type': 'pointerMove', 'x': x, 'y': y}]
                + [{'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}] * clicks}]})

    def double_click(self, element_id):
        self.click(element_id, clicks=2)

    def tap(self, element_id):
        raise Unsupported('no touch screen is emulated for Firefox ESR here; taps are tried in Chromium, whose driver emulates one')



    def set_viewport(self, width, height, scale):
        self.command('browsingContext.setViewport', {
            'context': self.context, 'viewport': {'width': width, 'height': height}, 'devicePixelRatio': scale})

    def before_each_document(self, script):
        self.scripts.append(self.command('script.addPreloadScript',
                                         {'functionDeclaration': '() => { %s\n}' % script})['script'])

    def forget_scripts(self):
        for script in self.scripts:
            self.command('script.removePreloadScript', {'script': script})
        self.scripts = []

    def quit(self):
        try:
            if getattr(self, 'socket', None):
                try:
                    self.command('browser.close', {})
                except Exception:  # noqa: BLE001  the browser may be gone already
                    pass
                self.socket.close()
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            if getattr(self, 'stderr_reader', None):
                self.stderr_reader.join(5)  # ends at the pipe's end, with the browser
            self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)


ENGINES = {'chromium': ChromiumEngine, 'firefox': FirefoxEngine, 'webkit': WebKitEngine}


def start(engine, width=1024, height=768, phone=False):
    """The engine's browser at that size; on a phone's viewport only where
    the engine can emulate one."""
    if phone:
        if engine != 'chromium':
            raise Unsupported('only Chromium\'s driver emulates a phone (its viewport, scale and touch)')
        return ChromiumEngine(width, height, phone=True)
    return ENGINES[engine](width, height)

"""One driver for tarvex's real desktop window on an X server with a window
manager, as a user meets it, for the Qt window and for tarvex.exe under
Wine alike: it starts the program, finds its window and dialogs, reads their
places (client area, frame, screen) and the window manager's properties,
presses, holds and types keys, pastes, clicks and drags, reads the printed
text, the answer field, what screen readers were told and where the button
is through the program's own reader (AT-SPI for the Qt window,
tarvex_peek.exe beside tarvex.exe under Wine), and does an edge table row's
steps the desktop's way (run_row).

It drives and reads; what must hold is each suite's and the edge table's,
and the expected texts are fixtures/ExpectedTexts.json's.
"""

import atexit
import os
import shutil
import signal
import subprocess
import time

from testing import suite
from testing.edge_table import TEXTS, assert_what_follows

FORM_TITLE = TEXTS['title'][:18]
DIALOG_TITLE = TEXTS['dialog title'].strip()[:10]


def output(*command, timeout=30):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=timeout).stdout.strip()
    except subprocess.TimeoutExpired:
        return ''


def xdotool(*arguments):
    subprocess.run(['xdotool', *arguments], check=False, capture_output=True)


def screen_size():
    for line in output('xdpyinfo').splitlines():
        if 'dimensions:' in line:
            width, height = line.split()[1].split('x')
            return int(width), int(height)
    raise AssertionError('xdpyinfo gives no screen size')


def centred_on_screen(place):
    """Whether a place on the screen (x, y, width, height) is centred on
    it, to the pixel that odd sizes leave."""
    def centre(x, y, width, height):
        return x + (width - 1) // 2, y + (height - 1) // 2
    (x, y), (screen_x, screen_y) = centre(*place), centre(0, 0, *screen_size())
    return abs(x - screen_x) <= 1 and abs(y - screen_y) <= 1


def screen_pixels(left, top, width, height):
    """The X screen's pixels in the rectangle, as (red, green, blue)."""
    from Xlib import X, display  # only here: not every harness reads pixels
    connection = display.Display()
    try:
        data = connection.screen().root.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF).data
    finally:
        connection.close()
    # ZPixmap at depth 24 is blue, green, red, unused.
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def ink(left, top, right, bottom, background):
    """Pixels on the X screen in the rectangle that are not the background
    colour (red, green, blue)."""
    return sum(1 for pixel in screen_pixels(left, top, right - left, bottom - top) if pixel != background)


def dark_pixels(left, top, width, height):
    """Pixels on the X screen in the rectangle darker than mid grey, as text
    is on the window's light background (qGray's weights)."""
    return sum(1 for red, green, blue in screen_pixels(left, top, width, height)
               if (red * 11 + green * 16 + blue * 5) // 32 < 100)


class XWindow:
    """A top-level window on the X server, by its id."""

    def __init__(self, window_id):
        self.id = window_id

    def __eq__(self, other):
        return isinstance(other, XWindow) and other.id == self.id

    def __repr__(self):
        return 'window ' + self.id

    def client(self):
        """The client area on the screen: x, y, width, height."""
        fields = dict(line.strip().split(':', 1) for line in output('xwininfo', '-id', self.id).splitlines()
                      if ':' in line)
        number = lambda name: int(fields.get(name, '-1').split()[0])  # noqa: E731
        return (number('Absolute upper-left X'), number('Absolute upper-left Y'), number('Width'),
                number('Height'))

    def frame_extents(self):
        """left, right, top, bottom, as the window manager reports them."""
        value = self.property('_NET_FRAME_EXTENTS').partition('=')[2]
        extents = [int(part) for part in value.replace(',', ' ').split()]
        return extents if len(extents) == 4 else [0, 0, 0, 0]

    def framed(self):
        """Whether the window manager has taken the window into its frame."""
        return '=' in self.property('_NET_FRAME_EXTENTS')

    def frame(self):
        x, y, width, height = self.client()
        left, right, top, bottom = self.frame_extents()
        return x - left, y - top, width + left + right, height + top + bottom

    def property(self, name):
        return output('xprop', '-id', self.id, name)

    def title(self):
        return output('xdotool', 'getwindowname', self.id)

    def viewable(self):
        return 'IsViewable' in output('xwininfo', '-id', self.id)

    def activate(self):
        xdotool('windowactivate', '--sync', self.id)

    def drag_title_bar(self, steps=5, step=(-40, 30), held_still=0.0):
        """A drag from a third of the way along the title bar; held still
        for `held_still` seconds before the button is let go, as a user who
        pauses over the place to drop it."""
        x, y, width, _ = self.client()
        top = self.frame_extents()[2]
        start_x, start_y = x + width // 3, y - max(top, 2) // 2
        xdotool('mousemove', str(start_x), str(start_y), 'mousedown', '1')
        for n in range(1, steps + 1):
            xdotool('mousemove', str(start_x + step[0] * n), str(start_y + step[1] * n))
            time.sleep(0.05)
        time.sleep(held_still)
        xdotool('mouseup', '1')

    def close_by_window_manager(self):
        """The window manager's close: WM_DELETE_WINDOW through it."""
        subprocess.run(['wmctrl', '-i', '-c', self.id], check=False)

    def add_states(self, states):
        """States asked of the window manager, as a user's key binding or
        another program asks: maximized_vert,maximized_horz, fullscreen…"""
        subprocess.run(['wmctrl', '-i', '-r', self.id, '-b', 'add,' + states], check=False)


def visible(title):
    return [XWindow(found) for found in output('xdotool', 'search', '--onlyvisible', '--name', title).split()]


def focus_path(connection):
    """The X server's keyboard focus: the server's number for no window
    (None, PointerRoot), or the windows from the focus window up to its
    top-level window and the window manager's frames, the root left out."""
    focus = connection.get_input_focus().focus
    if isinstance(focus, int):  # None and PointerRoot come as numbers, windows as objects
        return focus
    root, path = connection.screen().root.id, []
    while focus.id != root:
        path.append(focus)
        focus = focus.query_tree().parent
    return path


def x_focus_in(window):
    """Whether the X server's keyboard focus is in the window (on it, or on
    a window inside it): where a key typed now goes. The window manager's
    active window can be set before the focus has moved."""
    from Xlib import display  # only here: not every harness asks
    connection = display.Display()
    try:
        path = focus_path(connection)
        return not isinstance(path, int) and any(focus.id == int(window.id) for focus in path)
    except Exception:  # noqa: BLE001  a window that went while we asked (Xlib's BadWindow)
        return False
    finally:
        connection.close()


def x_focus():
    """Where the X server's keyboard focus is, as a failure says it: the
    window and its title, or the server's name for no window."""
    from Xlib import display, X
    connection = display.Display()
    try:
        path = focus_path(connection)
        if isinstance(path, int):
            return {X.NONE: 'no window', X.PointerRoot: 'the window under the pointer'}.get(path, str(path))
        names = []
        for focus in path:
            name = focus.get_wm_name()
            names.append('0x%x%s' % (focus.id, ' %r' % name if name else ''))
        return ' in '.join(names) or 'the root window'
    except Exception as error:  # noqa: BLE001  a window that went while we asked
        return 'unknown (%s)' % error
    finally:
        connection.close()


# What a user does with the keyboard and the mouse.
def press(key, window=None):
    xdotool('key', *(['--window', window.id] if window else []), key)


def hold(key, seconds=1.5):
    """Held as a finger holds it, for that long: the X server repeats it."""
    xdotool('keydown', key)
    time.sleep(seconds)
    xdotool('keyup', key)


def type_text(text):
    xdotool('type', '--delay', '20', text)


# What serves the X clipboard: the last paste's xclip, until the next paste
# or the end of the run.
clipboard = None


def paste(text):
    """Text on the X clipboard, pasted with Ctrl+V once the clipboard holds
    it. xclip serves it for as long as the program may ask (for the formats
    on offer, then the text, in parts where it is long), so the paste is
    never cut short: the clipboard keeps it until the next paste."""
    global clipboard
    end_clipboard()
    clipboard = subprocess.Popen(['xclip', '-quiet', '-selection', 'clipboard'], stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    clipboard.stdin.write(text.encode())
    clipboard.stdin.close()
    limit = time.monotonic() + 10
    while subprocess.run(['xclip', '-o', '-selection', 'clipboard'], capture_output=True).stdout != text.encode():
        if time.monotonic() > limit:
            raise AssertionError('the X clipboard does not hold the text to paste')
        time.sleep(0.05)
    xdotool('key', 'ctrl+v')


def end_clipboard():
    global clipboard
    if clipboard:
        clipboard.terminate()
        clipboard.wait()
        clipboard = None


atexit.register(end_clipboard)


def click(x, y):
    xdotool('mousemove', str(x), str(y), 'click', '1')


class Program:
    """One start of tarvex and its window; a front end's subclass says how
    it starts, how its printed text and button are read, and how it is
    asked to close."""

    def __init__(self):
        self.process = None
        self.form = None

    def idle(self, seconds):
        """Waits, letting whatever the harness listens to arrive."""
        time.sleep(seconds)

    def wait_until(self, condition, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            result = condition()
            if result:
                return result
            self.idle(0.1)
        return condition()

    def start(self, environment=None):
        """Starts the program and waits for its window, then for the window
        at home: the window manager frames it only once it is shown, and
        the program then centres it with its frame. None if no window came;
        a window that never comes home is the placement cases' to report."""
        self.process = subprocess.Popen(self.command(), env=environment)
        self.form = self.wait_until(lambda: (visible(FORM_TITLE) or [None])[0], 60)
        if self.form:
            self.wait_until(self.at_home)
        return self.form

    def at_home(self):
        """Whether the window, in the frame the window manager draws, is
        centred on the screen."""
        return self.form.framed() and centred_on_screen(self.form.frame())

    def has_keyboard(self, window):
        """Whether a key typed now reaches the window."""
        return x_focus_in(window)

    def wait_for_keyboard(self, window, seconds=10):
        """Until a key typed now reaches the window: one sent before then
        would go to the window before it, or to one that is closing."""
        if not self.wait_until(lambda: self.has_keyboard(window), seconds):
            raise AssertionError('%s (%s) has not the keyboard: %s'
                                 % ('the window' if window == self.form else 'the dialog', window.id,
                                    self.where_the_keyboard_is()))

    def where_the_keyboard_is(self):
        # The window manager's active window beside the X focus: where the
        # two differ, the program has not taken the focus it was offered.
        active = output('xprop', '-root', '_NET_ACTIVE_WINDOW').partition('#')[2].strip()
        return 'the X focus is on %s; the window manager has %s active' % (x_focus(), active or 'no window')

    def activate(self):
        """The window activated as a user's click would, once it has the
        keyboard."""
        self.form.activate()
        self.wait_for_keyboard(self.form)

    def press_on_form(self, key):
        """A key on the window, once it has the keyboard back from whatever
        had it (a dialog that closed, say)."""
        self.wait_for_keyboard(self.form)
        press(key)

    def dialogs(self):
        return visible(DIALOG_TITLE)

    def dialog_in_focus(self, other_than=None, seconds=10):
        """The open dialog once it has the keyboard: keys sent before then
        would go to the window before it, or to one that is closing."""
        def found():
            return next((dialog for dialog in self.dialogs()
                         if dialog != other_than and self.has_keyboard(dialog)), None)
        return self.wait_until(found, seconds)

    def wait_closed(self, window, seconds=10):
        return self.wait_until(lambda: not window.viewable(), seconds)

    def answer(self, text, key='Return'):
        """Types into the dialog that has the keyboard, confirms (or
        cancels, key Escape), and waits until it has closed."""
        dialog = self.dialog_in_focus()
        if dialog is None:
            raise AssertionError('no dialog has the keyboard')
        if text:
            type_text(text)
        press(key)
        self.wait_closed(dialog)
        return dialog

    def click_button(self):
        click(*self.button_centre())

    def once_it_is(self, read, expected, seconds=10):
        """What read() gives once it gives `expected`, or when the time is up."""
        end = time.monotonic() + seconds
        value = read()
        while value != expected and time.monotonic() < end:
            self.idle(0.1)
            value = read()
        return value

    def printed_once_it_is(self, expected, seconds=10):
        return self.once_it_is(self.printed, expected, seconds)

    def close_with_keyboard(self, seconds=10):
        """Alt+F4 on the window; the program's exit status once it has
        ended, or None. Alt and F4 are let go whatever became of the window:
        held on the X server, they would close every window that a later
        test opens on the same display."""
        self.wait_for_keyboard(self.form)
        press('alt+F4', self.form)
        xdotool('keyup', 'F4', 'keyup', 'alt')
        return self.ended(seconds)

    def ended(self, seconds=15):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def announced(self):
        """What screen readers were last told, or None where this program's
        reader cannot hear it."""
        return None

    def run_row(self, test, row):
        """The edge table row's steps on this start of the program, as a
        user does them, then what must follow checked on `test`."""
        RowSteps(self, test).run(row)

    def finish(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class RowSteps:
    """One row's steps in one start of the program, and the reader of what
    follows them that the edge table checks."""

    def __init__(self, program, test):
        self.program, self.test = program, test
        # The dialogs of the activation under way, in the order they took
        # the keyboard: the height dialog, then the weight dialog.
        self.asked = []
        self.printed, self.answer_field, self.announced = program.printed, program.answer_field, program.announced
        self.wait_until, self.idle = program.wait_until, program.idle

    def note_dialog(self, dialog):
        if dialog and dialog not in self.asked:
            self.asked.append(dialog)
        return dialog

    def open_dialog(self):
        """'none', 'height' or 'weight': the one dialog open, by the order
        in which this activation's dialogs took the keyboard."""
        open_dialogs = self.program.dialogs()
        if not open_dialogs:
            return 'none'
        for dialog in open_dialogs:
            if self.program.has_keyboard(dialog):
                self.note_dialog(dialog)
        if len(open_dialogs) == 1 and open_dialogs[0] in self.asked[:2]:
            return ('height', 'weight')[self.asked.index(open_dialogs[0])]
        return 'dialogs %s, of which this activation asked %s' % (open_dialogs, self.asked)

    def on_the_form(self):
        """As a user does: the next press on the button once the window has
        the keyboard back from a closed dialog, not while it is on its way;
        a new activation asks its own dialogs."""
        if not self.program.dialogs():
            self.program.wait_for_keyboard(self.program.form)
            self.asked = []

    def step(self, verb, argument):
        program = self.program
        if verb in ('press', 'hold', 'click'):
            self.on_the_form()
        if verb == 'press':
            press(argument)
        elif verb == 'hold':
            hold(argument)
        elif verb == 'click':
            program.click_button()
        elif verb == 'type':
            type_text(argument)
        elif verb == 'paste':
            paste(argument)
        elif verb == 'dialog':
            position = ('height', 'weight').index(argument)
            dialog = self.note_dialog(program.dialog_in_focus(other_than=self.asked[0] if position and self.asked
                                                              else None))
            if dialog is None or self.asked.index(dialog) != position:
                raise AssertionError('the %s dialog has not the keyboard (%s of %s)' % (argument, dialog, self.asked))
        elif verb == 'answer':
            self.note_dialog(program.dialog_in_focus())
            program.answer(argument)
        elif verb == 'see':
            self.test.assertEqual(program.printed_once_it_is(argument), argument, 'printed so far')
        elif verb == 'close':
            program.ask_to_close()
        elif verb == 'end':
            program.end_session()
        else:
            # The table says this front end runs the row: a step it cannot
            # do is the table's fault or the driver's, never a skip.
            raise AssertionError('a desktop window cannot %s %s' % (verb, argument))

    def run(self, row):
        program = self.program
        for verb, argument in row.steps[:-1] if row.ends else row.steps:
            self.step(verb, argument)
        if not row.ends:
            assert_what_follows(self.test, row, self)
            return
        # The last step ends the program: meanwhile, nothing more is asked.
        asked_before = program.dialogs()
        self.step(*row.steps[-1])
        asked_again = []

        def ended():
            asked_again.extend(d for d in program.dialogs() if d not in asked_before + asked_again)
            return program.process.poll() is not None
        program.wait_until(ended, 15)
        status = program.process.poll()
        self.test.assertIsNotNone(status, 'the program ends')
        self.test.assertEqual(asked_again, [], 'nothing more is asked')
        if row.ends != 'yes':
            self.test.assertEqual(status, int(row.ends), 'the exit status')


class QtProgram(Program):
    """The Qt window, its printed text and button read over AT-SPI (on a
    private accessibility bus) where the harness asks for it."""

    def __init__(self, tarvex, accessible=True):
        super().__init__()
        self.tarvex = tarvex
        self.pyatspi = self.GLib = None
        # What screen readers were told, in order: each notification shown.
        self.heard = []
        if accessible:
            import pyatspi  # only here: not every run has an accessibility bus
            from gi.repository import GLib
            self.pyatspi, self.GLib = pyatspi, GLib
            pyatspi.Registry.registerEventListener(self.on_showing, 'object:state-changed:showing')

    def on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.heard.append(event.source.name)
        except self.GLib.Error:  # the dialogs' objects go as the dialogs close
            pass

    def announced(self):
        if not self.pyatspi:
            return None
        return self.heard[-1] if self.heard else ''

    def finish(self):
        if self.pyatspi:
            self.pyatspi.Registry.deregisterEventListener(self.on_showing, 'object:state-changed:showing')
        super().finish()

    def command(self):
        return [self.tarvex]

    def idle(self, seconds):
        if not self.GLib:
            time.sleep(seconds)
            return
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)

    def application(self):
        for application in self.pyatspi.Registry.getDesktop(0):
            try:
                if application is not None and application.name == 'tarvex' \
                        and application.get_process_id() == self.process.pid:
                    return application
            except self.GLib.Error:
                pass
        return None

    def find(self, matches):
        """The first accessible of this program's that matches."""
        def safely(node):
            try:
                return matches(node)
            except self.GLib.Error:  # an object that has gone, such as a closed dialog's
                return False
        root = self.application()
        try:
            return self.pyatspi.utils.findDescendant(root, safely, breadth_first=True) if root else None
        except self.GLib.Error:
            return None

    def printed_text(self):
        return self.find(lambda node: node.name == TEXTS['printed text name']
                         and node.getRole() != self.pyatspi.ROLE_NOTIFICATION)

    def printed(self):
        canvas = self.printed_text()
        return canvas.queryText().getText(0, -1) if canvas is not None else None

    def answer_field(self):
        """The open dialog's answer field's text, or None where none is open."""
        pyatspi = self.pyatspi
        field = self.find(lambda node: node.getState().contains(pyatspi.STATE_EDITABLE)
                          and node.getState().contains(pyatspi.STATE_SHOWING)
                          and node.name != TEXTS['printed text name'])
        try:
            return field.queryText().getText(0, -1) if field is not None else None
        except self.GLib.Error:
            return None

    def button_centre(self):
        """Where the button is on the X screen. Qt gives AT-SPI places in its
        own scaled pixels, so the button's place within the window is
        scaled to the window's size on the screen."""
        button = self.find(lambda node: node.getRole() == self.pyatspi.ROLE_PUSH_BUTTON
                           and node.name == TEXTS['button'])
        place = button.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        window = self.application()[0].queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        x, y, width, height = self.form.client()
        scale_x, scale_y = width / window.width, height / window.height
        return (x + int((place.x - window.x + place.width / 2) * scale_x),
                y + int((place.y - window.y + place.height / 2) * scale_y))

    def ask_to_close(self):
        self.form.close_by_window_manager()

    def end_session(self):
        # Without a session manager, the session's end is a SIGTERM to each
        # of its programs.
        self.process.send_signal(signal.SIGTERM)


class WineProgram(Program):
    """tarvex.exe under Wine, read through tarvex_peek.exe beside it in the
    same Wine prefix."""

    def __init__(self, tarvex, peek, *wine):
        super().__init__()
        if not (os.path.exists('/usr/lib/wine/wine64') or shutil.which('wine')):
            suite.ran_nothing('wine is not installed')
        self.tarvex, self.peek_exe, self.wine_runner = tarvex, peek, list(wine)

    def command(self):
        return self.wine_runner + [self.tarvex]

    def await_session_end(self):
        """Waits for the prefix's Wine session to end, as signing out ends a
        Windows one: from Wine 10 on, as on Windows, the DPI is read as a
        session starts, not as each program does. It ends by itself once
        no program of the prefix runs. (Not end_session: that is the table's
        sign-out with tarvex still running.)"""
        environment = dict(os.environ, WINEPREFIX=os.path.realpath(self.wine_runner[-1]))
        subprocess.run(['wineserver', '-w'], env=environment, capture_output=True)

    def wine(self, *arguments):
        """A Wine program in the prefix (reg, cmd, taskkill…): its output."""
        result = subprocess.run(self.wine_runner + list(arguments), capture_output=True, text=True)
        return result.stdout.replace('\r', '')

    def peek(self, *arguments):
        """What tarvex_peek.exe says, or None where there is nothing to see."""
        result = subprocess.run(self.wine_runner + [self.peek_exe, *arguments], capture_output=True)
        if result.returncode != 0:
            return None
        text = result.stdout.decode('utf-8').replace('\r', '')
        return text[:-1] if text.endswith('\n') else text  # tarvex_peek ends what it prints with a line feed

    def fact(self, *arguments, seconds=5):
        """What tarvex_peek.exe says of something the case expects: asked
        again while there is nothing to see yet, as after a key whose focus
        move or dialog Windows is still making."""
        return self.wait_until(lambda: self.peek(*arguments), seconds)

    def printed(self):
        return self.peek('printed')

    def answer_field(self):
        return self.peek('answer')

    def has_keyboard(self, window):
        # Wine hands a key to the window that Windows has in the foreground
        # when it reads the key, and Windows has it there only once Wine has
        # seen the X focus arrive: between a dialog's focus going and the
        # window's coming, none of tarvex's windows is in the foreground,
        # and a key then goes nowhere.
        return super().has_keyboard(window) and self.peek('keyboard') == ('form' if window == self.form else 'dialog')

    def where_the_keyboard_is(self):
        return '%s; Windows gives a key to %s' % (super().where_the_keyboard_is(),
                                                   self.peek('keyboard') or 'neither the form nor its dialog')

    def at_home(self):
        # Centred as Windows has its frame: Wine sizes that frame from
        # Windows' metrics, which match the window manager's only at 96 dpi.
        found = self.form.framed() and self.peek('frame')
        if not found:
            return False
        left, top, right, bottom, screen_width, screen_height = map(int, found.split()[:6])
        return abs(left + right - screen_width) <= 1 and abs(top + bottom - screen_height) <= 1

    def place(self, part):
        """left, top, right, bottom of a part on the screen (Windows' screen
        is the X screen, unmoved)."""
        found = self.fact('place', part)
        return tuple(int(value) for value in found.split()) if found else None

    def button_centre(self):
        left, top, right, bottom = self.place('button')
        return (left + right) // 2, (top + bottom) // 2

    def ask_to_close(self):
        # What taskkill without /F and installers do: WM_CLOSE to each of the
        # program's windows. (Wine, like Windows, gives the window manager's
        # close no way to a window that a dialog has disabled.)
        self.wine('taskkill', '/im', os.path.basename(self.tarvex))

    def end_session(self):
        self.wine('wineboot', '--end-session')

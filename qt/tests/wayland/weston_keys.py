"""The real tarvex as a native Wayland client of a Weston drawn into the X
display (its X11 back end), which takes keys from the X server: Weston's
own keys for maximizing (Super+Shift+M) and full screen (Super+Shift+F),
pressed on the window and on each dialog, as a user presses them. Each
leaves tarvex running, its dialogs answering and its window at its size;
the printed text is read over AT-SPI (run on a private accessibility bus).

Usage: weston_keys.py TARVEX   (under run-under-xvfb and run-on-private-bus)
TARVEX_TEST_FILTER picks cases by name, as unittest's -k does.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import warnings

from testing import realwindow, suite
from testing.edge_table import PROMPTS, RESULTS

TARVEX = None
KEYS = {'maximize': 'super+shift+m', 'full screen': 'super+shift+f'}
# When the key is pressed: on the window before the button, in the height
# dialog, in the weight dialog.
PLACES = ('window', 'height', 'weight')


class WestonProgram(realwindow.QtProgram):
    """tarvex on the Weston below, found and read over AT-SPI alone: its
    windows are Weston's, not the X server's."""

    def __init__(self, socket):
        super().__init__(TARVEX)
        self.socket = socket

    def start(self, environment=None):
        environment = dict(os.environ, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM='wayland',
                           QT_IM_MODULE='compose')
        environment.pop('DISPLAY', None)
        self.process = subprocess.Popen(self.command(), env=environment)
        return self.wait_until(self.frame, 30)

    def frame(self):
        application = self.application()
        try:
            return application[0] if application is not None and application.childCount else None
        except self.GLib.Error:
            return None

    def focused_in(self, role):
        """The window of that role that holds the focused object, or None."""
        node = self.find(lambda node: node.getState().contains(self.pyatspi.STATE_FOCUSED))
        try:
            while node is not None and node.getRole() != role:
                node = node.parent
            return node
        except self.GLib.Error:
            return None

    def dialog_asking(self, prompt):
        """The open dialog whose label is the prompt, once its field has the
        keyboard."""
        def asking():
            dialog = self.focused_in(self.pyatspi.ROLE_DIALOG)
            try:
                labels = [child.name for child in dialog] if dialog is not None else []
            except self.GLib.Error:
                return None
            return dialog if any(prompt.strip() in (label or '') for label in labels) else None
        found = self.wait_until(asking)
        if found is None:
            raise AssertionError('no dialog asks %r with the keyboard' % prompt)
        return found

    def size_of(self, accessible):
        extents = accessible.queryComponent().getExtents(self.pyatspi.WINDOW_COORDS)
        return extents.width, extents.height


class WestonKeysTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='tarvex-weston-')
        socket = 'tarvex-weston-%d' % os.getpid()
        with open(os.path.join(self.work, 'weston.log'), 'w') as log:
            self.weston = subprocess.Popen(
                ['weston', '--backend=x11-backend.so', '--use-pixman', '--socket=' + socket, '--width=1024',
                 '--height=768', '--idle-time=0'],
                env=dict(os.environ, XDG_RUNTIME_DIR=self.work), stdout=subprocess.DEVNULL, stderr=log)
        # Ended however setUp ends: a Weston left running spins on the
        # display that has gone.
        self.addCleanup(self.stop_weston)
        os.environ['XDG_RUNTIME_DIR'] = self.work
        self.program = WestonProgram(socket)
        self.addCleanup(self.program.finish)
        self.assertTrue(self.program.wait_until(lambda: os.path.exists(os.path.join(self.work, socket)), 10),
                        'weston did not start')
        # Weston's window on the X display has the X keyboard, so that the
        # keys typed go to Weston, and from it to tarvex.
        # (Its title is in _NET_WM_NAME alone, which xdotool's search by
        # name misses: found by its class.)
        weston_window = self.program.wait_until(
            lambda: realwindow.output('xdotool', 'search', '--class', '^Weston Compositor$'), 10)
        self.assertTrue(weston_window, "Weston's window on the X display")
        self.program.wait_for_keyboard(realwindow.XWindow(weston_window.split()[0]))
        self.frame = self.program.start()
        self.assertIsNotNone(self.frame, 'tarvex appears on the accessibility bus')
        self.fixed = self.program.wait_until(lambda: self.program.size_of(self.frame))

    def stop_weston(self):
        self.weston.terminate()
        self.weston.wait()
        with open(os.path.join(self.work, 'weston.log')) as log:
            # What Weston said of its clients: a protocol error, say.
            for line in log:
                if 'error' in line.lower():
                    print('weston: ' + line.rstrip(), flush=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def alive(self):
        return self.program.process.poll() is None

    def run_with_key_at(self, place, key):
        program = self.program
        button = program.wait_until(lambda: program.focused_in(program.pyatspi.ROLE_FRAME))
        self.assertIsNotNone(button, 'the button has the keyboard')
        if place == 'window':
            realwindow.press(key)
            self.assertIsNotNone(program.wait_until(lambda: program.focused_in(program.pyatspi.ROLE_FRAME)),
                                 'the button has the keyboard again')
        realwindow.press('Return')
        for prompt, answer in ((PROMPTS['height'], '175'), (PROMPTS['weight'], '70')):
            dialog = program.dialog_asking(prompt)
            fixed = program.size_of(dialog)
            if place == ('height' if prompt == PROMPTS['height'] else 'weight'):
                realwindow.press(key)
                # Enlarged, then at its size again, and still asking.
                self.assertEqual(program.dialog_asking(prompt), dialog)
                self.assertEqual(program.once_it_is(lambda: program.size_of(dialog), fixed), fixed,
                                 'the dialog at its size again')
                self.assertTrue(self.alive(), 'tarvex runs on')
            realwindow.type_text(answer)
            realwindow.press('Return')
        self.assertEqual(program.printed_once_it_is(RESULTS['ideal']), RESULTS['ideal'])
        self.assertTrue(self.alive(), 'tarvex runs on')
        self.assertEqual(program.once_it_is(lambda: program.size_of(self.frame), self.fixed), self.fixed,
                         'the window at its size')


for _place in PLACES:
    for _name, _key in KEYS.items():
        setattr(WestonKeysTest, 'test_%s_in_the_%s' % (_name.replace(' ', '_'), _place),
                lambda self, place=_place, key=_key: self.run_with_key_at(place, key))


def main():
    global TARVEX
    TARVEX = sys.argv[1]
    if not shutil.which('weston'):
        suite.ran_nothing('weston is not installed')
    # pyatspi's own use of what Atspi deprecates, once per call.
    warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
    sys.exit(suite.run('weston keys'))


if __name__ == '__main__':
    main()

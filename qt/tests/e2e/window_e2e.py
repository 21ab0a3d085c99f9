"""The real tarvex binary on an X server with a window manager, driven as a
user would through the window driver (testing/realwindow.py): what only a
real window manager shows (the window's size and place, what it asks of the
window manager, its class and icon, moves and forced states undone, the
dialog's frame, the result drawn, Alt+F4), then every row of the edge
table, each case on a fresh start. The printed text is read over AT-SPI.

Usage: window_e2e.py TARVEX   (under run-under-xvfb and run-on-private-bus)
TARVEX_CLIENT_SIZE (WIDTHxHEIGHT, else 538x496) is the client area in
device pixels at the scale tarvex runs at; TARVEX_ENV (NAME=VALUE,…) holds
settings for tarvex alone, such as a scale factor; TARVEX_WM names the
window manager, where one behaves otherwise. TARVEX_TEST_FILTER picks
cases by name.
"""

import os
import sys
import unittest
import warnings

from testing import realwindow, suite
from testing.edge_table import with_rows
from testing.realwindow import press, type_text

TARVEX = None


def client_size():
    """The client area in device pixels at the scale tarvex runs at."""
    return tuple(int(n) for n in os.environ.get('TARVEX_CLIENT_SIZE', '538x496').split('x'))


def tarvex_environment():
    environment = dict(os.environ)
    for setting in filter(None, os.environ.get('TARVEX_ENV', '').split(',')):
        name, _, value = setting.partition('=')
        environment[name] = value
    return environment


@with_rows('qt')
class WindowTest(unittest.TestCase):
    def setUp(self):
        self.program = realwindow.QtProgram(TARVEX)
        self.addCleanup(self.program.finish)
        self.form = self.program.start(tarvex_environment())
        self.assertIsNotNone(self.form, 'the main window appears')

    def run_row(self, row):
        self.program.activate()
        self.program.run_row(self, row)

    def test_centred_at_its_size(self):
        client = self.form.client()
        self.assertEqual(client[2:], client_size(), 'the client area')
        frame = self.form.frame()
        self.assertNotEqual(frame, client, 'the window manager drew a frame')
        self.assertTrue(realwindow.centred_on_screen(frame),
                        'centred: frame %s on a %dx%d screen' % (frame, *realwindow.screen_size()))

    def test_asks_the_window_manager_for_closing_and_minimizing_only(self):
        form = self.form
        motif = form.property('_MOTIF_WM_HINTS')
        self.assertIn('= 0x3, 0x28,', motif, 'Motif hints: close and minimize')
        normal = form.property('WM_NORMAL_HINTS')
        size = '%d by %d' % client_size()
        self.assertTrue('minimum size: ' + size in normal and 'maximum size: ' + size in normal,
                        'the size is fixed: ' + normal)
        allowed = form.property('_NET_WM_ALLOWED_ACTIONS')
        # KWin offers moving whatever the hints say; the window goes back
        # instead (the title-bar drag).
        if os.environ.get('TARVEX_WM') != 'kwin':
            self.assertNotIn('_NET_WM_ACTION_MOVE', allowed, 'no move offered')
        for action in ('_NET_WM_ACTION_RESIZE', '_NET_WM_ACTION_MAXIMIZE'):
            self.assertNotIn(action, allowed)
        self.assertIn('_NET_WM_ACTION_CLOSE', allowed)

    def test_desktop_class_and_icons(self):
        # WM_CLASS is what the desktop file's StartupWMClass names, so task
        # bars match the window to its menu entry and icon; the icon small
        # and large, as task bars and switchers ask (at a scale of two Qt
        # offers the doubled sizes).
        self.assertIn('= "tarvex", "tarvex"', self.form.property('WM_CLASS'), 'the desktop class')
        icon = self.form.property('_NET_WM_ICON')
        self.assertTrue(icon.count('Icon (') >= 2 and 'Icon (32 x 32)' in icon, 'icons small and large: ' + icon[:200])

    def test_title_bar_drag_leaves_it_in_place(self):
        # Where the window manager lets a title-bar drag move the window, it
        # comes back once the moves have stopped, and once the button is let
        # go after a pause over the drop place (a window manager may not
        # move a window back while its drag lasts).
        for held_still in (0.0, 1.5):
            with self.subTest(held_still=held_still):
                before = self.form.client()
                self.form.drag_title_bar(held_still=held_still)
                self.program.idle(0.3)
                self.assertEqual(self.program.once_it_is(self.form.client, before, 3), before)

    def test_maximized_and_full_screen_are_undone(self):
        # As a user's key binding or another program would ask the window
        # manager.
        before = self.form.client()
        for name, states in (('maximized', 'maximized_vert,maximized_horz'), ('full screen', 'fullscreen')):
            with self.subTest(name):
                self.form.add_states(states)
                self.program.idle(0.5)
                self.assertEqual(self.program.once_it_is(self.form.client, before, 5), before, name + ' undone')
                states_now = self.form.property('_NET_WM_STATE')
                self.assertTrue('MAXIMIZED' not in states_now and 'FULLSCREEN' not in states_now,
                                name + ': no such state left: ' + states_now)

    def test_dialog_can_be_moved_and_closed_but_not_resized(self):
        # openbox and KWin offer minimizing a dialog whatever it asks; they
        # minimize its window with it.
        self.program.activate()
        press('Return')
        dialog = self.program.dialog_in_focus()
        self.assertIsNotNone(dialog, 'Return opens the height dialog')
        allowed = dialog.property('_NET_WM_ALLOWED_ACTIONS')
        for action in ('_NET_WM_ACTION_MAXIMIZE', '_NET_WM_ACTION_RESIZE'):
            self.assertNotIn(action, allowed)
        self.assertIn('_NET_WM_ACTION_CLOSE', allowed)
        # The same drag that leaves the main window alone moves an ordinary
        # window.
        before = dialog.client()
        dialog.drag_title_bar()
        self.program.idle(0.3)
        self.assertNotEqual(dialog.client()[:2], before[:2], 'a drag moves the dialog')

    def test_a_result_is_drawn(self):
        # Text in the first lines' left part, on the screen itself.
        def ink():
            x, y, _, _ = self.form.client()
            return realwindow.dark_pixels(x, y, 400, 48)
        self.assertEqual(ink(), 0, 'nothing drawn before')
        self.program.activate()
        press('Return')
        height = self.program.dialog_in_focus()
        self.assertIsNotNone(height, 'the height dialog opens')
        type_text('175')
        press('Return')
        self.assertIsNotNone(self.program.dialog_in_focus(other_than=height), 'the weight dialog opens')
        type_text('70')
        press('Return')
        self.assertTrue(self.program.wait_until(lambda: ink() > 100, 5), 'a result drawn: %d dark pixels' % ink())
        self.assertEqual(self.program.dialogs(), [], 'no dialog open')

    def test_alt_f4_ends_with_status_0(self):
        # Without the accessibility bridge: Qt's keeps a copy of each key
        # event until the screen readers' registry has answered, and the
        # copy of the Alt+F4 that ends the program is never freed, which
        # the sanitizers' leak check reports as the exit status 1.
        self.program.finish()
        self.program = realwindow.QtProgram(TARVEX, accessible=False)
        self.addCleanup(self.program.finish)
        environment = tarvex_environment()
        environment.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
        self.form = self.program.start(environment)
        self.assertIsNotNone(self.form, 'the main window appears')
        self.program.activate()
        self.assertEqual(self.program.close_with_keyboard(), 0)


def main():
    global TARVEX
    TARVEX = sys.argv[1]
    # pyatspi's own use of what Atspi deprecates, once per call.
    warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
    sys.exit(suite.run('qt window under ' + os.environ.get('TARVEX_WM', 'openbox') + ''.join(
        ', %s=%s' % (name, os.environ[name]) for name in ('TARVEX_XFT_DPI', 'TARVEX_ENV') if name in os.environ)))


if __name__ == '__main__':
    main()

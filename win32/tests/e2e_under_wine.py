"""The real tarvex.exe under Wine on an X server with a window manager,
driven as a user would through the window driver (testing/realwindow.py),
read through tarvex_peek.exe beside it: what only Windows' own view shows
(the window's size and place, the button's focus, the fonts, the dialogs'
parts, keys and place, what a screen reader's IAccessible gets, a title-bar
drag, Alt+F4), then every row of the edge table, each case on a fresh
start.

Usage: e2e_under_wine.py TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER…
With TARVEX_DPI set, the Wine prefix's screen has that many dots per inch
(96 is 100 %), and the window must scale with it. With TARVEX_WINDOWS set
(win7, say), the prefix reports that version of Windows, as winecfg /v
sets it. With TARVEX_SCREENSHOTS set to a folder, the screen at a few
steps, to look at (ImageMagick's import). TARVEX_TEST_FILTER picks cases
by name.
"""

import os
import re
import subprocess
import sys
import unittest

from testing import realwindow, suite
from testing.edge_table import PROMPTS, RESULTS, TEXTS, with_rows
from testing.realwindow import press

ARGUMENTS = None
DPI = int(os.environ.get('TARVEX_DPI', '96'))


def snap(name):
    folder = os.environ.get('TARVEX_SCREENSHOTS')
    if folder:
        subprocess.run(['import', '-window', 'root', os.path.join(folder, name + '.png')], check=False)


def within_one(a, b):
    return abs(a - b) <= 1


def half(value):
    """Halved as integers are, towards zero."""
    return int(value / 2)


def scaled(twips):
    """Twips to pixels, rounded as MulDiv does."""
    return (twips * DPI * 2 + 1440) // 2880


def dialog_seen(prompt):
    """What tarvex_peek says of a dialog: its title, prompt, field and
    buttons in z-order, which screen readers follow."""
    return '\n'.join([TEXTS['dialog title'], 'Static ' + prompt, 'Edit limit 32767']
                     + ['Button ' + name for name in TEXTS['dialog buttons']])


def prepare_prefix():
    """The prefix's Windows version and screen DPI, as this configuration
    asks; None, or what went wrong."""
    program = realwindow.WineProgram(*ARGUMENTS)
    windows = os.environ.get('TARVEX_WINDOWS')
    if windows:
        program.wine('reg', 'add', r'HKCU\Software\Wine', '/v', 'Version', '/d', windows, '/f')
        version = re.search(r'[0-9][0-9.]*', program.wine('cmd', '/c', 'ver')).group(0)
        if windows == 'win7' and version != '6.1.7601':
            return 'the prefix reports Windows %s, not Windows 7 SP1 (6.1.7601)' % version
    program.wine('reg', 'add', r'HKCU\Control Panel\Desktop', '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', str(DPI),
                 '/f')
    # As on Windows, where a new DPI takes effect once the user has signed
    # out and in again; then the DPI a program is given must be the new
    # one. (The look ends a session of its own again.)
    program.await_session_end()
    given = program.peek('dpi')
    program.await_session_end()
    if given != str(DPI):
        return 'the prefix gives programs %s dpi, not %d' % (given, DPI)
    return None


@with_rows('wine')
class WineWindowTest(unittest.TestCase):
    def setUp(self):
        self.program = realwindow.WineProgram(*ARGUMENTS)
        self.addCleanup(self.program.finish)
        self.form = self.program.start()
        self.assertIsNotNone(self.form, 'tarvex.exe shows a window')

    def run_row(self, row):
        self.program.activate()
        self.program.run_row(self, row)

    def test_title_size_and_place(self):
        program, form = self.program, self.form
        self.assertEqual(form.title(), TEXTS['title'])
        x, y, width, height = form.client()
        self.assertEqual((width, height), (scaled(8070), scaled(7440)), 'client area 538 x 496 at %d dpi' % DPI)
        left, right, top, bottom = form.frame_extents()
        screen_width, screen_height = realwindow.screen_size()
        home_x = (screen_width - (width + left + right)) // 2 + left
        home_y = (screen_height - (height + top + bottom)) // 2 + top
        # Centred as Windows sees its frame...
        frame_left, frame_top, frame_right, frame_bottom, screen_w, screen_h = map(int, program.fact('frame').split())
        self.assertTrue(within_one(frame_left + frame_right, screen_w)
                        and within_one(frame_top + frame_bottom, screen_h),
                        'centred with its frame as Windows has it (%d,%d to %d,%d)'
                        % (frame_left, frame_top, frame_right, frame_bottom))
        # ...and with the frame the window manager draws, where centred in
        # the one is centred in the other: where the two frames differ alike
        # on opposite sides. Wine sizes its frame from Windows' metrics; at
        # 96 dpi before Wine 10 they differ from openbox's by 2 pixels on
        # every side, but at other scales, and in Wine 10, whose caption is
        # higher, not alike, and only the frame Windows has is the
        # program's to centre.
        windows_left, windows_right = x - frame_left, frame_right - (x + width)
        windows_top, windows_bottom = y - frame_top, frame_bottom - (y + height)
        if windows_left - left == windows_right - right and windows_top - top == windows_bottom - bottom:
            self.assertTrue(within_one(x, home_x) and within_one(y, home_y),
                            "centred with the window manager's frame (client at %d,%d, home %d,%d)"
                            % (x, y, home_x, home_y))
        snap('start')

    def test_the_button_has_the_focus_from_the_start(self):
        self.assertEqual(self.program.fact('button'), TEXTS['button'] + '\nfocus')

    def test_a_click_on_the_printed_text_activates_the_window(self):
        # Windows activates a window in the background when its body is
        # clicked, unless the part clicked says otherwise; the print surface
        # does not.
        self.assertEqual(self.program.fact('mouse-activate'), 'activate')

    def test_arial_resolves_to_liberation_sans_for_both_fonts(self):
        self.assertEqual(self.program.fact('font'), 'Liberation Sans\nLiberation Sans')

    def test_height_dialog_parts_and_place(self):
        program = self.program
        program.press_on_form('Return')
        self.assertIsNotNone(program.dialog_in_focus(), 'Return opens a dialog')
        # The answer field right after the prompt in z-order, which screen
        # readers take as its name; then OK and Abbrechen, the tab order.
        self.assertEqual(program.fact('dialog'), dialog_seen(PROMPTS['height']))
        # Centred on the form, to the pixel as integer halves allow.
        fl, ft, fr, fb = map(int, program.fact('frame').split()[:4])
        dl, dt, dr, db = program.place('dialog')
        self.assertTrue(within_one(half(fl + fr - dl - dr), 0) and within_one(half(ft + fb - dt - db), 0),
                        'the dialog is centred on the form: form %s, dialog %s' % ((fl, ft, fr, fb),
                                                                                   (dl, dt, dr, db)))
        snap('height-dialog')

    def test_dialog_keys_keep_to_the_field_and_buttons(self):
        # Tab goes from the answer field to OK; the arrow keys then move
        # between the two buttons and never onto the prompt, where no focus
        # would show.
        program = self.program
        program.press_on_form('Return')
        self.assertIsNotNone(program.dialog_in_focus(), 'Return opens a dialog')
        press('Tab')
        self.assertEqual(program.fact('dialog-focus'), 'Button OK', 'Tab from the answer field reaches OK')
        path = []
        for key in ('Down', 'Down', 'Down', 'Up', 'Up'):
            press(key)
            path.append(program.fact('dialog-focus'))
        self.assertEqual(path, ['Button Abbrechen', 'Button OK', 'Button Abbrechen', 'Button OK', 'Button Abbrechen'],
                         'the arrow keys keep to the buttons')
        press('shift+Tab')
        press('shift+Tab')
        self.assertEqual(program.fact('dialog-focus'), 'Edit ', 'Shift+Tab goes back to the answer field')

    def test_weight_dialog_and_what_a_screen_reader_gets_of_a_result(self):
        program = self.program
        program.press_on_form('Return')
        program.answer('175')
        self.assertIsNotNone(program.dialog_in_focus(), 'the weight dialog')
        snap('weight-dialog')
        self.assertEqual(program.fact('dialog'), dialog_seen(PROMPTS['weight']))
        program.answer('70')
        ideal = RESULTS['ideal']
        self.assertEqual(program.printed_once_it_is(ideal), ideal, 'typed answers print the result')
        # What a screen reader's IAccessible gets of the print surface. Wine's
        # oleacc ignores the annotations that Windows reads (role text,
        # value, live region), but its standard object still carries the
        # printed text.
        accessible = program.fact('accessible') or ''
        lines = [line for line in ideal.split('\n') if line]
        self.assertTrue(all(line in accessible for line in lines)
                        and accessible.index(lines[0]) < accessible.index(lines[1]),
                        "the print surface's accessible object carries the printed text: %r" % accessible)

    def test_screen_readers_are_told_each_result(self):
        self.skipTest("Wine passes on neither the print surface's live-region event nor UI Automation's "
                      "notifications, so the table's announcements cannot be read here")

    def test_title_bar_drag_leaves_it_in_place(self):
        before = self.form.client()[:2]
        self.form.drag_title_bar(step=(20, 15))
        self.program.idle(1.5)
        self.assertEqual(self.form.client()[:2], before)

    def test_alt_f4_ends_with_status_0(self):
        self.assertEqual(self.program.close_with_keyboard(), 0)


def main():
    global ARGUMENTS
    ARGUMENTS = sys.argv[1:]
    problem = prepare_prefix()
    if problem:
        print('FAIL!  : ' + problem, flush=True)
        sys.exit(1)
    sys.exit(suite.run('tarvex.exe under Wine' + ''.join(
        ', %s=%s' % (name, os.environ[name]) for name in ('TARVEX_DPI', 'TARVEX_WINDOWS') if name in os.environ)))


if __name__ == '__main__':
    main()

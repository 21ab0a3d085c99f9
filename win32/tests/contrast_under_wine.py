"""Under a colour scheme whose window text is the colour of the button face
(as some high-contrast and custom schemes have it), tarvex.exe's printed
results and its dialog's prompt must still be seen: each is drawn in the
button's own text colour. Counts the pixels on the screen that differ from
the button face, where tarvex_peek.exe says each part is, through the
window driver (testing/realwindow.py).

Usage: contrast_under_wine.py TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER PREFIX
TARVEX_TEST_FILTER picks cases by name.
"""

import os
import subprocess
import sys
import unittest

from testing import realwindow, suite
from testing.edge_table import RESULTS

ARGUMENTS = None
BUTTON_FACE = (240, 240, 240)


def set_scheme():
    program = realwindow.WineProgram(*ARGUMENTS)
    colours = r'HKCU\Control Panel\Colors'
    for name, value in (('ButtonFace', '240 240 240'), ('WindowText', '240 240 240'), ('ButtonText', '0 0 0'),
                        ('Window', '0 0 0')):
        program.wine('reg', 'add', colours, '/v', name, '/d', value, '/f')
    # Programs read the scheme when they start.
    subprocess.run(['wineserver', '-w'], env=dict(os.environ, WINEPREFIX=os.path.realpath(ARGUMENTS[-1])),
                   check=False, capture_output=True)


class ContrastTest(unittest.TestCase):
    def setUp(self):
        self.program = realwindow.WineProgram(*ARGUMENTS)
        self.addCleanup(self.program.finish)
        self.assertIsNotNone(self.program.start(), 'tarvex.exe shows a window')
        self.program.press_on_form('Return')
        self.height = self.program.dialog_in_focus(seconds=20)
        self.assertIsNotNone(self.height, 'the height dialog')

    def assertSeen(self, place):
        """Ink in the place, once it is painted."""
        counted = []

        def inked():
            counted.append(realwindow.ink(*place, BUTTON_FACE))
            return counted[-1] > 50
        self.assertTrue(self.program.wait_until(inked), '%d pixels of ink' % counted[-1])

    def test_the_prompt_is_seen(self):
        self.assertSeen(self.program.place('prompt'))

    def test_the_printed_result_is_seen(self):
        program = self.program
        program.answer('175')
        self.assertIsNotNone(program.dialog_in_focus(other_than=self.height, seconds=20), 'the weight dialog')
        program.answer('70')
        self.assertEqual(program.printed_once_it_is(RESULTS['ideal'], 20), RESULTS['ideal'])
        # Left of the button, which lies over the print surface's top right.
        left, top, right, bottom = program.place('printed')
        self.assertSeen((left, top, left + (right - left) * 3 // 4, bottom))


def main():
    global ARGUMENTS
    ARGUMENTS = sys.argv[1:]
    set_scheme()
    sys.exit(suite.run('contrast under Wine'))


if __name__ == '__main__':
    main()

"""tarvex-console.exe in a console window under Wine, typed into as a user
types: what only a console window brings about, where the program reads
and writes UTF-16 text through the console's functions instead of bytes.
The answers are read as they are typed, German text shows as it should,
the page is cleared through the window instead of with a form feed, and
Ctrl+Z ends the input.

Usage: console_window_under_wine.py TARVEX-CONSOLE.exe WINE-RUNNER PREFIX-DIR
"""

import sys
import unittest

from testing import suite
from testing.consolewindow import END_OF_INPUT, ENTER, ConsoleWindow
from testing.edge_table import PROMPTS, RESULTS, TEXTS

ARGUMENTS = None
RESULTS_BEFORE_CLEARING = 10
# A new page in a file or a pipe; a console window is cleared instead.
FORM_FEED = b'\f'


class ConsoleWindowTest(unittest.TestCase):
    def setUp(self):
        program, runner, prefix = ARGUMENTS
        self.window = ConsoleWindow(runner, prefix, program)
        self.addCleanup(self.window.finish)
        self.window.start()

    def answer(self, prompt, text, times=1):
        self.assertTrue(self.window.wait_until_shown(TEXTS['dialog title'] + '\n' + PROMPTS[prompt] + '\n', times),
                        'the %s dialog, time %d, in:\n%s' % (prompt, times, self.window.shown()))
        self.window.type(text)

    def test_answers_typed_into_the_window_until_ctrl_z(self):
        window = self.window
        for round in range(1, RESULTS_BEFORE_CLEARING + 1):
            self.answer('height', '175' + ENTER, round)
            self.answer('weight', '70' + ENTER, round)
            self.assertTrue(window.wait_until_shown(RESULTS['ideal'], round), window.shown())
        # The next click clears the page, through the window: then it shows
        # the next dialog alone, from its top line.
        self.answer('height', END_OF_INPUT + ENTER, RESULTS_BEFORE_CLEARING + 1)
        self.assertEqual(window.ended(), 0, window.shown())
        self.assertFalse(FORM_FEED in window.drawn, 'the console window got a form feed, not a clearing')
        dialog = (TEXTS['dialog title'] + '\n' + PROMPTS['height']).split('\n')
        self.assertEqual(window.on_screen()[:len(dialog)], dialog)
        self.assertNotIn(RESULTS['ideal'].split('\n')[0], window.on_screen())

    def test_ctrl_z_in_the_weight_dialog_is_no_weight(self):
        self.answer('height', '175' + ENTER)
        self.answer('weight', END_OF_INPUT + ENTER)
        self.assertTrue(self.window.wait_until_shown(RESULTS['no weight']), self.window.shown())
        self.assertEqual(self.window.ended(), 0, self.window.shown())


def main():
    global ARGUMENTS
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    ARGUMENTS = sys.argv[1:]
    return suite.run('tarvex-console.exe in a console window under Wine')


if __name__ == '__main__':
    sys.exit(main())

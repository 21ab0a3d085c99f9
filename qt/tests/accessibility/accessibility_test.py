"""What a screen reader finds of the real tarvex over AT-SPI: the window as a
frame with its title, and the printed text as read-only, multi-line text
whose lines lie one below the other. Driven through the window driver
(testing/realwindow.py); what each result and the clearing announce is the
edge table's, checked on every row.

Usage: accessibility_test.py PATH-TO-tarvex   (on a display and a private
accessibility bus: see run-on-private-bus)
TARVEX_TEST_FILTER picks cases by name.
"""

import sys
import unittest
import warnings

from testing import realwindow, suite
from testing.edge_table import RESULTS, TEXTS

TARVEX = None


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.program = realwindow.QtProgram(TARVEX)
        self.addCleanup(self.program.finish)
        self.assertIsNotNone(self.program.start(), 'the window appears')
        self.application = self.program.wait_until(self.program.application, 15)
        self.assertIsNotNone(self.application, 'tarvex appears on the accessibility bus')

    def test_the_window_is_a_frame_named_by_its_title(self):
        frame = self.application[0]
        pyatspi = self.program.pyatspi
        self.assertEqual(frame.getRole(), pyatspi.ROLE_FRAME, frame.getRoleName())
        self.assertEqual(frame.name, TEXTS['title'])

    def test_the_printed_text_reads_as_read_only_lines(self):
        program, pyatspi = self.program, self.program.pyatspi
        program.activate()
        program.press_on_form('Return')
        program.answer('175')
        program.answer('70')
        first = RESULTS['ideal']
        self.assertEqual(program.printed_once_it_is(first), first)
        printed = program.printed_text()
        self.assertIsNotNone(printed, 'the printed text is there to read')
        states = printed.getState()
        self.assertTrue(states.contains(pyatspi.STATE_MULTI_LINE), 'multi-line: %s' % states.getStates())
        self.assertTrue(states.contains(pyatspi.STATE_READ_ONLY) or not states.contains(pyatspi.STATE_EDITABLE),
                        'read-only: %s' % states.getStates())
        text = printed.queryText()
        content = text.getText(0, -1)
        self.assertEqual(content, first, 'its text is what was printed')
        second_line = content.index('\n') + 1
        top = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        below = text.getCharacterExtents(second_line, pyatspi.DESKTOP_COORDS)
        self.assertTrue(below[1] > top[1] and below[1] - top[1] >= top[3],
                        'each line lies below the one before, clear of it: %s then %s' % (top, below))


def main():
    global TARVEX
    TARVEX = sys.argv[1]
    # pyatspi's own use of what Atspi deprecates, once per call.
    warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
    sys.exit(suite.run('screen reader'))


if __name__ == '__main__':
    main()

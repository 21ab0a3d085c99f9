"""Both programs as installed from their packages, met as a new user meets
them right after `apt install`: the window starts from the command its menu
entry runs, asks for height and weight, and prints the result with its
verdict (read over AT-SPI); tarvex-console, found on the PATH, writes the
same. It checks the installation (the programs, their libraries, plugins
and font as the packages bring them in), not the programs' behaviour,
which the build's own tests cover.

Usage: installed_programs.py   (under run-under-xvfb and run-on-private-bus)
"""

import configparser
import os
import shutil
import subprocess
import sys
import unittest
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

from testing import realwindow, suite  # noqa: E402
from testing.edge_table import RESULTS  # noqa: E402

DESKTOP_ENTRY = '/usr/share/applications/org.tarvex.tarvex.desktop'
ANSWERS = ('175', '70,5')
EXPECTED = RESULTS['ideal, decimal comma']


def menu_command():
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(DESKTOP_ENTRY, encoding='utf-8')
    return shutil.which(entry['Desktop Entry']['Exec'].split()[0])


class InstalledProgramsTest(unittest.TestCase):
    def test_window_from_the_menu(self):
        tarvex = menu_command()
        self.assertIsNotNone(tarvex, 'the menu entry runs a program on the PATH')
        program = realwindow.QtProgram(tarvex)
        self.addCleanup(program.finish)
        self.assertIsNotNone(program.start(), 'the installed window appears')
        program.activate()
        program.press_on_form('Return')
        for answer in ANSWERS:
            program.answer(answer)
        self.assertEqual(program.printed_once_it_is(EXPECTED), EXPECTED)

    def test_console(self):
        console = shutil.which('tarvex-console')
        self.assertIsNotNone(console, 'tarvex-console is on the PATH')
        ran = subprocess.run([console], input=''.join(a + '\n' for a in ANSWERS), capture_output=True,
                             text=True, timeout=30)
        self.assertEqual((ran.returncode, ran.stdout), (0, EXPECTED))


def main():
    warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
    sys.exit(suite.run('installed programs'))


if __name__ == '__main__':
    main()

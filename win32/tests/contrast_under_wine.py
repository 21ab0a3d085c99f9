"""Under a colour scheme whose window text is the colour of the button face
(as some high-contrast and custom schemes have it), tarvex.exe's printed
results and its dialog's prompt must still be seen: each is drawn in the
button's own text colour. Counts the pixels on the screen that differ from
the button face, where tarvex_peek.exe says each part is, through the
window driver (window/tests/realwindow.py).

Usage: contrast_under_wine.py TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER PREFIX
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'window', 'tests'))
import realwindow  # noqa: E402
from edge_table import RESULTS  # noqa: E402
from realwindow import Checks  # noqa: E402

BUTTON_FACE = (240, 240, 240)


def main():
    checks = Checks()
    program = realwindow.WineProgram(*sys.argv[1:])
    colours = r'HKCU\Control Panel\Colors'
    for name, value in (('ButtonFace', '240 240 240'), ('WindowText', '240 240 240'), ('ButtonText', '0 0 0'),
                        ('Window', '0 0 0')):
        program.wine('reg', 'add', colours, '/v', name, '/d', value, '/f')
    # Programs read the scheme when they start.
    subprocess.run(['wineserver', '-w'], env=dict(os.environ, WINEPREFIX=os.path.realpath(sys.argv[-1])),
                   check=False, capture_output=True)

    def seen(what, place):
        """Ink in the place, once it is painted."""
        counted = []

        def inked():
            counted.append(realwindow.ink(*place, BUTTON_FACE))
            return counted[-1] > 50
        checks.check(program.wait_until(inked), '%s (%d pixels of ink)' % (what, counted[-1]))

    def drive(program, checks):
        form = program.start()
        if not checks.check(form is not None, 'tarvex.exe shows a window'):
            return
        program.press_on_form('Return')
        if not checks.check(program.dialog_in_focus(seconds=20) is not None, 'the height dialog'):
            return
        seen("the height dialog's prompt", program.place('prompt'))
        height = program.answer('175')
        if not checks.check(program.dialog_in_focus(other_than=height, seconds=20) is not None, 'the weight dialog'):
            return
        program.answer('70')
        if not checks.check(program.printed_once_it_is(RESULTS['ideal'], 20) == RESULTS['ideal'], 'printed'):
            return
        # Left of the button, which lies over the print surface's top right.
        left, top, right, bottom = program.place('printed')
        seen('the printed result', (left, top, left + (right - left) * 3 // 4, bottom))

    return realwindow.run_checked(program, checks, drive)


if __name__ == '__main__':
    sys.exit(main())

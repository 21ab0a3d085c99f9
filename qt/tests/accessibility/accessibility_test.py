"""What a screen reader finds of the real tarvex over AT-SPI: the window as a
frame with its title, each result and the clearing announced through a
notification that is shown, and the printed text as read-only, multi-line
text whose lines lie one below the other. Driven through the window driver
(window/tests/realwindow.py).

Usage: accessibility_test.py PATH-TO-tarvex   (on a display and a private
accessibility bus: see run-on-private-bus)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'window', 'tests'))
import realwindow  # noqa: E402
from edge_table import RESULTS, TEXTS  # noqa: E402
from realwindow import Checks  # noqa: E402


def main():
    checks = Checks()
    program = realwindow.QtProgram(sys.argv[1])
    pyatspi, GLib = program.pyatspi, program.GLib
    heard = []

    def on_showing(event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
        except GLib.Error:  # the dialogs' objects go as the dialogs close
            pass

    def evaluate(height, weight):
        """One result, once it has been announced."""
        announced = len(heard)
        program.press_on_form('Return')
        program.answer(height)
        program.answer(weight)
        program.wait_until(lambda: len(heard) > announced)

    pyatspi.Registry.registerEventListener(on_showing, 'object:state-changed:showing')
    try:
        form = program.start()
        application = program.wait_until(program.application, 15)
        checks.check(form is not None and application is not None, 'tarvex appears on the accessibility bus')
        if application is None:
            return checks.finish()
        frame = application[0]
        checks.check(frame.getRole() == pyatspi.ROLE_FRAME, 'the window is a frame', frame.getRoleName())
        checks.check(frame.name == TEXTS['title'], 'the frame is named by the title', repr(frame.name))
        program.activate()

        evaluate('175', '70')
        first = RESULTS['ideal']
        checks.check(first.rstrip('\n') in heard, 'a result is announced as it is printed', repr(heard))

        printed = program.printed_text()
        checks.check(printed is not None, 'the printed text is there to read')
        if printed is not None:
            states = printed.getState()
            checks.check(states.contains(pyatspi.STATE_MULTI_LINE), 'the printed text is multi-line',
                         str(states.getStates()))
            checks.check(states.contains(pyatspi.STATE_READ_ONLY) or not states.contains(pyatspi.STATE_EDITABLE),
                         'the printed text is read-only', str(states.getStates()))
            text = printed.queryText()
            content = text.getText(0, -1)
            checks.equal('its text is what was printed', first, content)
            second_line = content.index('\n') + 1
            top = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
            below = text.getCharacterExtents(second_line, pyatspi.DESKTOP_COORDS)
            checks.check(below[1] > top[1] and below[1] - top[1] >= top[3],
                         'each line lies below the one before, clear of it', '%s then %s' % (top, below))

        for _ in range(9):
            evaluate('180', '81')
        heard.clear()
        program.press_on_form('Return')  # the clearing activation
        program.wait_until(lambda: TEXTS['cleared'] in heard)
        checks.check(TEXTS['cleared'] in heard, 'the clearing is announced', repr(heard))
    except AssertionError as problem:
        checks.check(False, str(problem))
    finally:
        pyatspi.Registry.deregisterEventListener(on_showing, 'object:state-changed:showing')
        if program.process and program.process.poll() is None:
            program.process.terminate()
            program.process.wait(timeout=10)
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())

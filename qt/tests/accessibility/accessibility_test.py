"""What a screen reader finds of the real tarvex over AT-SPI: the window as a
frame with its title, each result and the clearing announced through a
notification that is shown, and the printed text as read-only, multi-line
text whose lines lie one below the other.

Usage: accessibility_test.py PATH-TO-tarvex   (on a display and a private
accessibility bus: see run-on-private-bus)
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Willst Du wirklich Dein BMI (BodyMassIndex) feststellen? Dann ..."
LABEL = " Ihr BodyMaßIndex ist: "
failures = []


def check(holds, what, detail=""):
    print(("PASS   : " if holds else "FAIL!  : ") + what + ("" if holds else " " + detail))
    if not holds:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        context.iteration(False)
        time.sleep(0.01)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=False)


def find_application(name, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name:
                return application
        pump(0.2)
    return None


def find(root, predicate):
    def safely(node):
        try:
            return predicate(node)
        except GLib.Error:  # an object that has gone, such as a closed dialog's
            return False
    return pyatspi.utils.findDescendant(root, safely, breadth_first=True)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def dialog_in_focus(seconds=5):
    """The open dialog once it has the keyboard: keys sent before then would
    go to the window before it, or to one that is closing."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = output("xdotool", "search", "--onlyvisible", "--name", "norfanorfa").split()
        if found and found[0] == output("xdotool", "getactivewindow"):
            return found[0]
        pump(0.1)
    return None


def closed(window, seconds=5):
    end = time.monotonic() + seconds
    while time.monotonic() < end and "IsViewable" in output("xwininfo", "-id", window):
        pump(0.1)


def answer(text):
    dialog = dialog_in_focus()
    if dialog:
        xdotool("type", "--delay", "20", text)
        xdotool("key", "Return")
        closed(dialog)


def evaluate(height, weight):
    xdotool("key", "Return")
    answer(height)
    answer(weight)
    pump(0.8)


def main():
    tarvex = subprocess.Popen([sys.argv[1]])
    heard = []

    def on_showing(event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
        except GLib.Error:  # the dialogs' objects go as the dialogs close
            pass

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    try:
        application = find_application("tarvex")
        check(application is not None, "tarvex appears on the accessibility bus")
        if application is None:
            return
        frame = application[0]
        check(frame.getRole() == pyatspi.ROLE_FRAME, "the window is a frame", frame.getRoleName())
        check(frame.name == TITLE, "the frame is named by the title", repr(frame.name))

        window = output("xdotool", "search", "--onlyvisible", "--name", "Willst Du wirklich").split()[0]
        xdotool("windowactivate", "--sync", window)
        pump(0.5)

        evaluate("175", "70")
        first = LABEL + "22,857143\n Sie haben Idealgewicht"
        check(first in heard, "a result is announced as it is printed", repr(heard))

        printed = find(frame, lambda node: node.name == "Ergebnisse" and node.getRole() != pyatspi.ROLE_NOTIFICATION)
        check(printed is not None, "the printed text is there to read")
        if printed is not None:
            states = printed.getState()
            check(states.contains(pyatspi.STATE_MULTI_LINE), "the printed text is multi-line",
                  str(states.getStates()))
            check(states.contains(pyatspi.STATE_READ_ONLY) or not states.contains(pyatspi.STATE_EDITABLE),
                  "the printed text is read-only", str(states.getStates()))
            text = printed.queryText()
            content = text.getText(0, -1)
            check(content == first + "\n\n", "its text is what was printed", repr(content))
            second_line = content.index("\n") + 1
            top = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
            below = text.getCharacterExtents(second_line, pyatspi.DESKTOP_COORDS)
            check(below[1] > top[1] and below[1] - top[1] >= top[3],
                  "each line lies below the one before, clear of it", f"{top} then {below}")

        for _ in range(9):
            evaluate("180", "81")
        heard.clear()
        xdotool("key", "Return")  # the clearing activation
        pump(1.5)
        check("Ergebnisse gelöscht" in heard, "the clearing is announced", repr(heard))
    finally:
        pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
        tarvex.terminate()
        tarvex.wait(timeout=10)
    print(f"Totals: {len(failures)} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)

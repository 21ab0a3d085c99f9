"""The edge table's rows (EdgeScenarios.tsv beside this file), run against a
real desktop window on an X server with a window manager, driven by xdotool
as a user would drive it: each row's steps done one by one, then what must
follow checked, with the expected texts from ExpectedTexts.json. One way of
doing each step serves both desktop front ends; they differ only in how the
program starts, where its button is, how its printed text is read, and how
it is asked to close:

  edge_scenarios.py qt TARVEX        the Qt window, read over AT-SPI (on a
                                     private accessibility bus)
  edge_scenarios.py wine TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER…
                                     tarvex.exe under Wine, read through
                                     tarvex_peek.exe beside it

A row that the front end cannot run is reported with the table's reason.
"""

import os
import signal
import subprocess
import sys
import time

from edge_table import TEXTS, rows

FORM_TITLE = TEXTS["title"][:18]
DIALOG_TITLE = TEXTS["dialog title"].strip()[:10]
failures = []


def check(holds, what, detail=""):
    print(("PASS   : " if holds else "FAIL!  : ") + what + ("" if holds else " " + detail), flush=True)
    if not holds:
        failures.append(what)


def output(*command, stdin=None):
    return subprocess.run(command, capture_output=True, text=True, input=stdin).stdout.strip()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=False)


def visible(name):
    return output("xdotool", "search", "--onlyvisible", "--name", name).split()


def wait_until(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()


class QtWindow:
    def __init__(self, tarvex):
        self.tarvex = tarvex
        import pyatspi  # only here: the Wine run needs no accessibility bus
        from gi.repository import GLib
        self.pyatspi, self.GLib = pyatspi, GLib

    def start(self):
        return subprocess.Popen([self.tarvex])

    def find(self, matches):
        """The first accessible of this run's program that matches."""
        pyatspi, GLib = self.pyatspi, self.GLib
        for application in pyatspi.Registry.getDesktop(0):
            try:
                if application is None or application.name != "tarvex" or application.get_process_id() != self.pid:
                    continue
                found = pyatspi.utils.findDescendant(application, matches, breadth_first=True)
                if found is not None:
                    return found
            except GLib.Error:
                pass
        return None

    def printed(self):
        canvas = self.find(lambda node: node.name == TEXTS["printed text name"]
                           and node.getRole() != self.pyatspi.ROLE_NOTIFICATION)
        return canvas.queryText().getText(0, -1) if canvas is not None else None

    def button_centre(self):
        button = self.find(lambda node: node.getRole() == self.pyatspi.ROLE_PUSH_BUTTON
                           and node.name == TEXTS["button"])
        extents = button.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def ask_to_close(self, window, process):
        # The window manager's close button: WM_DELETE_WINDOW through it.
        subprocess.run(["wmctrl", "-i", "-c", window], check=False)

    def end_session(self, process):
        # Without a session manager, the session's end is a SIGTERM to each
        # of its programs.
        process.send_signal(signal.SIGTERM)


class WineWindow:
    def __init__(self, tarvex, peek, *wine):
        self.tarvex, self.peek, self.wine = tarvex, peek, list(wine)

    def start(self):
        return subprocess.Popen(self.wine + [self.tarvex])

    def printed(self):
        result = subprocess.run(self.wine + [self.peek, "printed"], capture_output=True)
        if result.returncode != 0:
            return None
        text = result.stdout.decode("utf-8").replace("\r", "")
        return text[:-1] if text.endswith("\n") else text  # tarvex_peek ends what it prints with a line feed

    def button_centre(self):
        # Windows' screen is the X screen, unmoved.
        left, top, right, bottom = (int(value) for value in subprocess.run(
            self.wine + [self.peek, "place", "button"], capture_output=True, text=True).stdout.split())
        return (left + right) // 2, (top + bottom) // 2

    def ask_to_close(self, window, process):
        # What taskkill without /F and installers do: WM_CLOSE to each of the
        # program's windows. (Wine, like Windows, gives the window manager's
        # close no way to a window that a dialog has disabled.)
        subprocess.run(self.wine + ["taskkill", "/im", os.path.basename(self.tarvex)], capture_output=True)

    def end_session(self, process):
        subprocess.run(self.wine + ["wineboot", "--end-session"], capture_output=True)


class Run:
    """One start of the program for one row, and the row's steps done in it."""

    def __init__(self, front):
        self.front = front
        self.process = front.start()
        front.pid = self.process.pid
        # The dialogs of the activation under way, in the order they took
        # the keyboard: the height dialog, then the weight dialog.
        self.asked = []
        self.form = wait_until(lambda: (visible(FORM_TITLE) or [None])[0], 60)
        if self.form:
            time.sleep(1)  # let the window manager settle
            self.activate()

    def activate(self):
        xdotool("windowactivate", "--sync", self.form)
        wait_until(lambda: output("xdotool", "getactivewindow") == self.form, 5)
        time.sleep(0.3)

    def dialogs(self):
        return visible(DIALOG_TITLE)

    def dialog_in_focus(self, other_than=None):
        def found():
            open_dialogs = self.dialogs()
            active = output("xdotool", "getactivewindow")
            return active if active in open_dialogs and active != other_than else None
        dialog = wait_until(found, 10)
        if dialog and dialog not in self.asked:
            self.asked.append(dialog)
        return dialog

    def open_dialog(self):
        """'none', 'height' or 'weight': the one dialog open, by the order
        in which this activation's dialogs took the keyboard."""
        open_dialogs = self.dialogs()
        if not open_dialogs:
            return "none"
        active = output("xdotool", "getactivewindow")
        if active in open_dialogs and active not in self.asked:
            self.asked.append(active)
        if len(open_dialogs) == 1 and open_dialogs[0] in self.asked[:2]:
            return ("height", "weight")[self.asked.index(open_dialogs[0])]
        return "dialogs %s, of which this activation asked %s" % (open_dialogs, self.asked)

    def closed(self, window):
        return wait_until(lambda: "IsViewable" not in output("xwininfo", "-id", window), 10)

    def hold(self, key):
        xdotool("keydown", key)
        time.sleep(1.5)
        xdotool("keyup", key)
        time.sleep(0.5)

    def paste(self, text):
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"], stdin=subprocess.PIPE)
        clipboard.communicate(text.encode())
        xdotool("key", "ctrl+v")
        time.sleep(0.5)

    def click_button(self):
        x, y = self.front.button_centre()
        xdotool("mousemove", str(x), str(y), "click", "1")

    def on_the_form(self):
        """As a user does: the next press on the button once the window has
        the keyboard back from a closed dialog, not while it is on its way;
        a new activation asks its own dialogs."""
        if not self.dialogs():
            wait_until(lambda: output("xdotool", "getactivewindow") == self.form, 10)
            self.asked = []

    def step(self, verb, argument):
        if verb in ("press", "hold", "click"):
            self.on_the_form()
        if verb == "press":
            xdotool("key", argument)
        elif verb == "hold":
            self.hold(argument)
        elif verb == "click":
            self.click_button()
        elif verb == "type":
            xdotool("type", "--delay", "20", argument)
        elif verb == "paste":
            self.paste(argument)
        elif verb == "dialog":
            dialog = self.dialog_in_focus(other_than=self.asked[0] if argument == "weight" and self.asked else None)
            if dialog is None or self.asked.index(dialog) != ("height", "weight").index(argument):
                raise AssertionError("the %s dialog has not the keyboard (%s of %s)" % (argument, dialog, self.asked))
        elif verb == "answer":
            dialog = self.dialog_in_focus()
            if dialog is None:
                raise AssertionError("no dialog has the keyboard")
            if argument:
                xdotool("type", "--delay", "20", argument)
            xdotool("key", "Return")
            self.closed(dialog)
        elif verb == "see":
            check(self.printed(argument) == argument, "printed so far", repr(self.printed()))
        elif verb == "close":
            self.front.ask_to_close(self.form, self.process)
        elif verb == "end":
            self.front.end_session(self.process)
        else:
            raise AssertionError("a desktop window cannot %s %s" % (verb, argument))

    def printed(self, expected=None):
        if expected is not None:
            wait_until(lambda: self.front.printed() == expected, 10)
        return self.front.printed()

    def ended(self, seconds=15):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def finish(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run_row(run, row):
    for verb, argument in row.steps[:-1] if row.ends else row.steps:
        run.step(verb, argument)
    if row.ends:
        # The last step ends the program: meanwhile, nothing more is asked.
        asked_before = list(run.dialogs())
        run.step(*row.steps[-1])
        asked_again = []

        def ended():
            asked_again.extend(dialog for dialog in run.dialogs() if dialog not in asked_before + asked_again)
            return run.process.poll() is not None
        wait_until(ended, 15)
        status = run.process.poll()
        check(status is not None, "the program ends")
        check(not asked_again, "nothing more is asked", repr(asked_again))
        if row.ends != "yes":
            check(status == int(row.ends), "with status " + row.ends, repr(status))
        return
    # What must follow, and still hold a moment later: no late press or
    # repeat changes it.
    wait_until(lambda: run.front.printed() == row.printed and run.open_dialog() == row.dialog, 10)
    time.sleep(0.5)
    check(run.printed() == row.printed, "printed " + repr(row.printed), "but " + repr(run.printed()))
    check(run.open_dialog() == row.dialog, "the dialog open: " + row.dialog, "but " + run.open_dialog())


def main():
    kind, arguments = sys.argv[1], sys.argv[2:]
    front = QtWindow(*arguments) if kind == "qt" else WineWindow(*arguments)
    for row in rows():
        if not row.runs_on(kind):
            print(f"SKIP   : {row.id}: {row.why_not(kind)}", flush=True)
            continue
        print(f"--- {row.id}: {row.what}", flush=True)
        before = len(failures)
        run = Run(front)
        try:
            check(run.form is not None, f"{row.id}: the window opens")
            if run.form:
                run_row(run, row)
        except AssertionError as problem:
            check(False, f"{row.id}: {problem}")
        finally:
            run.finish()
        if len(failures) > before:
            print(f"FAIL!  : {row.id}", flush=True)
    print(f"Totals: {len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

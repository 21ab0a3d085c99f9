"""The edge table's rows (EdgeScenarios.tsv beside this file), run against
the real desktop window through the window driver (realwindow.py), as a
user would drive it: each row's steps done one by one on a fresh start of
the program, then what must follow checked, with the expected texts from
ExpectedTexts.json.

  edge_scenarios.py qt TARVEX        the Qt window, read over AT-SPI (on a
                                     private accessibility bus)
  edge_scenarios.py wine TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER…
                                     tarvex.exe under Wine, read through
                                     tarvex_peek.exe beside it

A row that the front end cannot run is reported with the table's reason.
"""

import sys

import realwindow
from edge_table import rows
from realwindow import Checks, hold, paste, press, type_text

checks = Checks()


class Row:
    """One row's steps in one start of the program."""

    def __init__(self, program):
        self.program = program
        # The dialogs of the activation under way, in the order they took
        # the keyboard: the height dialog, then the weight dialog.
        self.asked = []

    def note_dialog(self, dialog):
        if dialog and dialog not in self.asked:
            self.asked.append(dialog)
        return dialog

    def open_dialog(self):
        """'none', 'height' or 'weight': the one dialog open, by the order
        in which this activation's dialogs took the keyboard."""
        open_dialogs = self.program.dialogs()
        if not open_dialogs:
            return 'none'
        for dialog in open_dialogs:
            if self.program.has_keyboard(dialog):
                self.note_dialog(dialog)
        if len(open_dialogs) == 1 and open_dialogs[0] in self.asked[:2]:
            return ('height', 'weight')[self.asked.index(open_dialogs[0])]
        return 'dialogs %s, of which this activation asked %s' % (open_dialogs, self.asked)

    def on_the_form(self):
        """As a user does: the next press on the button once the window has
        the keyboard back from a closed dialog, not while it is on its way;
        a new activation asks its own dialogs."""
        if not self.program.dialogs():
            self.program.wait_for_keyboard(self.program.form)
            self.asked = []

    def step(self, verb, argument):
        program = self.program
        if verb in ('press', 'hold', 'click'):
            self.on_the_form()
        if verb == 'press':
            press(argument)
        elif verb == 'hold':
            hold(argument)
        elif verb == 'click':
            program.click_button()
        elif verb == 'type':
            type_text(argument)
        elif verb == 'paste':
            paste(argument)
        elif verb == 'dialog':
            position = ('height', 'weight').index(argument)
            dialog = self.note_dialog(program.dialog_in_focus(other_than=self.asked[0] if position and self.asked
                                                              else None))
            if dialog is None or self.asked.index(dialog) != position:
                raise AssertionError('the %s dialog has not the keyboard (%s of %s)' % (argument, dialog, self.asked))
        elif verb == 'answer':
            self.note_dialog(program.dialog_in_focus())
            program.answer(argument)
        elif verb == 'see':
            checks.check(program.printed_once_it_is(argument) == argument, 'printed so far', repr(program.printed()))
        elif verb == 'close':
            program.ask_to_close()
        elif verb == 'end':
            program.end_session()
        else:
            raise AssertionError('a desktop window cannot %s %s' % (verb, argument))

    def run(self, row):
        program = self.program
        for verb, argument in row.steps[:-1] if row.ends else row.steps:
            self.step(verb, argument)
        if row.ends:
            # The last step ends the program: meanwhile, nothing more is asked.
            asked_before = program.dialogs()
            self.step(*row.steps[-1])
            asked_again = []

            def ended():
                asked_again.extend(d for d in program.dialogs() if d not in asked_before + asked_again)
                return program.process.poll() is not None
            program.wait_until(ended, 15)
            status = program.process.poll()
            checks.check(status is not None, 'the program ends')
            checks.check(not asked_again, 'nothing more is asked', repr(asked_again))
            if row.ends != 'yes':
                checks.check(status == int(row.ends), 'with status ' + row.ends, repr(status))
            return
        # What must follow, and still hold a moment later: no late press or
        # repeat changes it.
        program.wait_until(lambda: program.printed() == row.printed and self.open_dialog() == row.dialog, 10)
        program.idle(0.5)
        checks.check(program.printed() == row.printed, 'printed ' + repr(row.printed), 'but ' + repr(program.printed()))
        checks.check(self.open_dialog() == row.dialog, 'the dialog open: ' + row.dialog, 'but ' + self.open_dialog())


def main():
    kind, arguments = sys.argv[1], sys.argv[2:]
    for row in rows():
        if not row.runs_on(kind):
            print('SKIP   : %s: %s' % (row.id, row.why_not(kind)), flush=True)
            continue
        print('--- %s: %s' % (row.id, row.what), flush=True)
        before = len(checks.failures)
        program = realwindow.QtProgram(*arguments) if kind == 'qt' else realwindow.WineProgram(*arguments)
        try:
            if checks.check(program.start() is not None, row.id + ': the window opens'):
                program.activate()
                Row(program).run(row)
        except AssertionError as problem:
            checks.check(False, '%s: %s' % (row.id, problem))
        finally:
            program.finish()
        if len(checks.failures) > before:
            print('FAIL!  : ' + row.id, flush=True)
    return checks.finish()


if __name__ == '__main__':
    sys.exit(main())

"""The real tarvex.exe under Wine on an X server with a window manager,
driven as a user would through the window driver (window/tests/
realwindow.py), read through tarvex_peek.exe beside it: the window's size
and place, the button, the fonts, the dialogs, their keys and place, the
results, the clearing, each way to activate, a title-bar drag, and closing.

Usage: e2e_under_wine.py TARVEX.exe TARVEX_PEEK.exe WINE-RUNNER…
With TARVEX_DPI set, the Wine prefix's screen has that many dots per inch
(96 is 100 %), and the window must scale with it. With TARVEX_WINDOWS set
(win7, say), the prefix reports that version of Windows, as winecfg /v
sets it. With TARVEX_SCREENSHOTS set to a folder, the screen at a few
steps, to look at (ImageMagick's import).
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'window', 'tests'))
import realwindow  # noqa: E402
from edge_table import PROMPTS, RESULTS, TEXTS  # noqa: E402
from realwindow import Checks, press  # noqa: E402


def snap(name):
    folder = os.environ.get('TARVEX_SCREENSHOTS')
    if folder:
        subprocess.run(['import', '-window', 'root', os.path.join(folder, name + '.png')], check=False)


def within_one(a, b):
    return abs(a - b) <= 1


def half(value):
    """Halved as integers are, towards zero."""
    return int(value / 2)


def dialog_seen(prompt):
    """What tarvex_peek says of a dialog: its title, prompt, field and
    buttons in z-order, which screen readers follow."""
    return '\n'.join([TEXTS['dialog title'], 'Static ' + prompt, 'Edit limit 32767']
                     + ['Button ' + name for name in TEXTS['dialog buttons']])


def main():
    checks = Checks()
    program = realwindow.WineProgram(*sys.argv[1:])
    windows = os.environ.get('TARVEX_WINDOWS')
    if windows:
        program.wine('reg', 'add', r'HKCU\Software\Wine', '/v', 'Version', '/d', windows, '/f')
        version = re.search(r'[0-9][0-9.]*', program.wine('cmd', '/c', 'ver')).group(0)
        checks.equal('the prefix reports Windows ' + windows, '6.1.7601' if windows == 'win7' else version, version)
    dpi = int(os.environ.get('TARVEX_DPI', '96'))
    program.wine('reg', 'add', r'HKCU\Control Panel\Desktop', '/v', 'LogPixels', '/t', 'REG_DWORD', '/d', str(dpi),
                 '/f')

    def scaled(twips):
        """Twips to pixels, rounded as MulDiv does."""
        return (twips * dpi * 2 + 1440) // 2880

    def drive(program, checks):
        form = program.start()
        if not checks.check(form is not None, 'tarvex.exe shows a window'):
            return
        checks.equal('title', TEXTS['title'], form.title())
        x, y, width, height = form.client()
        checks.equal('client area 538 x 496 at %d dpi' % dpi, (scaled(8070), scaled(7440)), (width, height))
        left, right, top, bottom = form.frame_extents()
        screen_width, screen_height = realwindow.screen_size()
        home_x = (screen_width - (width + left + right)) // 2 + left
        home_y = (screen_height - (height + top + bottom)) // 2 + top
        # Centred as Windows sees its frame...
        frame_left, frame_top, frame_right, frame_bottom, screen_w, screen_h = map(int, program.fact('frame').split())
        checks.check(within_one(frame_left + frame_right, screen_w) and within_one(frame_top + frame_bottom, screen_h),
                     'centred with its frame as Windows has it (%d,%d to %d,%d)'
                     % (frame_left, frame_top, frame_right, frame_bottom))
        # ...and with the frame the window manager draws. Wine sizes its
        # frame from Windows' metrics at 96 dpi, which match openbox's; at
        # other scales they differ, and only the frame Windows has is the
        # program's to centre.
        if dpi == 96:
            checks.check(within_one(x, home_x) and within_one(y, home_y),
                         "centred with the window manager's frame (client at %d,%d, home %d,%d)"
                         % (x, y, home_x, home_y))

        snap('start')
        checks.equal('Command1 has the focus from the start', TEXTS['button'] + '\nfocus', program.fact('button'))
        # Windows activates a window in the background when its body is
        # clicked, unless the part clicked says otherwise; the print surface
        # does not.
        checks.equal('a click on the printed text activates the window', 'activate', program.fact('mouse-activate'))
        checks.equal('Arial resolves to Liberation Sans for both fonts', 'Liberation Sans\nLiberation Sans',
                     program.fact('font'))

        # Return on the focused button opens the height dialog.
        program.press_on_form('Return')
        checks.check(program.dialog_in_focus() is not None, 'Return opens a dialog')
        # The answer field right after the prompt in z-order, which screen
        # readers take as its name; then OK and Abbrechen, the tab order.
        checks.equal('height dialog', dialog_seen(PROMPTS['height']), program.fact('dialog'))
        # Centred on the form, to the pixel as integer halves allow.
        fl, ft, fr, fb = map(int, program.fact('frame').split()[:4])
        dl, dt, dr, db = program.place('dialog')
        checks.check(within_one(half(fl + fr - dl - dr), 0) and within_one(half(ft + fb - dt - db), 0),
                     'the dialog is centred on the form', 'form %s, dialog %s' % ((fl, ft, fr, fb), (dl, dt, dr, db)))
        snap('height-dialog')
        # Tab goes from the answer field to OK; the arrow keys then move
        # between the two buttons and never onto the prompt, where no focus
        # would show.
        press('Tab')
        checks.equal('Tab from the answer field reaches OK', 'Button OK', program.fact('dialog-focus'))
        path = []
        for key in ('Down', 'Down', 'Down', 'Up', 'Up'):
            press(key)
            path.append(program.fact('dialog-focus'))
        checks.equal('the arrow keys keep to the buttons',
                     ['Button Abbrechen', 'Button OK', 'Button Abbrechen', 'Button OK', 'Button Abbrechen'], path)
        press('shift+Tab')
        press('shift+Tab')
        checks.equal('Shift+Tab goes back to the answer field', 'Edit ', program.fact('dialog-focus'))
        program.answer('175')
        program.dialog_in_focus()
        snap('weight-dialog')
        checks.equal('weight dialog', dialog_seen(PROMPTS['weight']), program.fact('dialog'))
        program.answer('70')
        ideal = RESULTS['ideal']
        checks.equal('typed answers print the result', ideal, program.printed_once_it_is(ideal))
        # What a screen reader's IAccessible gets of the print surface. Wine's
        # oleacc ignores the annotations that Windows reads (role text,
        # value, live region), but its standard object still carries the
        # printed text.
        accessible = program.fact('accessible') or ''
        lines = [line for line in ideal.split('\n') if line]
        checks.check(all(line in accessible for line in lines)
                     and accessible.index(lines[0]) < accessible.index(lines[1]),
                     "the print surface's accessible object carries the printed text", accessible)

        # Nine more, then the clearing activation, which opens no dialog.
        for _ in range(9):
            program.press_on_form('Return')
            program.answer('175')
            program.answer('70')
        checks.equal('ten results, thirty lines', ideal * 10, program.printed_once_it_is(ideal * 10))
        snap('ten-results')
        program.press_on_form('Return')
        checks.equal('the eleventh activation clears the window', '', program.printed_once_it_is(''))
        program.idle(1)
        checks.check(not program.dialogs(), 'the eleventh activation opens no dialog')

        # Escape cancels: both dialogs cancelled give no number.
        no_number = RESULTS['no number']
        program.press_on_form('Return')
        program.answer('', 'Escape')
        program.answer('', 'Escape')
        checks.equal('Escape cancels both dialogs', no_number, program.printed_once_it_is(no_number))

        # Space on the focused button and a click on it activate it too,
        # once each.
        program.press_on_form('space')
        program.answer('', 'Escape')
        program.answer('', 'Escape')
        checks.equal('Space activates the button once', no_number * 2, program.printed_once_it_is(no_number * 2))
        program.wait_for_keyboard(form)
        program.click_button()
        program.answer('', 'Escape')
        program.answer('', 'Escape')
        checks.equal('a click activates the button once', no_number * 3, program.printed_once_it_is(no_number * 3))

        # A drag on the title bar leaves the window where it was.
        before = form.client()[:2]
        form.drag_title_bar(step=(20, 15))
        program.idle(1.5)
        checks.equal('a title-bar drag leaves the window in place', before, form.client()[:2])

        checks.equal('closing ends the process with status 0', 0, program.close_with_keyboard())

    return realwindow.run_checked(program, checks, drive)


if __name__ == '__main__':
    sys.exit(main())

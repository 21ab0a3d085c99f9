"""The real tarvex binary on an X server with a window manager, driven as a
user would through the window driver (window/tests/realwindow.py), and read
from the screen and the window manager's properties: the window's size and
place, what it asks of the window manager, its class and icon, moves and
forced states undone, the dialogs, a result, a held Return, and closing.

Usage: window_e2e.py TARVEX
TARVEX_CLIENT_SIZE (WIDTHxHEIGHT, else 538x496) is the client area in
device pixels at the scale tarvex runs at; TARVEX_ENV (NAME=VALUE,…) holds
settings for tarvex alone, such as a scale factor; TARVEX_WM names the
window manager, where one behaves otherwise.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'window', 'tests'))
import realwindow  # noqa: E402
from realwindow import Checks, hold, press, type_text  # noqa: E402


def centre(x, y, width, height):
    return x + (width - 1) // 2, y + (height - 1) // 2


def main():
    checks = Checks()
    client_size = tuple(int(n) for n in os.environ.get('TARVEX_CLIENT_SIZE', '538x496').split('x'))
    environment = dict(os.environ)
    for setting in filter(None, os.environ.get('TARVEX_ENV', '').split(',')):
        name, _, value = setting.partition('=')
        environment[name] = value
    program = realwindow.QtProgram(sys.argv[1], accessible=False)
    def drive(program, checks):
        form = program.start(environment)
        if not checks.check(form is not None, 'the main window appears'):
            return

        # Centred, with the right size.
        client = form.client()
        checks.equal('the client area', client_size, client[2:])
        frame = form.frame()
        screen = realwindow.screen_size()
        checks.check(frame != client, 'the window manager drew a frame')
        frame_centre, screen_centre = centre(*frame), centre(0, 0, *screen)
        checks.check(abs(frame_centre[0] - screen_centre[0]) <= 1 and abs(frame_centre[1] - screen_centre[1]) <= 1,
                     'centred', 'frame %s on a %dx%d screen' % (frame, *screen))

        # The window manager is asked for closing and minimizing only.
        motif = form.property('_MOTIF_WM_HINTS')
        checks.check('= 0x3, 0x28,' in motif, 'Motif hints: close and minimize', motif)
        normal = form.property('WM_NORMAL_HINTS')
        size = '%d by %d' % client_size
        checks.check('minimum size: ' + size in normal and 'maximum size: ' + size in normal,
                     'the size is fixed', normal)
        allowed = form.property('_NET_WM_ALLOWED_ACTIONS')
        # KWin offers moving whatever the hints say; the window goes back
        # instead (the title-bar drag below).
        if os.environ.get('TARVEX_WM') != 'kwin':
            checks.check('_NET_WM_ACTION_MOVE' not in allowed, 'no move offered', allowed)
        checks.check('_NET_WM_ACTION_RESIZE' not in allowed and '_NET_WM_ACTION_MAXIMIZE' not in allowed
                     and '_NET_WM_ACTION_CLOSE' in allowed, 'close offered; no resizing or maximizing', allowed)

        # WM_CLASS is what the desktop file's StartupWMClass names, so task
        # bars match the window to its menu entry and icon; the icon small
        # and large, as task bars and switchers ask (at a scale of two Qt
        # offers the doubled sizes).
        checks.check('= "tarvex", "tarvex"' in form.property('WM_CLASS'), 'the desktop class')
        icon = form.property('_NET_WM_ICON')
        checks.check(icon.count('Icon (') >= 2 and 'Icon (32 x 32)' in icon, 'icons small and large', icon[:200])

        # Where the window manager lets a title-bar drag move the window, it
        # comes back once the moves have stopped.
        before = form.client()
        form.drag_title_bar()
        program.idle(0.3)
        checks.equal('a title-bar drag leaves the window in place', before,
                     program.once_it_is(form.client, before, 3))

        # Maximized and full screen, as a user's key binding or another
        # program would ask the window manager: undone.
        for name, states in (('maximized', 'maximized_vert,maximized_horz'), ('full screen', 'fullscreen')):
            form.add_states(states)
            program.idle(0.5)
            checks.equal(name + ' undone', before, program.once_it_is(form.client, before, 5))
            states_now = form.property('_NET_WM_STATE')
            checks.check('MAXIMIZED' not in states_now and 'FULLSCREEN' not in states_now,
                         name + ': no such state left', states_now)

        # Return opens the height dialog, which can be moved and closed, but
        # neither maximized nor resized. (openbox and KWin offer minimizing
        # a dialog whatever it asks; they minimize its window with it.)
        program.activate()
        press('Return')
        dialog = program.dialog_in_focus()
        if not checks.check(dialog is not None, 'Return opens the height dialog'):
            return
        allowed = dialog.property('_NET_WM_ALLOWED_ACTIONS')
        checks.check('_NET_WM_ACTION_MAXIMIZE' not in allowed and '_NET_WM_ACTION_RESIZE' not in allowed
                     and '_NET_WM_ACTION_CLOSE' in allowed, 'the dialog: close offered, no resizing or maximizing',
                     allowed)
        # The same drag that left the main window alone does move an
        # ordinary window.
        dialog_before = dialog.client()
        dialog.drag_title_bar()
        program.idle(0.3)
        checks.check(dialog.client()[:2] != dialog_before[:2], 'a drag moves the dialog')

        # Typed answers print a result: text in the first lines' left part.
        def ink():
            x, y, _, _ = form.client()
            return realwindow.dark_pixels(x, y, 400, 48)
        checks.equal('nothing printed before', 0, ink())
        type_text('175')
        press('Return')
        checks.check(program.dialog_in_focus(other_than=dialog) is not None, 'the weight dialog opens')
        type_text('70')
        press('Return')
        checks.check(program.wait_until(lambda: ink() > 100, 5), 'a result printed', ink())
        checks.check(not program.dialogs(), 'no dialog open')

        # A held Return is one press: the X server repeats it, and each
        # repeat must not be a press. Only once the window has the keyboard:
        # a press before would go to the window that is closing.
        program.activate()
        hold('Return', 1.5)
        checks.equal('one activation: one dialog open', 1, len(program.dialogs()))
        height = program.dialog_in_focus()
        type_text('180')
        press('Return')
        weight = program.dialog_in_focus(other_than=height)
        checks.check(weight is not None, 'the weight dialog has the keyboard')
        type_text('81')
        hold('Return', 1.5)
        program.idle(0.5)
        checks.check(not program.dialogs(), 'the weight accepted once; the button was not pressed again',
                     program.dialogs())

        # Closing ends the program with status 0.
        program.activate()
        checks.equal('closing ends the program with status 0', 0, program.close_with_keyboard())

    return realwindow.run_checked(program, checks, drive)


if __name__ == '__main__':
    sys.exit(main())

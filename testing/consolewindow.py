"""The driver for a console program in a console window: the program runs
on a pseudo-terminal, which makes the window (Wine's console turns the
terminal into one: ReadConsoleW, WriteConsoleW and the screen buffer's
functions work on it). Keys are typed into it and what the window shows is
read from it, with the terminal's control sequences kept apart from the
text. A terminal emulator (pyte) keeps what the window shows now.

It drives; it checks nothing. Every wait is for a state (a text seen so
many times, the program's end), with a limit.
"""

import os
import pty
import re
import select
import signal
import termios
import time
import tty

import pyte

# Cursor moves, erasures and the cursor's hiding: the window's drawing, not
# its text.
CONTROL_SEQUENCE = re.compile(rb'\x1b\[[0-9;?]*[A-Za-z]')
ENTER = '\r'
END_OF_INPUT = '\x1a'  # Ctrl+Z, as the console's users end their input


class ConsoleWindow:
    ROWS, COLUMNS = 25, 80  # a console window's own size

    def __init__(self, *command):
        self.command = list(command)
        self.pid = None
        self.terminal = None
        self.drawn = b''
        self.status = None
        self.screen = pyte.Screen(self.COLUMNS, self.ROWS)
        self.emulator = pyte.ByteStream(self.screen)

    def start(self):
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            # Raw, as a console window is: each key as it is typed, Enter as
            # a carriage return, no echo but the console's own.
            tty.setraw(0)
            termios.tcsetwinsize(0, (self.ROWS, self.COLUMNS))
            os.execvp(self.command[0], self.command)

    def on_screen(self):
        """What the window shows now, a line each, without trailing blanks;
        no empty lines at its end."""
        lines = [line.rstrip() for line in self.screen.display]
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def shown(self):
        """Everything the window has shown so far, as text: lines end in a
        line feed, and the drawing's control sequences are left out."""
        return CONTROL_SEQUENCE.sub(b'', self.drawn).replace(b'\r', b'').decode('utf-8', 'replace')

    def read(self, seconds):
        """Takes what the window draws within `seconds`: True where it drew
        something, None where it drew nothing, False once the programs have
        closed the terminal."""
        ready, _, _ = select.select([self.terminal], [], [], seconds)
        if not ready:
            return None
        try:
            data = os.read(self.terminal, 65536)
        except OSError:  # EIO: the last program on the terminal has ended
            return False
        self.drawn += data
        self.emulator.feed(data)
        return bool(data)

    def wait_until_shown(self, text, times=1, seconds=30):
        """Waits until `text` has been shown `times` times; whether it was."""
        limit = time.monotonic() + seconds
        while self.shown().count(text) < times:
            if time.monotonic() > limit or self.read(0.2) is False:
                return self.shown().count(text) >= times
        return True

    def type(self, keys):
        os.write(self.terminal, keys.encode('utf-8'))

    def ended(self, seconds=30):
        """The program's exit status once it has ended, or None."""
        limit = time.monotonic() + seconds
        while self.status is None and time.monotonic() < limit:
            self.read(0.2)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        if self.status is not None:
            while self.read(0):  # what it drew last
                pass
        return self.status

    def finish(self):
        if self.pid and self.status is None:
            # The terminal's session: the runner and the programs it started.
            os.killpg(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.status = -signal.SIGKILL
        if self.terminal is not None:
            os.close(self.terminal)
            self.terminal = None

#!/usr/bin/env python3
"""Types prompt sessions on a pseudo-terminal, as a user at a terminal would.

Arguments: the KySolverService executable and a KyiL model whose optimum
is 36. Each read waits at most ten seconds; the script exits non-zero with
what it saw when the program does not answer as expected.
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time

PROMPT = b"Please enter a command, or an option followed by an option value: "
KYIL_QUESTION = b"Please enter the name of an kyil file: "
WAIT_SECONDS = 10


def fail(what, seen):
    sys.stderr.write("FAILED: %s\n--- the terminal showed ---\n%s\n" % (what, seen.decode(errors="replace")))
    sys.exit(1)


class Terminal:
    """The program on the far side of a pseudo-terminal."""

    def __init__(self, program, folder):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.chdir(folder)
                os.execv(program, [program])
            finally:
                os._exit(127)
        self.seen = b""
        self.read_up_to = 0

    def _read_some(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return False
        ready, _, _ = select.select([self.fd], [], [], remaining)
        if not ready:
            return False
        try:
            chunk = os.read(self.fd, 4096)
        except OSError:  # the program has ended and closed the terminal
            chunk = b""
        self.seen += chunk
        return bool(chunk)

    def expect(self, text):
        """Waits for the text after what was expected before; fails on a timeout or the program's end."""
        deadline = time.monotonic() + WAIT_SECONDS
        while text not in self.seen[self.read_up_to:]:
            if not self._read_some(deadline):
                fail("waited for %r" % text, self.seen)
        self.read_up_to = self.seen.index(text, self.read_up_to) + len(text)

    def expect_nothing_more(self, seconds=0.3):
        """The program prints nothing further while it waits for input."""
        deadline = time.monotonic() + seconds
        while self._read_some(deadline):
            pass
        if len(self.seen) != self.read_up_to:
            fail("more output after the prompt text", self.seen)

    def type(self, keys):
        os.write(self.fd, keys)

    def exit_status(self):
        """Reads to the end and returns the program's exit status."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self._read_some(deadline):
            pass
        for _ in range(WAIT_SECONDS * 100):
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                os.close(self.fd)
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.01)
        os.kill(self.pid, 9)
        fail("the program did not end", self.seen)


def solve_session(terminal):
    """kyil answered to its question, solver clp, solve; the result on the terminal."""
    terminal.expect(PROMPT)
    terminal.expect_nothing_more()  # the prompt text reached the terminal without a line feed
    terminal.type(b"kyil\r")
    terminal.expect(KYIL_QUESTION)
    terminal.expect_nothing_more()
    terminal.type(b"model.kyil\r")
    terminal.expect(b"KyiL file = model.kyil\r\n")
    terminal.expect(PROMPT)
    terminal.type(b"solver clp\r")
    terminal.expect(b"Selected Solver = clp\r\n")
    terminal.expect(PROMPT)
    terminal.type(b"solve\r")
    terminal.expect(b"<solverInvoked>Tarvex clp</solverInvoked>")
    terminal.expect(b"<obj idx=\"-1\">36</obj>")
    terminal.expect(b"</kyrl>")
    terminal.expect(PROMPT)


def session_ended_by(keys, program, folder):
    """A solve session left with the keys; the program must end with status 0."""
    terminal = Terminal(program, folder)
    solve_session(terminal)
    terminal.type(keys)
    status = terminal.exit_status()
    if status != 0:
        fail("%r ended the program with status %d" % (keys, status), terminal.seen)
    return terminal


def main():
    program, model = os.path.abspath(sys.argv[1]), sys.argv[2]
    folder = tempfile.mkdtemp(prefix="prompt_terminal_")
    try:
        shutil.copy(model, os.path.join(folder, "model.kyil"))
        session_ended_by(b"quit\r", program, folder)
        # Ctrl-D at the start of a line ends the input: the program leaves
        # as quit does, with a line feed after the prompt text.
        terminal = session_ended_by(b"\x04", program, folder)
        if not terminal.seen.endswith(PROMPT + b"\r\n"):
            fail("no line feed after the last prompt text", terminal.seen)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()

"""The editor with the real screen reader: Debian's Orca on the session's
accessibility bus, with its debug log as the record of every utterance. A
blind designer hears the result of each command once, in its own words,
wherever the keyboard is.

Orca runs with a home folder of its own, so that no settings of the user's
change what it says; it is ended with its process, never with --replace.
Its log goes to a terminal that this script reads as it is written: to a
file, Orca's Python would hold the last lines back in its buffer. Run by the
python3 that imports pyatspi, as the accessibility test is."""

import os
import re
import shutil
import subprocess
import threading
import tty
import unittest

import xsession
from geometry import NAME_BOX, cell_middle, palette_option
from xsession import LEFT
from test_accessibility import AccessibilitySession

ORCA_START_TIMEOUT = 30.0
# A line of the log: SPEECH OUTPUT: 'the words' and the voice, as {'established': False}.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


class Orca:
    """Orca started on session's buses; spoken() reads back what it said."""

    def __init__(self, session, folder):
        if shutil.which("orca") is None:
            raise RuntimeError("orca is not installed (packages orca, speech-dispatcher)")
        self.log = []
        self.lock = threading.Lock()
        self.master, terminal = os.openpty()
        tty.setraw(terminal)
        self.terminal = terminal
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        home = os.path.join(folder, "orca-home")
        os.makedirs(home, exist_ok=True)
        # The session's runtime folder is private, as speech-dispatcher,
        # which Orca starts, wants it.
        env = dict(session.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        self.output = os.path.join(folder, "orca.out")
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen(["orca", f"--debug-file={os.ttyname(terminal)}"], env=env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                            preexec_fn=xsession._die_with_parent)
        try:
            self.wait_spoken("Screen reader on.", timeout=ORCA_START_TIMEOUT)
        except AssertionError as failure:
            with open(self.output, encoding="utf-8", errors="replace") as out:
                raise AssertionError(f"{failure}\norca's output:\n{out.read()[-2000:]}") from None

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.log.append(data)

    def spoken(self):
        with self.lock:
            text = b"".join(self.log).decode("utf-8", errors="replace")
        return [found.group(1).strip() for found in map(SPOKEN.search, text.splitlines()) if found]

    def wait_spoken(self, text, after=0, timeout=30.0):
        """Waits until Orca has said text (or one of a tuple of texts) since
        its utterance number after; returns the number of the utterance after
        it, from which to wait for what comes next. On a busy machine Orca can
        take seconds to answer for a key (Qt waits for it), hence the time."""
        def said():
            if self.process.poll() is not None:
                raise AssertionError(f"orca ended with status {self.process.returncode}")
            texts = text if isinstance(text, tuple) else (text,)
            spoken = self.spoken()
            found = [k for k in range(after, len(spoken)) if spoken[k] in texts]
            return found[0] + 1 if found else None

        try:
            return xsession.wait_until(said, timeout, 0.1, f"orca to say {text!r}")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it said {self.spoken()[after:]}") from None

    def stop(self):
        xsession.end_process(self.process)
        os.close(self.terminal)
        os.close(self.master)
        self.reader.join(5)


# Under the sanitizers the editor answers Orca's questions too slowly for
# Orca to keep up (a whole row of cells read one by one), and Qt's bridge
# leaks a key event it still waits on when the editor quits meanwhile. The
# accessibility test reads the same objects under the sanitizers.
@unittest.skipIf(os.environ.get("TESSARY_SANITIZE"), "the real screen reader runs against the release build")
class OrcaTest(xsession.SessionTestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = AccessibilitySession(artifacts=xsession.config.artifacts).start()
        cls.addClassCleanup(cls.session.close)
        cls.orca = Orca(cls.session, cls.session.folder)
        cls.addClassCleanup(cls.orca.stop)

    def test_each_result_is_spoken_once(self):
        orca = self.orca
        started = len(orca.spoken())
        with self.start_tessary() as app:
            # A click puts the keyboard and its cell cursor on cell (4, 6);
            # code 0 there is no change.
            app.click(*cell_middle(4, 6))
            heard = orca.wait_spoken("Column 4, row 6: code 0.", len(orca.spoken()))
            app.key("Right")
            app.key("3")
            heard = orca.wait_spoken("Painted code 3, column 5, row 6.", heard)
            app.key("ctrl+z")
            heard = orca.wait_spoken("Undid Paint.", heard)
            app.key("ctrl+y")
            heard = orca.wait_spoken("Redid Paint.", heard)
            app.key("ctrl+a")
            heard = orca.wait_spoken("Selected columns 0 to 31, rows 0 to 31.", heard)
            app.key("ctrl+shift+h")
            heard = orca.wait_spoken("Flipped left to right.", heard)
            # Each once, since the editor started.
            spoken = orca.spoken()[started:]
            for text in ("Painted code 3, column 5, row 6.", "Undid Paint.", "Redid Paint.", "Flipped left to right."):
                self.assertEqual(spoken.count(text), 1, f"{text!r} in {spoken}")
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)

    def test_focus_stays_with_the_keyboard(self):
        orca = self.orca
        with self.start_tessary() as app:
            app.click(*cell_middle(4, 6))
            heard = orca.wait_spoken("Column 4, row 6: code 0.", len(orca.spoken()))
            # Lists the program moves while the keyboard is elsewhere are
            # silent: the folders read again, the start placed on the grid.
            quiet_from = heard
            app.key("F5")
            app.click(*palette_option(LEFT, 6))
            app.click(*cell_middle(10, 12))
            heard = orca.wait_spoken("Start at column 10, row 12, facing up.", heard)
            app.key("ctrl+z")
            heard = orca.wait_spoken("Undid Start Position.", heard)
            spoken = orca.spoken()[quiet_from:heard]
            for list_name in ("Folders", "Files", "Start column", "Start row"):
                self.assertFalse([words for words in spoken if words.startswith(list_name)],
                                 f"{list_name} spoken without the keyboard: {spoken}")
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)

    def test_options_are_choices_and_lists_tell_their_values(self):
        orca = self.orca
        heard = len(orca.spoken())
        with self.start_tessary() as app:
            # A palette is one choice of seven: the arrow keys move it, and
            # each option reads as a chosen radio button, not a check box.
            app.click(*palette_option(LEFT, 1))
            heard = orca.wait_spoken("Code 1.", heard)
            app.key("Right")
            heard = orca.wait_spoken("Code 2.", heard)
            heard = orca.wait_spoken("selected radio button", heard)
            self.assertFalse([words for words in orca.spoken() if "checked" in words], orca.spoken())

            # Arriving in a list, its value is heard after its name: the
            # folder shown, the perfect count.
            # The empty name box reads as itself or, as the click's caret
            # comes first, as "blank".
            app.click(*NAME_BOX)
            heard = orca.wait_spoken(("File name text.", "blank"), heard)
            app.key("shift+Tab")
            heard = orca.wait_spoken("Folders.", heard)
            heard = orca.wait_spoken("work.", heard)
            # Load and Save are off while the name box is empty.
            for control in ("Drives combo box.", "Clear layout push button.", "Exit push button.",
                            "Rings for a perfect."):
                app.key("shift+Tab")
                heard = orca.wait_spoken(control, heard)
            heard = orca.wait_spoken("0.", heard)
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)


if __name__ == "__main__":
    xsession.main()

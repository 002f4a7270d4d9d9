"""The editor with the real screen reader: Debian's Orca on the session's
accessibility bus, with its debug log as the record of every utterance. A
blind designer hears the result of each command once, in its own words,
wherever the keyboard is. Run by the python3 that imports pyatspi, as the
accessibility test is."""

import os
import unittest

import xsession
from geometry import NAME_BOX, cell_middle, palette_option
from screen_reader import Orca
from test_accessibility import AccessibilitySession
from xsession import LEFT


def hear(orca, heard, target, key, *texts):
    """Sends key to the editor or a box of it, then waits for Orca to say
    each of texts in turn after its utterance number heard; returns the
    number after the last."""
    target.key(key)
    for text in texts:
        heard = orca.wait_spoken(text, heard)
    return heard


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
            results = [("3", "Painted code 3, column 5, row 6."), ("ctrl+z", "Undid Paint."),
                       ("ctrl+y", "Redid Paint."), ("ctrl+a", "Selected columns 0 to 31, rows 0 to 31."),
                       ("ctrl+shift+h", "Flipped left to right."), ("alt+c", "Layout cleared.")]
            heard = hear(orca, heard, app, "Right", "Column 5, row 6: code 0.")
            for key, result in results:
                heard = hear(orca, heard, app, key, result)
            # Each once, since the editor started.
            spoken = orca.spoken()[started:]
            for _, result in results:
                self.assertEqual(spoken.count(result), 1, f"{result!r} in {spoken}")
            # A menu's commands read with their shortcuts.
            heard = hear(orca, heard, app, "alt+h", "Keys and Mouse F1.")
            app.key("Escape")
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)

    def test_moves_down_speak_one_cell(self):
        """With Orca set as the README advises (its preferences for Tessary:
        no full rows in GUI tables), a move to another row speaks the one
        cell the cursor lands on."""
        orca = self.orca
        with self.start_tessary() as app:
            app.click(*cell_middle(4, 6))
            heard = orca.wait_spoken("Column 4, row 6: code 0.", len(orca.spoken()))
            moved_from = heard
            heard = hear(orca, heard, app, "Down", "Column 4, row 7: code 0.")
            heard = hear(orca, heard, app, "End", "Column 31, row 7: code 0.")
            heard = hear(orca, heard, app, "ctrl+Home", "Column 0, row 0: code 0, start, facing up.")
            cells = [words for words in orca.spoken()[moved_from:] if words.startswith("Column ")]
            self.assertEqual(cells, ["Column 4, row 7: code 0.", "Column 31, row 7: code 0.",
                                     "Column 0, row 0: code 0, start, facing up."])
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
        heard = started = len(orca.spoken())
        with self.start_tessary() as app:
            # A palette is one choice of seven: the arrow keys move it, and
            # each option reads as a chosen radio button, not a check box.
            app.click(*palette_option(LEFT, 1))
            heard = orca.wait_spoken("Code 1.", heard)
            app.key("Right")
            heard = orca.wait_spoken("Code 2.", heard)
            heard = orca.wait_spoken("selected radio button", heard)
            spoken = orca.spoken()[started:]
            self.assertFalse([words for words in spoken if "checked" in words], spoken)

            # Arriving in a list, its value is heard after its name: the
            # folder shown, the perfect count.
            # The empty name box reads as itself or, as the click's caret
            # comes first, as "blank".
            app.click(*NAME_BOX)
            heard = orca.wait_spoken(("File name text.", "blank"), heard)
            app.key("shift+Tab")
            heard = orca.wait_spoken("Folders.", heard)
            heard = orca.wait_spoken("work.", heard)
            heard = hear(orca, heard, app, "shift+Tab", "Drives combo box.", "/")
            # Load and Save are off while the name box is empty.
            for control in ("Clear layout push button.", "Exit push button."):
                heard = hear(orca, heard, app, "shift+Tab", control)
            for number_list in ("Rings for a perfect.", "Start row.", "Start column."):
                heard = hear(orca, heard, app, "shift+Tab", number_list, "0.")
            # Back by Tab to the name box, which reads itself on arrival.
            for _ in range(7):
                app.key("Tab")
            heard = orca.wait_spoken("File name text.", heard)
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)

    def test_boxes_and_keys_window_are_heard(self):
        orca = self.orca

        def prepare(folder):
            weird = bytearray(1032)
            weird[5] = 9
            with open(os.path.join(folder, "weird.lay"), "wb") as out:
                out.write(bytes(weird))
            with open(os.path.join(folder, "short.lay"), "wb") as out:
                out.write(b"0123456789")

        heard = len(orca.spoken())
        with self.start_tessary(prepare=prepare) as app:
            # A question: its words, then the button that has the keyboard.
            # Each key is echoed before the next goes: Qt waits for Orca to
            # answer for each, and a busy Orca answers late.
            app.click(*NAME_BOX)
            heard = orca.wait_spoken("File name text.", heard)
            app.type("short.lay")
            heard = orca.wait_spoken("y", heard)
            # The name box, reached by Tab, reads its whole text once.
            heard = hear(orca, heard, app, "shift+Tab", "Folders.")
            heard = hear(orca, heard, app, "Tab", "File name text.", "short.lay selected.")
            app.key("alt+l")
            heard = orca.wait_spoken("alert Tessary.", heard)
            heard = orca.wait_spoken(f"{app.folder}/short.lay is 10 bytes, not 1032: it may not be a layout. "
                                     "Load it anyway?", heard)
            heard = orca.wait_spoken("Yes push button.", heard)
            box = app.next_box()
            heard = hear(orca, heard, box, "Tab", "No push button.")
            box.key("space")
            box.wait_closed()

            # A notice, and its check box when Tab reaches it.
            app.click(*NAME_BOX)
            app.key("ctrl+a")
            app.type("weird.lay")
            heard = orca.wait_spoken("y", heard)
            app.key("alt+l")
            heard = orca.wait_spoken("Element 5 is 9. It has been set to 0.", heard)
            box = app.next_box()
            heard = hear(orca, heard, box, "Tab", "Show no more warnings for this file check box not checked.")
            box.key("Tab")
            box.key("space")
            heard = orca.wait_spoken("Loaded weird.lay.", heard)

            # The Keys and Mouse window, an entry a line.
            # The Keys and Mouse window: an entry a line as the caret moves
            # down, never the whole text at once. With no window manager
            # the window may take the keyboard only with the first key.
            app.key("F1")
            window = app.next_box()
            window.key("Down")
            heard = orca.wait_spoken(("Keys and Mouse dialog.", "Keys and Mouse dialog"), heard)
            # Orca may skip a line the caret passes while it speaks, and
            # hear the first keys before the text has the keyboard.
            entries = ("Drag with a button held \u2014 paints every cell the pointer passes (Allow Click & Draw)",
                       "Ctrl + press \u2014 fills the cells joined to the pressed one through shared edges and "
                       "holding its code",
                       "Shift + drag \u2014 outlines a rectangle; the release fills it with the button's tool "
                       "(Esc drops it)")
            for _ in range(6):
                window.key("Down")
                try:
                    heard = orca.wait_spoken(entries, heard, timeout=5)
                    break
                except AssertionError:
                    continue
            else:
                self.fail(f"no entry heard: {orca.spoken()[heard:]}")
            spoken = orca.spoken()
            self.assertFalse([words for words in spoken if len(words) > 200], spoken)
            window.key("Escape")
            window.wait_closed()
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(10), 0)


if __name__ == "__main__":
    xsession.main()

"""The file panel and the Load, Save and Clear commands used as a user would:
a typed name saved and saved again, a file of bad values loaded with its
message boxes answered by the keyboard, a load by double-click, Clear, and
a save after opening a subfolder, a file named on the command line. Files
are checked byte by byte on disk, the grid cell by cell in screenshots."""

import os
import subprocess

import xsession
from geometry import (COLUMNS, FILE_LIST, FOLDER_LIST, NAME_BOX, PERFECT_LIST, ROWS, first_entry,
                      orientation_option, palette_option)
from xsession import LEFT, MIDDLE, RIGHT, cells, layout_bytes, read, wait_for_file, write

PROBE = 150                             # a list column right of short names

# Warnings are on at start-up: two notices, then the column question.
BAD_CELLS = {37: 200, 40: 4, 96: 2, 1023: 5}
BAD_TITLES = ["Warning", "Warning", "Error!"]


def bad_layout():
    return layout_bytes(BAD_CELLS, orientation_byte=69, column=45, row=3, perfect=10, fillers=(7, 0, 0))


def all_zero(changed=None):
    """{cell index: code} for the whole grid: 0 but where changed,
    {(column, row): code}, says otherwise."""
    grid = {(c, r): 0 for c in range(COLUMNS) for r in range(ROWS)}
    grid.update(changed or {})
    return cells(grid)


def selected_band(shot, box):
    """(top, height) of a list's highlighted entry down the list at PROBE:
    the one run, ten pixels high at least, of coloured pixels (the
    highlight, drawn with a gradient when the list has the focus; text and
    the list's base are grey); None unless there is exactly one."""
    x, top, _, height = box
    coloured = [max(c) - min(c) > 60 for c in (shot.pixel(x + PROBE, y) for y in range(top, top + height))]
    runs = []
    y = 0
    while y < height:
        start = y
        while y < height and coloured[y] == coloured[start]:
            y += 1
        if coloured[start] and y - start >= 10:
            runs.append((top + start, y - start))
    return runs[0] if len(runs) == 1 else None


def wait_band(app, box, other_than=None):
    """The highlighted entry's band, once there is one and it is not other_than."""
    def moved():
        band = selected_band(app.screenshot(), box)
        return band if band is not None and band != other_than else None

    return xsession.wait_until(moved, 10, 0.05, "the list's highlight to move")


def answer_boxes(app, answers):
    """Answers one message box per key in answers, each as it comes, and
    returns their titles; fails if one more comes."""
    titles = []
    for answer in answers:
        box = app.next_box()
        titles.append(box.title)
        box.key(answer)
        box.wait_closed()
    app.wait_input_handled()
    return titles


class FilesTest(xsession.SessionTestCase):

    def setUp(self):
        self.pictures = xsession.PictureSet()

    def name(self, app, text, replace=False):
        app.click(*NAME_BOX)
        if replace:
            app.key("ctrl+a")
        app.type(text)

    def test_save_writes_the_layout_and_rewrites_it(self):
        with self.start_tessary() as app:
            path = os.path.join(app.folder, "first.lay")
            app.clear_layout()
            self.name(app, "first.lay")
            app.key("alt+s")
            wait_for_file(path, layout_bytes())

            app.click(*palette_option(LEFT, 1))
            app.click(*palette_option(MIDDLE, 4))
            app.click(*palette_option(RIGHT, 2))
            app.click(3 * 24 + 5, 5, LEFT)              # index 3
            app.click(31 * 24 + 5, 31 * 24 + 5, MIDDLE)  # index 1023
            app.click(5, 24 + 5, RIGHT)                 # index 32
            app.click(*palette_option(RIGHT, 6))
            app.click(7 * 24 + 5, 9 * 24 + 5, RIGHT)    # start at column 7, row 9
            app.click(*orientation_option(3))   # the right-hand arrow
            app.click(*first_entry(PERFECT_LIST))
            app.key("End")                              # 999, stored high byte first
            app.key("alt+s")
            wait_for_file(path, layout_bytes({3: 1, 1023: 4, 32: 2}, orientation_byte=3 * 64,
                                             column=7, row=9, perfect=999))

    def test_bad_values_answered_yes_are_repaired(self):
        with self.start_tessary(prepare=write_bad_layout) as app:
            self.name(app, "bad.lay")
            app.key("alt+l")
            self.assertEqual(answer_boxes(app, ["Return", "Return", "Return"]), BAD_TITLES)
            # Cell 37 became 0, orientation byte 69 orientation 1, column 45 column 0.
            loaded = {(40 % 32, 40 // 32): 4, (0, 3): 2, (31, 31): 5}
            app.wait_grid(self.pictures, all_zero(loaded), marker=(0, 3, 1))

            self.name(app, "checked.lay", replace=True)
            app.key("alt+s")
            wait_for_file(os.path.join(app.folder, "checked.lay"),
                          layout_bytes({40: 4, 96: 2, 1023: 5}, orientation_byte=64, column=0, row=3,
                                       perfect=10))
            self.assertEqual(read(os.path.join(app.folder, "bad.lay")), bad_layout())

    def test_bad_column_answered_no_clears_the_layout_and_the_name(self):
        with self.start_tessary(prepare=write_bad_layout) as app:
            self.name(app, "bad.lay")
            app.key("alt+l")
            self.assertEqual(answer_boxes(app, ["Return", "Return", "n"]), BAD_TITLES)
            app.wait_grid(self.pictures, all_zero(), marker=(0, 0, 0))

            # The name box is empty, so Save is disabled and writes nothing.
            before = sorted(os.listdir(app.folder))
            app.key("alt+s")
            app.wait_input_handled()
            self.assertEqual(sorted(os.listdir(app.folder)), before)
            self.assertEqual(read(os.path.join(app.folder, "bad.lay")), bad_layout())

            # A name typed now is the whole name, and the cleared layout,
            # orientation 0 included, is what gets saved.
            self.name(app, "after.lay")
            app.key("alt+s")
            wait_for_file(os.path.join(app.folder, "after.lay"), layout_bytes())

    def test_double_click_loads_the_file_and_clear_empties_the_grid(self):
        first = {(c, c): 1 + c % 5 for c in range(COLUMNS)}
        first.update({(31 - c, c): 1 + (c + 2) % 5 for c in range(0, COLUMNS, 3)})

        def prepare(folder):
            write(folder, "layout-a.lay", layout_bytes(cells(first), orientation_byte=2 * 64, column=5,
                                                       row=7, perfect=0))
            write(folder, "layout-b.lay", layout_bytes({k: 3 for k in range(COLUMNS * ROWS)}))

        with self.start_tessary(prepare=prepare) as app:
            entries = sorted((e for e in os.listdir(app.folder)
                              if os.path.isfile(os.path.join(app.folder, e))), key=str.lower)
            target = entries.index("layout-a.lay")
            self.assertGreater(target, 1)

            # The entries' height, from the highlight on the first two; the
            # second stays selected, so that the double-click must select its
            # own entry for the right file to load.
            app.click(FILE_LIST[0] + 40, FILE_LIST[1] + 9)
            top = wait_band(app, FILE_LIST)
            app.key("Down")
            second = wait_band(app, FILE_LIST, top)
            height = second[0] - top[0]
            app.double_click(FILE_LIST[0] + 40, top[0] + target * height + top[1] // 2)

            app.wait_grid(self.pictures, all_zero(first), marker=(5, 7, 2))
            app.wait_input_handled()

            app.key("alt+c")
            app.wait_grid(self.pictures, all_zero(), marker=(0, 0, 0))

    def test_save_after_opening_a_subfolder_writes_there(self):
        def prepare(folder):
            os.mkdir(os.path.join(folder, "sub"))

        with self.start_tessary(prepare=prepare) as app:
            here = os.path.join(app.folder, "moved.lay")
            app.clear_layout()
            self.name(app, "moved.lay")
            app.key("alt+s")
            wait_for_file(here, layout_bytes())

            app.click(*palette_option(LEFT, 1))
            app.click(6 * 24 + 5, 6 * 24 + 5)
            app.wait_grid(self.pictures, cells({(6, 6): 1}))

            # The open folder is highlighted; its first subfolder follows it.
            current = wait_band(app, FOLDER_LIST)
            app.click(FOLDER_LIST[0] + 40, current[0] + current[1] // 2)
            app.key("Down")
            sub = wait_band(app, FOLDER_LIST, current)
            app.double_click(FOLDER_LIST[0] + 40, sub[0] + sub[1] // 2)

            app.key("alt+s")
            wait_for_file(os.path.join(app.folder, "sub", "moved.lay"), layout_bytes({6 + 6 * 32: 1}))
            self.assertEqual(read(here), layout_bytes())

    def test_a_file_named_on_the_command_line_is_loaded_and_saved_back(self):
        other = os.path.join(self.session.folder, "other stages")
        os.makedirs(other, exist_ok=True)
        stage = os.path.join(other, "stage one.lay")
        write(other, "stage one.lay", layout_bytes({3: 2, 40: 5}, column=4, row=6))
        with self.start_tessary(args=[stage]) as app:
            app.wait_grid(self.pictures, all_zero({(3, 0): 2, (8, 1): 5}), marker=(4, 6, 0))
            # The panel names the file: Save writes it back, asking nothing.
            app.click(*palette_option(LEFT, 1))
            app.click(10 * 24 + 5, 5)
            app.key("alt+s")
            wait_for_file(stage, layout_bytes({3: 2, 40: 5, 10: 1}, column=4, row=6))
            app.wait_input_handled()

    def test_a_missing_file_on_the_command_line_is_said_and_not_made(self):
        missing = os.path.join(self.session.folder, "no such stage.lay")
        with self.start_tessary(args=[missing]) as app:
            self.assertEqual(answer_boxes(app, ["Return"]), ["Tessary"])
            # The editor opens as usual: a Clear shows the empty layout.
            app.clear_layout()
            app.wait_grid(self.pictures, all_zero(), marker=(0, 0, 0))
        self.assertFalse(os.path.exists(missing))

    def test_command_line_usage(self):
        for argv, status, usage_on in ((["--help"], 0, "stdout"), (["a.lay", "b.lay"], 2, "stderr"),
                                       (["--bogus"], 2, "stderr")):
            done = subprocess.run([xsession.config.tessary] + argv, capture_output=True, timeout=20,
                                  env=self.session.env)
            self.assertEqual(done.returncode, status, argv)
            self.assertIn(b"usage: tessary [FILE]", getattr(done, usage_on), argv)


def write_bad_layout(folder):
    write(folder, "bad.lay", bad_layout())


if __name__ == "__main__":
    xsession.main()

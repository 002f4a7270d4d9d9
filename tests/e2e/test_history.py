"""The undo history under real input: a click-and-draw stroke, a start
column picked in its list, a Load and a Clear, undone one by one with
Ctrl+Z and redone with Ctrl+Shift+Z and Ctrl+Y. After each key the layout
that Save writes is checked byte by byte. In the name box Ctrl+Z takes back
the typing there and leaves the layout alone."""

import os

import xsession
from geometry import COLUMN_LIST, COLUMNS, NAME_BOX, ROWS, cell_middle, first_entry, palette_option
from xsession import LEFT, layout_bytes, wait_for_file, write

STROKE_TOOL = 2
STROKE_ROW = 10
STROKE_COLUMNS = range(3, 13)
PAINTED = {column + STROKE_ROW * COLUMNS: STROKE_TOOL for column in STROKE_COLUMNS}
LOADED = "loaded.lay"
# Every code but 0 here and there, two of them over the stroke.
LOADED_CELLS = {index: 1 + index % 5 for index in range(3, COLUMNS * ROWS, 7)}
LOADED_START = (5, 7, 2)                      # column, row, orientation

# The layout at the start and after each step: the stroke, End in the
# start-column list, the Load, the Clear.
STATES = [layout_bytes(),
          layout_bytes(PAINTED),
          layout_bytes(PAINTED, column=31),
          layout_bytes(LOADED_CELLS, orientation_byte=LOADED_START[2] * 64, column=LOADED_START[0],
                       row=LOADED_START[1], perfect=321),
          layout_bytes()]

# The keys pressed, then the state they leave. The second key of the fourth
# and the last row finds no step left to undo or redo.
HISTORY_KEYS = [(["ctrl+z"], 3), (["ctrl+z"], 2), (["ctrl+z"], 1), (["ctrl+z", "ctrl+z"], 0),
                (["ctrl+shift+z"], 1), (["ctrl+y"], 2), (["ctrl+shift+z"], 3), (["ctrl+y", "ctrl+y"], 4)]


class HistoryTest(xsession.SessionTestCase):

    def setUp(self):
        self.pictures = xsession.PictureSet()

    def save(self, app, name, wanted, replace=True):
        """Saves under name, typed over the name box's text, and checks the
        file. With replace false the name box has the focus already and
        name goes on after its text: a click there could make a
        double-click with an earlier one, which selects the text. Tab then
        takes the focus on to the file list, where Ctrl+Z is the window's."""
        if replace:
            app.click(*NAME_BOX)
            app.key("ctrl+a")
        app.type(name)
        app.key("alt+s")
        wait_for_file(os.path.join(app.folder, name), wanted)
        app.key("Tab")

    def test_each_step_undone_and_redone(self):
        with self.start_tessary(prepare=lambda folder: write(folder, LOADED, STATES[3])) as app:
            app.click(*palette_option(LEFT, STROKE_TOOL))
            app.drag(cell_middle(STROKE_COLUMNS[0], STROKE_ROW), cell_middle(STROKE_COLUMNS[-1], STROKE_ROW))
            app.wait_grid(self.pictures, PAINTED)

            # The click on the entry selected already changes nothing, so it
            # is no step; End is one.
            app.click(*first_entry(COLUMN_LIST))
            app.key("End")

            app.click(*NAME_BOX)
            app.type(LOADED)
            app.key("alt+l")
            loaded = {index: LOADED_CELLS.get(index, 0) for index in range(COLUMNS * ROWS)}
            app.wait_grid(self.pictures, loaded, marker=LOADED_START)

            app.key("alt+c")
            app.wait_grid(self.pictures, dict.fromkeys(range(COLUMNS * ROWS), 0), marker=(0, 0, 0))

            # Clear has emptied the name box and its own history: Ctrl+Z there
            # takes back the typing, and the Clear stays.
            app.click(*NAME_BOX)
            app.type("typo")
            app.key("ctrl+z")
            self.save(app, "cleared.lay", STATES[4], replace=False)

            for n, (keys, state) in enumerate(HISTORY_KEYS):
                app.key(*keys)
                self.save(app, f"{n}-state{state}.lay", STATES[state])


if __name__ == "__main__":
    xsession.main()

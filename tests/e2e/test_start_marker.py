"""The start marker follows the start-column list under real pointer and
keyboard input."""

import os

import xsession
from geometry import CELL, COLUMN_LIST, GAP

PROBE_X = COLUMN_LIST[0] + 20        # right of the entries' digits, left of the scroll bar


class StartMarkerTest(xsession.SessionTestCase):

    def setUp(self):
        self.arrow = xsession.read_gif(os.path.join(xsession.config.pictures, "zoduv0.gif"))

    def assertMarkerOnColumn(self, shot, column, columns_left):
        background = shot.pixel(*GAP)
        self.assertEqual(shot.differences(column * CELL, 0, self.arrow, background), [],
                         f"the marker's picture over column {column}")
        for left in columns_left:
            self.assertEqual({shot.pixel(x, y) for x in range(left * CELL, (left + 1) * CELL)
                              for y in range(CELL)}, {background}, f"column {left} left empty")

    def list_rows(self, shot):
        """The list's base colour and the height of an entry, measured on
        the entry selected at start-up, which is the first."""
        base = shot.pixel(PROBE_X, COLUMN_LIST[1] + COLUMN_LIST[3] - 3)
        top = COLUMN_LIST[1] + 1
        height = 0
        while shot.pixel(PROBE_X, top + height) != base:
            height += 1
        self.assertTrue(8 <= height <= 30, f"an entry {height} pixels high")
        return base, height

    def selected_row(self, shot, base, height):
        """The index of the one entry drawn highlighted."""
        top = COLUMN_LIST[1] + 1
        rows = [k for k in range(COLUMN_LIST[3] // height)
                if shot.pixel(PROBE_X, top + k * height + height // 2) != base]
        self.assertEqual(len(rows), 1, "one entry of the list is highlighted")
        return rows[0]

    def entry(self, k, height):
        return PROBE_X, COLUMN_LIST[1] + 1 + k * height + height // 2

    def test_click_entry_then_down_key_moves_marker(self):
        with self.start_tessary() as app:
            shot = app.screenshot()
            self.assertMarkerOnColumn(shot, 0, [3, 4])
            base, height = self.list_rows(shot)

            app.click(*self.entry(3, height))
            shot = self.wait_for_marker(app, 3)
            self.assertEqual(self.selected_row(shot, base, height), 3)
            self.assertMarkerOnColumn(shot, 3, [0, 4])

            app.key("Down")
            shot = self.wait_for_marker(app, 4)
            self.assertEqual(self.selected_row(shot, base, height), 4)
            self.assertMarkerOnColumn(shot, 4, [0, 3])

    def test_left_drag_moves_marker_and_right_click_does_not(self):
        with self.start_tessary() as app:
            base, height = self.list_rows(app.screenshot())

            app.drag(self.entry(1, height), self.entry(5, height))
            shot = self.wait_for_marker(app, 5)
            self.assertEqual(self.selected_row(shot, base, height), 5)
            self.assertMarkerOnColumn(shot, 5, [0, 1])

            # Neither moves the selection: Down then goes on from entry 5.
            for button in (3, 2):          # xdotool's right and middle buttons
                app.click(*self.entry(2, height), button)
            app.key("Down")
            shot = self.wait_for_marker(app, 6)
            self.assertEqual(self.selected_row(shot, base, height), 6)
            self.assertMarkerOnColumn(shot, 6, [2, 3, 5])

    def wait_for_marker(self, app, column):
        def arrived():
            shot = app.screenshot()
            return shot if not shot.differences(column * CELL, 0, self.arrow, shot.pixel(*GAP)) else None

        return xsession.wait_until(arrived, 5, what=f"the marker over column {column}")


if __name__ == "__main__":
    xsession.main()

"""Painting under real pointer input: a tool chosen in each palette, a cell
painted with each button, a quick click-and-draw stroke, the start-position
tool and a press on the marker, and a drag with click-and-draw switched off;
every cell is read back from screenshots against the picture set."""

from fractions import Fraction

import xsession
from geometry import CELL, COLUMNS, ROWS, cell_middle, palette_option
from xsession import LEFT, MIDDLE, RIGHT, cells

START_TOOL = 6

# A quick stroke: the press, then four jumps of many cells each, the third
# one leaving the grid and the window at the bottom and the fourth coming
# back. None of its segments passes a cell corner.
STROKE = [(2 * CELL + 5, 20 * CELL + 7),      # press on (2, 20)
          (14 * CELL + 17, 20 * CELL + 15),   # twelve cells to the right
          (24 * CELL + 9, 27 * CELL + 13),    # a diagonal, ten columns and seven rows
          (27 * CELL + 15, 850),              # below the window
          (30 * CELL + 6, 29 * CELL + 18)]    # back onto the grid


def crossed_cells(start, end):
    """The cells, on the grid or off it, whose squares the straight segment
    from start to end passes through, pointer positions being whole pixels.
    Refuses a segment whose cells would depend on where in its pixel the
    pointer lies, or that passes a corner, where either side cell may count."""
    def crossings(a, b):
        low, high = sorted((a, b))
        return {Fraction(k * CELL - a, b - a) for k in range(low // CELL + 1, high // CELL + 1)
                if a != b and low < k * CELL <= high}

    def cells_along(a, b):
        xs, ys = crossings(a[0], b[0]), crossings(a[1], b[1])
        if xs & ys:
            raise ValueError(f"the segment {a} to {b} passes a cell corner")
        stops = sorted({Fraction(0), Fraction(1)} | xs | ys)
        found = []
        for t0, t1 in zip(stops, stops[1:]):
            t = (t0 + t1) / 2
            cell = tuple(int((p + (q - p) * t) // CELL) for p, q in zip(a, b))
            if not found or found[-1] != cell:
                found.append(cell)
        return found

    found = cells_along(start, end)
    half = Fraction(1, 2)
    if cells_along(tuple(p + half for p in start), tuple(p + half for p in end)) != found:
        raise ValueError(f"the segment {start} to {end} runs too close to a corner")
    return found


def on_grid(cells_passed):
    return [(c, r) for c, r in cells_passed if 0 <= c < COLUMNS and 0 <= r < ROWS]


class PaintingTest(xsession.SessionTestCase):

    def setUp(self):
        self.pictures = xsession.PictureSet()

    def test_buttons_stroke_and_start_tool_paint_the_grid(self):
        with self.start_tessary() as app:
            app.key("alt+c")
            grid = {(c, r): 0 for c in range(COLUMNS) for r in range(ROWS)}
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))

            for button, tool in ((LEFT, 3), (MIDDLE, 4), (RIGHT, 5)):
                app.click(*palette_option(button, tool))
            for column, (button, tool) in zip((10, 11, 12), ((LEFT, 3), (MIDDLE, 4), (RIGHT, 5))):
                app.click(*cell_middle(column, 3), button)
                grid[(column, 3)] = tool
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))

            # Each jump must show every cell of its segment before the next
            # one goes, so that no motion is merged with the next.
            app.mouse_down(*STROKE[0], LEFT)
            grid[(2, 20)] = 3
            app.wait_grid(self.pictures, cells({(2, 20): 3}))
            for start, end in zip(STROKE, STROKE[1:]):
                app.mouse_move(*end)
                leg = on_grid(crossed_cells(start, end))
                grid.update((cell, 3) for cell in leg)
                app.wait_grid(self.pictures, cells({cell: 3 for cell in leg}))
            app.mouse_up(LEFT)
            # The release ended the stroke: moving on paints nothing.
            for position in (cell_middle(5, 8), cell_middle(9, 14), cell_middle(1, 30)):
                app.mouse_move(*position)
            app.wait_input_handled()
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))

            # The start-position tool moves the marker over a painted cell,
            # which keeps its picture; a press on the marker paints that cell.
            app.click(*palette_option(MIDDLE, START_TOOL))
            app.click(*cell_middle(12, 3), MIDDLE)
            app.wait_grid(self.pictures, cells(grid), marker=(12, 3, 0))
            app.click(*cell_middle(12, 3), LEFT)
            grid[(12, 3)] = 3
            app.wait_grid(self.pictures, cells(grid), marker=(12, 3, 0))

    def test_drag_without_click_and_draw_paints_the_pressed_cell_only(self):
        with self.start_tessary() as app:
            # Until a cell is painted it shows no picture; the marker's cell
            # (0, 0) shows the arrow over the window's background.
            blank = {(c, r): None for c in range(COLUMNS) for r in range(ROWS) if (c, r) != (0, 0)}
            app.wait_grid(self.pictures, cells(blank))

            app.key("alt+d")
            app.click(*palette_option(LEFT, 2))
            app.mouse_down(*cell_middle(4, 6), LEFT)
            for position in (cell_middle(9, 6), cell_middle(9, 12), cell_middle(3, 12)):
                app.mouse_move(*position)
            app.mouse_up(LEFT)
            app.wait_input_handled()
            app.wait_grid(self.pictures, cells({**blank, (4, 6): 2}))


if __name__ == "__main__":
    xsession.main()

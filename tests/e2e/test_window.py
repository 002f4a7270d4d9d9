"""The real window: its title and size, the grid lines behind "Show Grid",
the three ways to end the program, and a start without pictures."""

import xsession
from geometry import CELL, EXIT_BUTTON, GAP, GRID, LINE_DASH, line_ink

LINE_COLOUR = (0, 0, 0)        # the window-text colour of the default palette


def line_points(vertical, at):
    """The pixels of the grid line at x = at (vertical) or y = at, end to end."""
    if vertical:
        return [(at, y) for y in range(GRID + 1)]
    return [(x, at) for x in range(GRID + 1)]


def line_pixels(shot, vertical, at):
    return {shot.pixel(*point) for point in line_points(vertical, at)}


def line_shown(shot, vertical, at, background):
    """Whether the line shows from end to end over bare cells: its dashes in
    the window-text colour, the window's between them."""
    return all(shot.pixel(*point) == (LINE_COLOUR if line_ink(*point) else background)
               for point in line_points(vertical, at))


class WindowTest(xsession.SessionTestCase):

    def test_title_and_client_size(self):
        with self.start_tessary() as app:
            self.assertEqual(self.session.window_name(app.window), "Tessary 1.02")
            self.assertEqual(app.size, (1117, 769))
            # The menu bar adds height above the client area, the status bar below.
            self.assertEqual(app.window_size[0], 1117)
            self.assertGreater(app.window_size[1], 769)

    def test_show_grid_access_key_shows_and_hides_every_line(self):
        # The two lines at 768 lie outside the cells, an inner one among
        # them, and the lines at 0 run over the marker.
        lines = {"x = 768": (True, GRID), "y = 768": (False, GRID),
                 "x = 168": (True, 7 * CELL), "y = 168": (False, 7 * CELL)}
        with self.start_tessary() as app:
            shot = app.screenshot()
            background = shot.pixel(*GAP)
            self.assertNotEqual(background, LINE_COLOUR)
            for name, (vertical, at) in lines.items():
                self.assertEqual(line_pixels(shot, vertical, at), {background}, f"hidden line {name}")

            app.key("alt+g")
            shot = wait_for_lines(app, True, lines, background)
            self.assertEqual(shot.pixel(0, 2 * LINE_DASH), LINE_COLOUR, "x = 0 over the marker")
            self.assertEqual(shot.pixel(2 * LINE_DASH, 0), LINE_COLOUR, "y = 0 over the marker")
            for x in (7 * CELL - 1, 7 * CELL + 1):
                self.assertEqual(shot.pixel(x, 100), background, "a line is one pixel wide")

            app.key("alt+g")
            wait_for_lines(app, False, lines, background)

    def test_exit_and_close_end_the_program(self):
        ways = {"Exit clicked": lambda app: app.click(*EXIT_BUTTON),
                "Alt+E": lambda app: app.key("alt+e"),
                "close control": lambda app: app.close_window()}
        for way, end in ways.items():
            with self.subTest(way), self.start_tessary() as app:
                end(app)
                self.assertEqual(app.wait_exit(5), 0)

    def test_start_without_pictures_tells_and_goes_on(self):
        with self.start_tessary(pictures=False) as app:
            # The box's text cannot be read from outside (its label is not
            # selectable and Ctrl+C copies nothing on X11); the window's own
            # test checks it.
            box = app.message_box("Tessary")
            box.key("Return")
            box.wait_closed()
            self.assertTrue(app.running())
            app.wait_painted()
            # The marker shows a stand-in where its picture is missing.
            shot = app.screenshot()
            marker = {shot.pixel(x, y) for x in range(CELL) for y in range(CELL)}
            self.assertNotEqual(marker, {shot.pixel(*GAP)})

            app.key("alt+g")
            wait_for_lines(app, True, {"x = 768": (True, GRID)}, shot.pixel(*GAP))
            app.key("alt+e")
            self.assertEqual(app.wait_exit(5), 0)


def wait_for_lines(app, shown, lines, background):
    """The first screenshot in which each of lines, {name: (vertical, at)},
    is shown (or hidden: background) from end to end. The window's repaint
    reaches the X server as several rectangles, so a screenshot can fall
    between two of them."""
    def turned():
        shot = app.screenshot()
        done = all(line_shown(shot, *line, background) if shown else line_pixels(shot, *line) == {background}
                   for line in lines.values())
        return shot if done else None

    state = "shown" if shown else "hidden"
    return xsession.wait_until(turned, 5, what=f"the lines {', '.join(lines)} to be {state} from end to end")


if __name__ == "__main__":
    xsession.main()

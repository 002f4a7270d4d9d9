"""The window on screens that do not hold the designed window: a 1366 x 768
laptop screen with a window manager, where the framed window keeps within
the screen and the user paints cell (31, 31), saves and exits; and a screen
at 1.5 device pixels to a pixel, where cells and lines are drawn in whole
device pixels."""

import os
import shutil
import subprocess
import time
import unittest

import xsession
from geometry import COLUMNS, LINE_DASH, ROWS

LINE_COLOUR = (0, 0, 0)    # the window-text colour of the default palette


class WindowManager:
    """Debian's openbox on the session's display, ended by its pid."""

    def __init__(self, session):
        if shutil.which("openbox") is None:
            raise RuntimeError("openbox is not installed (package openbox)")
        self.session = session
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=session.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # It manages the screen once it names itself on the root window.
        xsession.wait_until(self._running, 10.0, 0.1, "openbox to manage the screen")

    def _running(self):
        done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.session.env,
                              capture_output=True, timeout=xsession.COMMAND_TIMEOUT)
        return b"window id" in done.stdout

    def stop(self):
        xsession.end_process(self.process)


def client_geometry(session, window):
    """(x, y, width, height) of a window on the screen, framed or not (xdotool
    counts a framed window's place twice)."""
    out = session.run("xwininfo", "-id", str(window)).decode()
    values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    return tuple(int(values[key]) for key in keys)


def frame_of(session, window):
    """(left, top, right, bottom) of the window with its frame, from the
    _NET_FRAME_EXTENTS the window manager sets."""
    x, y, width, height = client_geometry(session, window)
    out = session.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS").decode()
    left, right, top, bottom = (int(value) for value in out.split("=")[1].split(","))
    return x - left, y - top, x + width + right, y + height + bottom


def grid_lines(shot, x, top, bottom, dash=LINE_DASH):
    """The rows from top to bottom at which column x, or the column a dash
    (in screen pixels) to its right, shows a grid line: a line is dashed,
    and of two points a dash apart one lies on a dash of the window-text
    colour."""
    return [y for y in range(top, bottom) if LINE_COLOUR in (shot.pixel(x, y), shot.pixel(x + dash, y))]


class LaptopScreenTest(unittest.TestCase):

    def setUp(self):
        self.session = xsession.XSession(size=(1366, 768)).start()
        self.addCleanup(self.session.close)
        self.manager = WindowManager(self.session)
        self.addCleanup(self.manager.stop)

    def test_whole_grid_shows_and_every_command_is_in_reach(self):
        session = self.session
        with session.start_tessary(name=self.id(), wait=False) as app:
            app.window = xsession.wait_until(app._main_window, xsession.START_TIMEOUT, 0.1, "the window")[0]
            # The window is refitted once the frame is known.
            xsession.wait_until(lambda: frame_of(session, app.window)[3] <= 768, 10.0, 0.1,
                                "the framed window within the screen")
            time.sleep(0.5)
            left, top, right, bottom = frame_of(session, app.window)
            self.assertGreaterEqual(left, 0)
            self.assertGreaterEqual(top, 0)
            self.assertLessEqual(right, 1366)
            self.assertLessEqual(bottom, 768)
            x, y, width, height = client_geometry(session, app.window)
            session.focus(app.window)

            # Grid lines show where the cells are: the grid's top line is the
            # first line below the menu bar, and the lines down its left edge
            # lie one cell apart.
            session.key("alt+g")
            time.sleep(0.5)
            shot = session.screenshot()
            lines = xsession.wait_until(lambda: grid_lines(session.screenshot(), x + 1, y, y + height), 5.0, 0.1,
                                        "the grid lines")
            grid_top = lines[0]
            spacing = {b - a for a, b in zip(lines[6:], lines[7:])}
            self.assertEqual(len(spacing), 1, f"lines at {lines}")
            side = spacing.pop()
            self.assertLess(side, 24)
            # The whole grid shows: its bottom line too.
            self.assertLess(grid_top + ROWS * side, y + height)
            self.assertEqual(grid_lines(shot, x + 1, grid_top + ROWS * side, grid_top + ROWS * side + 1),
                             [grid_top + ROWS * side])

            # Cell (31, 31), painted with code 2 for the left button.
            client_left, client_top = x, grid_top
            session.click(client_left + 772 + 4 + 48 * 2 + 22, client_top + 308 + 16 + 20)
            corner = (x + 31 * side, grid_top + 31 * side)
            before = session.screenshot().block(corner[0] + 1, corner[1] + 1, side - 1, side - 1)
            session.click(corner[0] + side // 2, corner[1] + side // 2)
            xsession.wait_until(
                lambda: session.screenshot().block(corner[0] + 1, corner[1] + 1, side - 1, side - 1) != before,
                5.0, 0.1, "cell (31, 31) painted")

            # Save under a name typed in the name box, with the button.
            name_box = (client_left + 772 + 172, client_top + 236 + 12)
            save_button = (client_left + 940 + 40, client_top + 268 + 18)
            exit_button = (client_left + 772 + 22, client_top + 660 + 20)
            for point in (name_box, save_button, exit_button):
                self.assertLess(point[0], x + width)
                self.assertLess(point[1], y + height)
            session.click(*name_box)
            session.type("laptop.lay")
            session.click(*save_button)
            saved = os.path.join(app.folder, "laptop.lay")
            xsession.wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) == 1032, 5.0, 0.1,
                                "the saved layout")
            with open(saved, "rb") as layout:
                data = layout.read()
            self.assertEqual(data[31 + 31 * COLUMNS], 2)
            self.assertEqual(data.count(2), 1)

            session.click(*exit_button)
            self.assertEqual(app.wait_exit(5), 0)


class ScaledScreenTest(unittest.TestCase):
    """QT_SCALE_FACTOR=1.5 on a 1920 x 1080 screen: 1280 x 720 pixels, too
    low for the designed window."""

    def setUp(self):
        self.session = xsession.XSession(size=(1920, 1080)).start()
        self.addCleanup(self.session.close)

    def test_cells_and_lines_in_whole_device_pixels(self):
        session = self.session
        pictures = xsession.PictureSet()
        with session.start_tessary(name=self.id(), env={"QT_SCALE_FACTOR": "1.5"}, wait=False) as app:
            app.window = xsession.wait_until(app._main_window, xsession.START_TIMEOUT, 0.1, "the window")[0]
            time.sleep(1.0)
            x, y, width, height = client_geometry(session, app.window)
            self.assertLessEqual(x + width, 1920)
            self.assertLessEqual(y + height, 1080)
            session.focus(app.window)
            # At 32 pixels a cell, 48 device pixels: two to each of the
            # picture's pixels.
            session.key("ctrl+0", "ctrl+equal")
            session.key("alt+g")
            time.sleep(0.5)
            # A dash is 4 pixels, 6 device pixels.
            dash = LINE_DASH * 3 // 2
            lines = xsession.wait_until(lambda: grid_lines(session.screenshot(), x + 1, y, y + height, dash), 5.0, 0.1,
                                        "the grid lines")
            grid_top = lines[0]
            self.assertEqual({b - a for a, b in zip(lines[1:6], lines[2:7])}, {48}, f"lines at {lines}")
            shot = session.screenshot()
            # A line is one device pixel: the pixels beside it are no line.
            for row in lines[1:4]:
                self.assertEqual(grid_lines(shot, x + 1, row - 1, row + 2, dash), [row])

            # Paint cell (2, 2) with code 1's picture from the left palette,
            # then hide the lines and read the cell back.
            palette = (x + round((772 + 4 + 48 * 1 + 22) * 1.5), grid_top + round((308 + 16 + 20) * 1.5))
            session.click(*palette)
            corner = (x + 2 * 48, grid_top + 2 * 48)
            session.click(corner[0] + 24, corner[1] + 24)
            session.key("alt+g")
            picture = pictures.cells[1]
            behind = shot.pixel(x + 1 + 48, grid_top + 48 + 1)  # an empty cell's background
            doubled = [[colour for colour in row for _ in (0, 1)] for row in picture for _ in (0, 1)]
            xsession.wait_until(lambda: not session.screenshot().differences(corner[0], corner[1], doubled, behind),
                                5.0, 0.1, "cell (2, 2) with each picture pixel as 2 x 2 device pixels")


if __name__ == "__main__":
    xsession.main()

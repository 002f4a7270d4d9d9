"""The grid's gestures with real modifier keys held at the press, and Copy
and Paste through the real X clipboard, read and set with xclip."""

import subprocess

import xsession
from geometry import COLUMNS, ROWS, cell_middle, palette_option
from xsession import LEFT, cells


class GesturesTest(xsession.SessionTestCase):

    def setUp(self):
        self.pictures = xsession.PictureSet()
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.kill()
            server.wait()

    def clipboard(self, target="UTF8_STRING", check=True):
        return self.session.run("xclip", "-o", "-selection", "clipboard", "-t", target, check=check).decode()

    def set_clipboard(self, text):
        # xclip serves the selection until another owner takes it; -quiet
        # keeps it in the foreground instead of forking a server whose start
        # races with the first request.
        server = subprocess.Popen(["xclip", "-i", "-quiet", "-selection", "clipboard"], env=self.session.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server.stdin.write(text.encode())
        server.stdin.close()
        self.servers.append(server)
        # Until xclip owns the selection, reading it fails or gives the old text.
        xsession.wait_until(lambda: self.clipboard(check=False) == text, 10, 0.1, "xclip to hold the clipboard")

    def modified_press(self, app, keys, start, end=None, escape=False):
        """Holds keys, presses the left button at start, drags to end, with
        escape presses Esc (the keys still down), and lets go of both."""
        for key in keys:
            self.session.xdotool("keydown", key)
        app.mouse_down(*cell_middle(*start), LEFT)
        if end:
            app.mouse_move(*cell_middle(*end))
        if escape:
            self.session.xdotool("key", "Escape")
        app.mouse_up(LEFT)
        for key in reversed(keys):
            self.session.xdotool("keyup", key)
        app.wait_input_handled()

    def test_fill_rectangle_and_selection_copied(self):
        with self.start_tessary() as app:
            app.focus()
            app.clear_layout()
            app.click(*palette_option(LEFT, 2))
            # Ctrl + press fills the empty grid, every cell joined to the pressed one.
            self.modified_press(app, ["ctrl"], (5, 5))
            grid = {(c, r): 2 for c in range(COLUMNS) for r in range(ROWS)}
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))

            # Shift + drag fills the rectangle from the press to the release.
            app.click(*palette_option(LEFT, 4))
            self.modified_press(app, ["shift"], (9, 7), (6, 9))
            grid.update({(c, r): 4 for c in range(6, 10) for r in range(7, 10)})
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))
            # Esc with Shift still down drops the rectangle.
            self.modified_press(app, ["shift"], (12, 12), (14, 14), escape=True)
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))

            # Ctrl + Shift + drag selects; Copy puts its block on the X clipboard.
            self.modified_press(app, ["ctrl", "shift"], (5, 7), (7, 8))
            app.key("ctrl+c")
            app.wait_input_handled()
            self.assertEqual(self.clipboard(), "244\n244\n")
            self.assertIn("image/png", self.clipboard("TARGETS").split())

    def test_stroke_mirrored_both_ways_shows_every_image(self):
        """Each move paints four far-apart cells, each repainted on the
        screen on its own; nothing between them changes. The check comes
        while the button is still down: the release repaints the grid."""
        with self.start_tessary() as app:
            app.focus()
            app.clear_layout()
            for _ in range(3):   # Off, then Left–Right, Top–Bottom, Both Ways
                app.key("ctrl+m")
            app.click(*palette_option(LEFT, 3))
            app.mouse_down(*cell_middle(2, 5), LEFT)
            for column in range(3, 8):
                app.mouse_move(*cell_middle(column, 5))
            grid = {image: 3 for column in range(2, 8)
                    for image in [(column, 5), (31 - column, 5), (column, 26), (31 - column, 26)]}
            app.wait_grid(self.pictures, cells(grid), marker=(0, 0, 0))
            app.mouse_up(LEFT)

    def test_block_pasted_under_the_pointer(self):
        with self.start_tessary() as app:
            app.focus()
            app.clear_layout()
            self.set_clipboard("53\n35\n")
            app.mouse_move(*cell_middle(20, 11))
            app.key("ctrl+v")
            # The paste waits for xclip to answer; the keys after it must not
            # overtake it. The pasted block is the selection, whose outline
            # would hide the cells' edges from the check.
            app.wait_input_handled()
            app.key("Escape")
            app.wait_grid(self.pictures, cells({(20, 11): 5, (21, 11): 3, (20, 12): 3, (21, 12): 5,
                                                (22, 11): 0, (19, 11): 0}))


if __name__ == "__main__":
    xsession.main()

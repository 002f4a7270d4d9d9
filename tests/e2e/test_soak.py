"""A soak of the real editor: a few thousand random presses, strokes,
releases, palette and list clicks and key presses from a fixed seed, with
saves, loads and clears between them (--actions N sets how many; the quick
test run takes a shorter session than the gate). Afterwards the window still answers,
the saved files read back to what the window shows, and the resident memory
has stayed within 5 MiB of what it was after the warm-up."""

import argparse
import os
import random
import sys
import time

import xsession
from geometry import (CELL, COLUMN_LIST, GAP, GRID, GRID_LINE, NAME_BOX, ORIENTATION_OPTIONS, PALETTE_FRAMES,
                      PERFECT_LIST, ROW_LIST, orientation_option, palette_option)

SEED = 20261212
ACTIONS = 3000          # unless --actions says otherwise
WARM_UP = 300
BATCH = 30
MEMORY_SLACK_KIB = 5 * 1024

LISTS = (COLUMN_LIST, ROW_LIST, PERFECT_LIST)
LIST_KEYS = ("Up", "Down", "Page_Up", "Page_Down", "Home", "End", "a")
NAMES = ("soak one", "soak two", "soak three")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


class Soak:
    """Turns random choices into xdotool commands, sent in batches."""

    def __init__(self, app, rng):
        self.app, self.rng = app, rng
        self.held = set()
        self.pending = []
        self.saved = {}
        # The name of the file the editor last loaded or saved: a Save over
        # any other existing file asks first, and the soak agrees.
        self.known = None

    def point(self, x, y):
        return list(self.app.at(x, y))

    def cell(self):
        return self.point(self.rng.randrange(GRID), self.rng.randrange(GRID))

    def anywhere(self):
        # Moves of a stroke also leave the grid, into the panel and beyond
        # the window (the screen has no negative positions).
        x, y = self.point(self.rng.randrange(-40, 1117 + 60), self.rng.randrange(-40, 769 + 60))
        return [max(x, 0), max(y, 0)]

    def send(self, *args):
        # xdotool's click waits 100 ms after each; a press and a release do not.
        for arg in args:
            if self.pending and self.pending[-1] == "click":
                self.pending[-1:] = ["mousedown", str(arg), "mouseup", str(arg)]
            else:
                self.pending.append(str(arg))

    def flush(self):
        if self.pending:
            self.app.session.xdotool(*self.pending, timeout=60)
            self.pending = []

    def release_all(self):
        for button in sorted(self.held):
            self.send("mouseup", button)
        self.held.clear()

    def action(self):
        kind = self.rng.choices(
            ("press", "stroke", "hold", "release", "palette", "orientation", "list", "keys", "switch"),
            weights=(20, 20, 5, 5, 10, 5, 15, 15, 2))[0]
        button = self.rng.choice((1, 2, 3))
        if kind == "press" and not self.held:
            self.send("mousemove", *self.cell(), "click", button)
        elif kind == "stroke" and not self.held:
            self.send("mousemove", *self.cell(), "mousedown", button)
            for _ in range(self.rng.randrange(1, 6)):
                self.send("mousemove", *self.anywhere())
            self.send("mouseup", button)
        elif kind == "hold":
            # A press that stays down while others come and go.
            if button not in self.held:
                self.send("mousemove", *self.cell(), "mousedown", button)
                self.held.add(button)
        elif kind == "release" and self.held:
            self.send("mousemove", *self.anywhere(), "mouseup", self.held.pop())
        elif self.held:
            self.send("mousemove", *self.anywhere())
        elif kind == "palette":
            button = self.rng.choice(sorted(PALETTE_FRAMES))
            k = self.rng.randrange(7)
            self.send("mousemove", *self.point(*palette_option(button, k)), "click", 1)
        elif kind == "orientation":
            index = self.rng.randrange(len(ORIENTATION_OPTIONS))
            self.send("mousemove", *self.point(*orientation_option(index)), "click", 1)
        elif kind == "list":
            left, top, width, height = self.rng.choice(LISTS)
            self.send("mousemove", *self.point(left + 15, top + 4 + self.rng.randrange(height - 8)),
                      "click", button)
        elif kind == "keys":
            left, top, _, height = self.rng.choice(LISTS)
            self.send("mousemove", *self.point(left + 15, top + height // 2), "click", 1,
                      "key", *self.rng.choices(LIST_KEYS, k=3))
        elif kind == "switch":
            self.send("key", self.rng.choice(("alt+g", "alt+d")))

    def name(self, name):
        # "type" takes the rest of its command line as text, so it goes last.
        self.send("mousemove", *self.point(*NAME_BOX), "click", 1, "key", "ctrl+a", "type", "--", name)
        self.flush()

    def agree_to_replace(self):
        """Answers the question before a Save replaces a file with Y."""
        self.flush()
        session = self.app.session

        def box():
            return [w for w in session.windows(".*", self.app.process.pid) if w != self.app.window]
        question = xsession.wait_until(box, 10, 0.1, "the question before replacing a file")[0]
        session.focus(question)
        session.key("y")
        xsession.wait_until(lambda: not box(), 10, 0.1, "the question to close")
        session.focus(self.app.window)

    def file_command(self):
        self.release_all()
        choice = self.rng.choice(("save", "save", "load", "clear"))
        name = self.rng.choice(NAMES)
        if choice == "save":
            exists = os.path.exists(os.path.join(self.app.folder, name))
            self.name(name)
            self.send("key", "alt+s")
            if exists and name != self.known:
                self.agree_to_replace()
            self.saved[name] = True
            self.known = name
        elif choice == "load":
            self.name(name)
            self.send("key", "alt+l")
            self.known = name
        else:
            self.send("key", "alt+c")
        # An access key clicks its button a moment later; let the command
        # run before the next one types into the name box.
        self.flush()
        self.app.wait_painted(timeout=30)


class SoakTest(xsession.SessionTestCase):

    def setUp(self):
        pictures = xsession.config.pictures
        self.cells = [xsession.read_gif(os.path.join(pictures, f"{code}.gif")) for code in range(6)]
        self.arrows = [xsession.read_gif(os.path.join(pictures, f"zoduv{k}.gif")) for k in range(4)]

    def assertWindowShows(self, app, layout):
        """Every cell shows the picture of its code, the marker its
        orientation's arrow over the start cell."""
        shot = app.screenshot()
        column, row, orientation = layout[1026], layout[1028], layout[1024] // 64
        wrong = []
        for index in range(1024):
            x, y = index % 32 * CELL, index // 32 * CELL
            picture = self.cells[layout[index]]
            if (index % 32, index // 32) == (column, row):
                arrow = self.arrows[orientation]
                picture = [[arrow[j][i] or picture[j][i] for i in range(CELL)] for j in range(CELL)]
            if shot.differences(x, y, picture, None):
                wrong.append(index)
        self.assertEqual(wrong, [], "cells that do not show their layout")

    def wait_saved(self, path, before):
        def written():
            if not os.path.exists(path) or os.path.getmtime(path) == before:
                return None
            with open(path, "rb") as file:
                data = file.read()
            return data if len(data) == 1032 else None
        return xsession.wait_until(written, 10, 0.1, f"{path} to be saved")

    def settle(self, app):
        # The window has caught up once two screenshots in a row agree.
        app.wait_painted(timeout=30)

    def test_soak(self):
        rng = random.Random(SEED)
        with self.start_tessary() as app:
            soak = Soak(app, rng)
            app.focus()
            soak.send("key", "alt+c")
            warm_memory = None
            started = time.monotonic()
            for done in range(1, ACTIONS + 1):
                soak.action()
                if done % 200 == 0:
                    soak.file_command()
                if done % BATCH == 0:
                    soak.flush()
                    boxes = [w for w in app.session.windows(".*", app.process.pid) if w != app.window]
                    self.assertEqual(boxes, [], f"no box opens during the soak (after {done} actions)")
                    self.assertTrue(app.running(), f"tessary still runs after {done} actions")
                if done == WARM_UP:
                    soak.release_all()
                    soak.flush()
                    self.settle(app)
                    warm_memory = resident_kib(app.process.pid)
            soak.release_all()
            soak.flush()
            self.settle(app)
            memory = resident_kib(app.process.pid)
            print(f"{ACTIONS} actions in {time.monotonic() - started:.1f} s; "
                  f"resident {warm_memory} KiB after the warm-up, {memory} KiB at the end")
            # AddressSanitizer holds freed memory back on purpose; there the
            # leak check at the exit below stands in for this one.
            if not os.environ.get("TESSARY_SANITIZE"):
                self.assertLessEqual(abs(memory - warm_memory), MEMORY_SLACK_KIB)

            # The grid lines would hide pixels of the cells.
            shot = app.screenshot()
            if shot.pixel(*GRID_LINE) != shot.pixel(*GAP):
                soak.send("key", "alt+g")
            path = os.path.join(app.folder, "final")
            soak.name("final")
            soak.send("key", "alt+s")
            soak.flush()
            layout = self.wait_saved(path, None)
            self.settle(app)
            self.assertWindowShows(app, layout)

            # Cleared, then loaded again: the window shows the file once more.
            soak.send("key", "alt+c")
            soak.flush()
            self.settle(app)
            soak.name("final")
            soak.send("key", "alt+l")
            soak.flush()
            self.settle(app)
            self.assertWindowShows(app, layout)
            for name in soak.saved:
                self.assertEqual(os.path.getsize(os.path.join(app.folder, name)), 1032, name)

            # The window still answers: Exit ends it cleanly.
            app.key("alt+e")
            self.assertEqual(app.wait_exit(30), 0)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--actions", type=int, default=ACTIONS)
    options, rest = parser.parse_known_args()
    if options.actions < WARM_UP:
        sys.exit(f"--actions must be at least the warm-up, {WARM_UP}")
    ACTIONS = options.actions
    sys.argv[1:] = rest
    xsession.main()

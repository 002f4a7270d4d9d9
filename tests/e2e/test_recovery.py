"""Unsaved layouts kept for recovery, seen from outside: the file that a
killed editor leaves, the last change kept by each way the program ends,
the next start that asks nothing and loads the layout back through File ›
Recovered Layouts, two editors at once, a recovery folder that cannot be
written, and one on a drive whose every call stalls.

Each test keeps its recovery folder in a state folder of its own
(XDG_STATE_HOME); files there are checked byte by byte."""

import datetime
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import xsession
from geometry import (COLUMNS, EXIT_BUTTON, FILE_LIST, GAP, LOAD_BUTTON, ROWS, cell_middle, first_entry,
                      orientation_option, palette_option)
from xsession import LEFT, RIGHT, cells, layout_bytes, read, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
import stalled_mount  # noqa: E402

RUN_FILE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)(-\d+)?( .+|\.lay)$")
INTERVAL = 2.0          # seconds between two writes of a run's file, at least
START_TOOL = 6

# Two changes: cell (3, 4), then cell (20, 9) as well, both painted with code 1.
FIRST = {(3, 4): 1}
SECOND = {(3, 4): 1, (20, 9): 1}

# The ways to end the program: what does it, and the exit status.
ENDINGS = [
    ("SIGTERM", lambda app: os.kill(app.process.pid, signal.SIGTERM), -signal.SIGTERM),
    ("SIGHUP", lambda app: os.kill(app.process.pid, signal.SIGHUP), -signal.SIGHUP),
    ("SIGINT", lambda app: os.kill(app.process.pid, signal.SIGINT), -signal.SIGINT),
    ("Exit button", lambda app: app.click(*EXIT_BUTTON), 0),
    ("Ctrl+Q", lambda app: app.key("ctrl+q"), 0),
    ("close control", lambda app: app.close_window(), 0),
]

INK = 100               # a menu pixel darker than this in each channel is text


def recovery_folder(state):
    return os.path.join(state, "tessary", "recovered")


def run_files(state):
    """{name: bytes} of the run files in the recovery folder of state."""
    folder = recovery_folder(state)
    if not os.path.isdir(folder):
        return {}
    return {name: read(os.path.join(folder, name)) for name in sorted(os.listdir(folder))
            if RUN_FILE.match(name)}


def wait_kept(state, *layouts, timeout=10.0):
    """Waits until the run files hold exactly the layouts, in any order;
    returns the run files."""
    wanted = sorted(layouts)
    last = [None]

    def kept():
        last[0] = run_files(state)
        return sorted(last[0].values()) == wanted

    try:
        wait_until(kept, timeout, 0.05, "the run files")
        return last[0]
    except AssertionError:
        raise AssertionError(f"after {timeout:g} s the run files are {describe(last[0])}") from None


def describe(files):
    """The run files by name, each with the cells that are not 0."""
    return {name: {k: data[k] for k in range(len(data)) if data[k]} for name, data in files.items()}


def paint(app, codes, tool=None):
    """Clicks each cell of codes, {(column, row): code}, with the left
    button, whose tool is the code (chosen first when tool is None)."""
    for (column, row), code in codes.items():
        if code != tool:
            app.click(*palette_option(LEFT, code))
            tool = code
        app.click(*cell_middle(column, row))


def main_thread_ended(pid):
    """Whether the main thread of the process has ended, which ends the
    program; another of its threads may still be held in a system call."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")


def files_under(folder):
    """{path: bytes} of the files under folder, but the harness's logs of
    what programs wrote on their output."""
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            if not name.endswith(".log") and os.path.isfile(path):
                found[path] = read(path)
    return found


def open_file_menu(app):
    """Opens File with Alt+F and returns the menu's screen position and its
    ink as it settles: rows of text, "#" where text is and "." elsewhere.
    The pointer goes off the menu first, since an entry under it is
    highlighted. The menu stays open."""
    app.mouse_move(*GAP)
    app.key("alt+f")
    menu = wait_until(app.boxes, 5, 0.05, "the File menu")[0]
    x, y, width, height = app.session.geometry(menu)
    last = [None]

    def settled():
        shot = app.session.screenshot()
        # Two pixels in from the edge: the frame is no text.
        ink = ["".join("#" if max(shot.pixel(x + i, y + j)) < INK else "." for i in range(2, width - 2))
               for j in range(2, height - 2)]
        same = ink == last[0]
        last[0] = ink
        return ink if same and any("#" in row for row in ink) else None

    return (x, y), wait_until(settled, 5, 0.1, "the File menu to be painted")


def close_menu(app):
    # The first Escape closes the menu, the second leaves the menu bar.
    app.session.key("Escape", "Escape")
    wait_until(lambda: not app.boxes(), 5, 0.05, "the File menu to close")


def entry_rows(ink):
    """(top, bottom) of the text of Recovered Layouts: the line of text just
    above Exit, the last. A gap of a row or two, as above an underline,
    lies within a line."""
    lines = []
    for j, row in enumerate(ink):
        if "#" in row:
            if lines and j - lines[-1][1] <= 3:
                lines[-1][1] = j
            else:
                lines.append([j, j])
    return tuple(lines[-2])


def entry_ink(menus):
    """The ink of the entry in each of menus, (position, ink), over the rows
    that the entry's text takes in any of them; the menus must lie at one
    place."""
    if len({position for position, _ in menus}) != 1:
        raise AssertionError(f"the menus lie at {[position for position, _ in menus]}")
    spans = [entry_rows(ink) for _, ink in menus]
    top, bottom = min(s[0] for s in spans), max(s[1] for s in spans)
    return [ink[top:bottom + 1] for _, ink in menus]


def ink_width(rows):
    return max(row.rfind("#") + 1 for row in rows)


class RecoveryTest(xsession.SessionTestCase):

    def setUp(self):
        self.pictures = xsession.PictureSet()

    def state(self):
        return tempfile.mkdtemp(prefix="state-", dir=self.session.folder)

    def start(self, state, wait=True, env=None):
        return self.start_tessary(env={"XDG_STATE_HOME": state, **(env or {})}, wait=wait)

    def test_a_killed_editor_leaves_its_layout(self):
        state = self.state()
        before = datetime.datetime.now().replace(microsecond=0)
        with self.start(state) as app:
            shown = datetime.datetime.now()
            paint(app, FIRST)
            changed = time.monotonic()
            app.wait_grid(self.pictures, cells(FIRST))
            time.sleep(max(0.0, changed + 3.0 - time.monotonic()))
            app.process.kill()
            self.assertEqual(app.wait_exit(), -signal.SIGKILL)

        files = run_files(state)
        self.assertEqual(list(files.values()), [layout_bytes(cells(FIRST))], describe(files))
        # Nothing else is left in the folder, a temporary file of the write
        # included. A layout without a name is kept as "<run's start>.lay".
        self.assertEqual(os.listdir(recovery_folder(state)), list(files))
        name = next(iter(files))
        match = re.fullmatch(r"(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)\.lay", name)
        self.assertTrue(match, name)
        stamp = datetime.datetime.strptime(match[1], "%Y-%m-%d %H-%M-%S")
        self.assertTrue(before <= stamp <= shown, f"{name}: the run started between {before} and {shown}")

    def test_each_ending_keeps_the_last_change(self):
        """The second change comes within the interval after the first was
        kept, so only the end keeps it; the end comes at once."""
        for way, end, status in ENDINGS:
            with self.subTest(way):
                state = self.state()
                with self.start(state) as app:
                    paint(app, FIRST)
                    wait_kept(state, layout_bytes(cells(FIRST)))
                    first_kept = time.monotonic()
                    paint(app, {(20, 9): 1}, tool=1)
                    app.wait_grid(self.pictures, cells(SECOND))
                    self.assertEqual(list(run_files(state).values()), [layout_bytes(cells(FIRST))])
                    # Only a check made well within the interval shows that
                    # the second change was not kept already.
                    self.assertLess(time.monotonic() - first_kept, INTERVAL - 0.4)

                    ending = time.monotonic()
                    end(app)
                    self.assertEqual(app.wait_exit(5), status)
                    took = time.monotonic() - ending
                print(f"\n{way}: ended {took:.2f} s after", file=sys.stderr, end="")
                files = run_files(state)
                self.assertEqual(list(files.values()), [layout_bytes(cells(SECOND))], describe(files))
                self.assertLess(took, 1.0)

    def test_the_next_start_asks_nothing_and_loads_the_layout_back(self):
        state = self.state()
        layout = {(3, 4): 1, (10, 20): 2, (31, 31): 5}
        wanted = layout_bytes(cells(layout), orientation_byte=3 * 64, column=7, row=9)
        with self.start(state) as first:
            # No run has ended yet: the entry shows no count.
            plain = open_file_menu(first)
            close_menu(first)
            paint(first, layout)
            first.click(*palette_option(RIGHT, START_TOOL))
            first.click(*cell_middle(7, 9), RIGHT)
            first.click(*orientation_option(3))
            wait_kept(state, wanted)
            first.process.kill()
            first.wait_exit()

        with self.start(state) as app:
            # The window shows as at any start: no box, no cell pictures.
            app.wait_input_handled()
            app.wait_grid(self.pictures, dict.fromkeys(range(COLUMNS * ROWS)))
            counted = open_file_menu(app)
            before, after = entry_ink([plain, counted])
            width = ink_width(before)
            self.assertEqual([row[:width] for row in after], [row[:width] for row in before],
                             "the entry no longer starts with its text")
            self.assertGreater(ink_width(after), width + 8, "the entry shows no count")
            self.session.key("r")
            wait_until(lambda: not app.boxes(), 5, 0.05, "the File menu to close")

            # The panel shows the recovery folder: the file of the ended run,
            # there alone, is the first in the list.
            app.click(*first_entry(FILE_LIST))
            app.click(*LOAD_BUTTON)
            loaded = {index: 0 for index in range(COLUMNS * ROWS)}
            loaded.update(cells(layout))
            app.wait_grid(self.pictures, loaded, marker=(7, 9, 3))
            app.wait_input_handled()

            # This run's own unsaved layout is no ended run's: the count stays.
            paint(app, {(0, 31): 4})
            wait_kept(state, wanted, layout_bytes(cells({**layout, (0, 31): 4}), orientation_byte=3 * 64,
                                                  column=7, row=9))
            again = open_file_menu(app)
            close_menu(app)
            shown, shown_again = entry_ink([counted, again])
            self.assertEqual(shown_again, shown, "the count changed")

    def test_two_editors_at_once_keep_two_files(self):
        """Started together early in a second, the two runs mostly share
        their start's stamp. The first holds on to it after its file has gone,
        for as long as it runs, and the second takes the next."""
        state = self.state()
        mine, theirs = layout_bytes(cells({(3, 4): 1})), layout_bytes(cells({(20, 9): 2}))
        time.sleep(1.05 - time.time() % 1)
        first, second = self.start(state, wait=False), self.start(state, wait=False)
        with first, second:
            first.wait_shown()
            second.wait_shown()
            # The windows lie one over the other: each is raised to be used.
            self.session.xdotool("windowraise", first.window)
            paint(first, {(3, 4): 1})
            wait_kept(state, mine)
            first.key("ctrl+z")
            wait_kept(state)
            self.session.xdotool("windowraise", second.window)
            paint(second, {(20, 9): 2})
            wait_kept(state, theirs)
            first.key("ctrl+y")
            files = wait_kept(state, mine, theirs)
        print(f"\nkept as {list(files)}", file=sys.stderr, end="")

    def test_a_read_only_folder_is_told_once_and_painting_goes_on(self):
        state = self.state()
        folder = recovery_folder(state)
        os.makedirs(folder)
        self.mount_read_only(folder)
        with self.start(state) as app:
            app.wait_input_handled()
            before = files_under(self.session.folder)
            paint(app, {(3, 4): 1})
            box = app.next_box()
            self.assertEqual(box.title, "Tessary")
            box.key("Return")
            box.wait_closed()

            # Later writes fail too, the one at the end included, and tell
            # nothing more.
            paint(app, {(5, 6): 2})
            time.sleep(INTERVAL + 0.3)
            paint(app, {(7, 8): 3})
            app.wait_input_handled()
            app.wait_grid(self.pictures, cells({(3, 4): 1, (5, 6): 2, (7, 8): 3}))
            time.sleep(INTERVAL + 0.5)
            app.wait_input_handled()
            app.key("ctrl+q")
            self.assertEqual(app.wait_exit(5), 0)

        # The layout went nowhere. The run's empty lock beside the folder
        # is the run's own, and the process may end before its writer's
        # thread has removed it.
        after = files_under(self.session.folder)
        lock = re.compile(re.escape(os.path.join(state, "tessary", "runs", "")) + r"[^/]+\.lock")
        changed = sorted(path for path in before.keys() | after.keys() if before.get(path) != after.get(path)
                         and not (lock.fullmatch(path) and after.get(path) == b""))
        self.assertEqual(changed, [])

    def mount_read_only(self, folder):
        """Mounts folder over itself, read-only: root writes even where the
        file rights forbid it. Skips the test where mount is not permitted."""
        bound = subprocess.run(["mount", "--bind", folder, folder], capture_output=True, text=True)
        if bound.returncode != 0:
            self.skipTest(f"no read-only mount can be made here: {bound.stderr.strip()}")
        self.addCleanup(subprocess.run, ["umount", "-l", folder], capture_output=True)
        locked = subprocess.run(["mount", "-o", "remount,bind,ro", folder], capture_output=True, text=True)
        if locked.returncode != 0:
            self.skipTest(f"no read-only mount can be made here: {locked.stderr.strip()}")

    def test_a_stalled_drive_holds_up_neither_painting_nor_the_end(self):
        missing = stalled_mount.missing_for_fuse()
        if missing:
            self.skipTest(f"no stalled mount can be made here: {missing}")
        mount_point = tempfile.mkdtemp(prefix="tessary-stalled-")
        self.addCleanup(os.rmdir, mount_point)
        server = stalled_mount.mount(mount_point, "stall=30")
        self.addCleanup(stalled_mount.unmount, mount_point, server)

        # LeakSanitizer stops every thread to look for leaks at the end, and
        # a thread held in the mount never stops: in the sanitizer build the
        # leak check is left out of this one run.
        quiet_leaks = {}
        if os.environ.get("TESSARY_SANITIZE"):
            quiet_leaks = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"}
        with self.start(os.path.join(mount_point, "folder"), env=quiet_leaks) as app:
            app.click(*palette_option(LEFT, 1))
            painted = {}
            # Strokes a second apart: the first asks for a write at once, the
            # later ones when the interval is out, all while the writer waits.
            for row in (4, 8, 12, 16):
                app.drag(cell_middle(2, row), cell_middle(12, row))
                drawn = time.monotonic()
                painted.update({(column, row): 1 for column in range(2, 13)})
                app.wait_grid(self.pictures, cells(painted))
                took = time.monotonic() - drawn
                print(f"\nstroke on row {row} shown {took:.2f} s after", file=sys.stderr, end="")
                self.assertLess(took, 2.0)
                time.sleep(max(0.0, drawn + 1.0 - time.monotonic()))

            # The program ends once the final wait is out. Until the mount
            # answers, the kernel holds the writer's thread, and with it the
            # process, even against SIGKILL: a call that the mount has taken
            # is waited out. Ending the mount lets it go.
            ending = time.monotonic()
            app.key("ctrl+q")
            wait_until(lambda: main_thread_ended(app.process.pid), 10, 0.05, "the main thread to end")
            took = time.monotonic() - ending
            self.assertIsNone(app.process.poll(), "no thread of the program waits on the mount")
            stalled_mount.unmount(mount_point, server)
            self.assertEqual(app.wait_exit(10), 0)
        print(f"\nExit ended the main thread {took:.2f} s after", file=sys.stderr, end="")
        self.assertLess(took, INTERVAL + 1.5)


if __name__ == "__main__":
    xsession.main()

"""Drives the real tessary binary on a private X server with real input.

Each test script starts its own Xvfb (a free display number comes back
through -displayfd, so scripts run in parallel under ctest -j), starts
tessary in a fresh temporary folder holding the picture set, and works it
with xdotool; what the user would see is read from screenshots, the screen's
pixels asked of the X server directly (GetImage). ImageMagick's convert
reads the picture set's GIF files and saves the screenshots of failures as
PNG.

There is no window manager: nothing gives a window the keyboard until
focus() does, message boxes included, and the window's close control is
reached by sending WM_DELETE_WINDOW (close_window), which is what a window
manager sends when the user clicks it.

Run one script, or one test of it, by hand from the repository root:

    cmake --build build --target tessary
    python3 -B tests/e2e/test_window.py --tessary build/src/tessary \\
        --pictures pictures -k grid

Options after the harness's own are unittest's (-k PATTERN, -v, a test
name). Screenshots of failures go to --artifacts (default: a new temporary
folder); their paths are printed. ctest runs them with the label "e2e":
ctest --test-dir build -L e2e --output-on-failure.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from geometry import CELL, CLIENT, COLUMNS, GRID_LINE, ROWS, STATUS_BAR

COMMAND_TIMEOUT = 10.0   # seconds for one xdotool or ImageMagick run, or X protocol call
# Seconds for Xvfb or tessary to come up. The sanitizer build starts
# several times slower, and the gate runs it beside the soak test.
START_TIMEOUT = 90.0 if os.environ.get("TESSARY_SANITIZE") else 15.0
SCREEN_SIZE = (1280, 1024)
MAIN_TITLE = "Tessary 1.02"
CELL_CODES = 6           # pictures 0.gif to 5.gif
ORIENTATIONS = 4         # arrows zoduv0.gif to zoduv3.gif
LINE_COLOUR = (0, 0, 0)  # the window-text colour of the default palette

# Filled from the command line by main().
config = argparse.Namespace(tessary=None, pictures=None, artifacts=None)

# The first line of a report of AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer, as a sanitizer build of tessary writes it.
SANITIZER_REPORT = re.compile(r"^==\d+==ERROR: \w+Sanitizer|: runtime error: ", re.MULTILINE)


def end_process(process, grace=5):
    """Ends a helper process: asked to end, then killed after grace seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def _die_with_parent():
    # A ctest timeout kills the harness outright; PR_SET_PDEATHSIG takes the
    # X server and the editor with it instead of leaving them behind. The
    # signal comes when the thread that started them ends, not the harness:
    # start them from the main thread.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)


def wait_until(condition, timeout=5.0, interval=0.05, what="the condition"):
    """Calls condition() until it returns a true value, and returns that
    value; fails the test when timeout seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ------------------------------------------------------------------ pictures

class Screenshot:
    """An RGB picture of the screen. Coordinates are relative to origin, so
    that a window's screenshot is read in the window's client coordinates."""

    def __init__(self, width, height, rgb, origin=(0, 0)):
        self.width, self.height, self.rgb, self.origin = width, height, rgb, origin

    def pixel(self, x, y):
        sx, sy = x + self.origin[0], y + self.origin[1]
        if not (0 <= sx < self.width and 0 <= sy < self.height):
            raise IndexError(f"pixel ({x}, {y}) lies off the screen")
        at = 3 * (sy * self.width + sx)
        return tuple(self.rgb[at:at + 3])

    def region(self, x, y, width, height):
        """Rows of (r, g, b) tuples."""
        return [[self.pixel(x + i, y + j) for i in range(width)] for j in range(height)]

    def block(self, x, y, width, height):
        """The RGB bytes of a rectangle, row after row: quick to compare
        with picture_bytes()."""
        sx, sy = x + self.origin[0], y + self.origin[1]
        if not (0 <= sx and sx + width <= self.width and 0 <= sy and sy + height <= self.height):
            raise IndexError(f"({x}, {y}, {width}, {height}) lies off the screen")
        return b"".join(self.rgb[3 * ((sy + j) * self.width + sx):3 * ((sy + j) * self.width + sx + width)]
                        for j in range(height))

    def differences(self, x, y, picture, behind):
        """Pixels where picture, drawn with its top-left corner at (x, y),
        does not show: an opaque pixel must show its own colour and a
        transparent one the colour behind. Returns [(x, y, seen, wanted)]."""
        found = []
        for j, row in enumerate(picture):
            for i, colour in enumerate(row):
                wanted = behind if colour is None else colour
                seen = self.pixel(x + i, y + j)
                if seen != wanted:
                    found.append((x + i, y + j, seen, wanted))
        return found

    def save_png(self, path):
        _magick("convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-",
                f"png:{path}", data=self.rgb)


def _magick(*argv, data=b""):
    """Runs an ImageMagick tool with data on its standard input; returns
    its standard output."""
    done = subprocess.run(argv, input=data, capture_output=True, timeout=COMMAND_TIMEOUT)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(argv)} failed ({done.returncode}): "
                           f"{done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def read_gif(path):
    """The first image of a GIF file as rows of (r, g, b) tuples, with None
    for a transparent pixel."""
    first = f"gif:{path}[0]"
    # An image smaller than the GIF's screen is laid at its place on a
    # transparent canvas of the screen's size (%W %H).
    width, height = map(int, _magick("identify", "-format", "%W %H", first).split())
    rgba = _magick("convert", first, "-background", "none", "-flatten", "-depth", "8", "rgba:-")
    if len(rgba) != 4 * width * height:
        raise RuntimeError(f"convert gave {len(rgba)} bytes for the {width}x{height} picture {path}")
    pixels = [tuple(rgba[at:at + 3]) if rgba[at + 3] else None for at in range(0, len(rgba), 4)]
    return [pixels[y * width:(y + 1) * width] for y in range(height)]


def picture_bytes(picture, behind):
    """The RGB bytes that picture shows, row after row, drawn over behind:
    one colour, or a picture of the same size (for a picture with
    transparent pixels over another)."""
    out = bytearray()
    for j, row in enumerate(picture):
        for i, colour in enumerate(row):
            if colour is None:
                colour = behind[j][i] if isinstance(behind, list) else behind
            if colour is None:
                raise ValueError("a transparent pixel over a transparent one")
            out += bytes(colour)
    return bytes(out)


# The cell cursor's frame, drawn while the grid has the keyboard focus (a
# click gives it), lies within this many pixels of a cell's edge: the cells
# are told apart by what lies inside it.
CURSOR_FRAME = 4


def _inner(picture):
    return [row[CURSOR_FRAME:CELL - CURSOR_FRAME] for row in picture[CURSOR_FRAME:CELL - CURSOR_FRAME]]


class PictureSet:
    """The picture set handed to tessary, as the bytes that a grid cell
    shows: read_grid() tells which picture each cell shows."""

    def __init__(self, folder=None):
        folder = folder or config.pictures
        self.cells = [read_gif(os.path.join(folder, f"{k}.gif")) for k in range(CELL_CODES)]
        self.arrows = [read_gif(os.path.join(folder, f"zoduv{k}.gif")) for k in range(ORIENTATIONS)]
        for name, picture in [(f"{k}.gif", p) for k, p in enumerate(self.cells)] + \
                [(f"zoduv{k}.gif", p) for k, p in enumerate(self.arrows)]:
            if (len(picture[0]), len(picture)) != (CELL, CELL):
                raise ValueError(f"{name} is not {CELL} x {CELL} pixels; read_grid() needs that")
        self._shown = {picture_bytes(_inner(p), None): k for k, p in enumerate(self.cells)}
        self._under_arrow = [{picture_bytes(_inner(arrow), _inner(p)): k for k, p in enumerate(self.cells)}
                             for arrow in self.arrows]
        if len(self._shown) != CELL_CODES:
            raise ValueError("two cell pictures look alike inside the cell cursor's frame")

    def read_grid(self, shot, marker=None):
        """The code of the cell picture that each of the 1024 cells shows, in
        index order, None where a cell shows none of them (at start-up the
        cells show none). marker is (column, row, orientation): that cell
        must show the arrow of the orientation over its picture."""
        codes = []
        for index in range(COLUMNS * ROWS):
            column, row = index % COLUMNS, index // COLUMNS
            seen = shot.block(column * CELL + CURSOR_FRAME, row * CELL + CURSOR_FRAME,
                              CELL - 2 * CURSOR_FRAME, CELL - 2 * CURSOR_FRAME)
            if marker is not None and (column, row) == tuple(marker[:2]):
                codes.append(self._under_arrow[marker[2]].get(seen))
            else:
                codes.append(self._shown.get(seen))
        return codes


def grid_differences(seen, wanted):
    """Text naming each cell (column, row) where seen differs from wanted,
    a dict {cell index: code or None}; empty when they agree."""
    wrong = [f"({index % COLUMNS}, {index // COLUMNS}) shows {seen[index]}, not {code}"
             for index, code in sorted(wanted.items()) if seen[index] != code]
    if not wrong:
        return ""
    return f"{len(wrong)} cells differ: " + "; ".join(wrong[:12]) + (" ..." if len(wrong) > 12 else "")


def cells(codes):
    """{cell index: code} from {(column, row): code}."""
    return {column + row * COLUMNS: code for (column, row), code in codes.items()}


# ------------------------------------------------------------- the window and its files

LAYOUT_SIZE = 1032
LEFT, MIDDLE, RIGHT = 1, 2, 3           # xdotool's button numbers


def layout_bytes(codes=None, orientation_byte=0, column=0, row=0, perfect=0, fillers=(0, 0, 0)):
    """A layout file's 1032 bytes; codes is {cell index: byte}."""
    data = bytearray(LAYOUT_SIZE)
    for index, code in (codes or {}).items():
        data[index] = code
    data[1024:1032] = bytes([orientation_byte, fillers[0], column, fillers[1], row, fillers[2],
                             perfect >> 8, perfect & 0xFF])
    return bytes(data)


def read(path):
    with open(path, "rb") as source:
        return source.read()


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def wait_for_file(path, wanted, timeout=10.0):
    """Waits until the file holds exactly the bytes wanted; fails naming
    what differs."""
    def holds():
        try:
            return read(path) == wanted
        except FileNotFoundError:
            return False

    try:
        wait_until(holds, timeout, 0.05, path)
    except AssertionError:
        if not os.path.exists(path):
            raise AssertionError(f"{path} was not written") from None
        seen = read(path)
        wrong = [f"{k}: {seen[k]} not {wanted[k]}" for k in range(min(len(seen), len(wanted)))
                 if seen[k] != wanted[k]]
        raise AssertionError(f"{path} holds {len(seen)} bytes, not {len(wanted)}; "
                             f"differing bytes {wrong[:12]}") from None


# ------------------------------------------------------------- X protocol

class _XConnection:
    """Just enough of the X protocol for what xdotool cannot do: ask a
    window to close the way a window manager does, and read the screen's
    pixels without starting a program for each screenshot."""

    def __init__(self, display, timeout=COMMAND_TIMEOUT):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(timeout)
        self.socket.connect(f"/tmp/.X11-unix/X{display}")
        self.socket.sendall(struct.pack("<BxHHHH2x", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        body = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        if head[0] != 1:
            raise RuntimeError(f"X server refused the connection: {body[:head[1]]!r}")
        # The setup: the vendor's name and the pixmap formats come before the
        # first screen, whose first field is its root window.
        vendor_length, formats = struct.unpack_from("<H", body, 16)[0], body[21]
        self.lsb_first = body[22] == 0
        self.root = struct.unpack_from("<I", body, 32 + _padded(vendor_length) + 8 * formats)[0]

    def close(self):
        self.socket.close()

    def _read(self, size):
        data = bytearray(size)
        view = memoryview(data)
        done = 0
        while done < size:
            got = self.socket.recv_into(view[done:])
            if not got:
                raise RuntimeError("the X server closed the connection")
            done += got
        return bytes(data)

    def _packet(self):
        packet = self._read(32)
        if packet[0] == 0:
            raise RuntimeError(f"X error {packet[1]} for request {packet[10]}")
        if packet[0] == 1:
            packet += self._read(struct.unpack_from("<I", packet, 4)[0] * 4)
        return packet

    def _reply(self, request):
        self.socket.sendall(request)
        while True:
            packet = self._packet()
            if packet[0] == 1:
                return packet

    def _sync(self):
        # GetInputFocus has a reply; an error of an earlier request comes first.
        self._reply(struct.pack("<BxH", 43, 1))

    def intern_atom(self, name):
        name = name.encode()
        request = struct.pack("<BBHH2x", 16, 0, 2 + _padded(len(name)) // 4, len(name))
        return struct.unpack_from("<I", self._reply(request + _pad(name)), 8)[0]

    def screen_rgb(self, width, height):
        """The top-left width x height pixels of the screen, 3 bytes each.
        Xvfb's 24-bit screen sends 4 bytes a pixel, blue first."""
        if not self.lsb_first:
            raise RuntimeError("the X server sends its pixels most significant byte first")
        request = struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, 0, 0, width, height, 0xFFFFFFFF)
        pixels = self._reply(request)[32:]
        if len(pixels) != width * height * 4:
            raise RuntimeError(f"GetImage gave {len(pixels)} bytes for {width}x{height} pixels")
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        return bytes(rgb)

    def send_delete_window(self, window):
        protocols = self.intern_atom("WM_PROTOCOLS")
        delete = self.intern_atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
        self.socket.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        self._sync()


def _padded(size):
    return (size + 3) & ~3


def _pad(data):
    return data + b"\0" * (_padded(len(data)) - len(data))


# ------------------------------------------------------------------ session

class XSession:
    """A private Xvfb with the tools that work on it. Use it as a context
    manager, or call close(): it ends every program it started."""

    def __init__(self, size=SCREEN_SIZE, artifacts=None):
        self.size = size
        self.artifacts = artifacts
        self.folder = tempfile.mkdtemp(prefix="tessary-e2e-")
        self.display = None
        self.server = None
        self.programs = []
        self.runs = 0
        # The connection that screenshots read the screen through.
        self.pixels = None

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.close()

    def start(self):
        for tool in ("Xvfb", "xdotool", "convert", "identify"):
            if shutil.which(tool) is None:
                raise RuntimeError(f"{tool} is not installed (packages xvfb, xdotool, imagemagick)")
        readable, writable = os.pipe()
        log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        width, height = self.size
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writable), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{width}x{height}x24", "-dpi", "96"],
            pass_fds=(writable,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            preexec_fn=_die_with_parent)
        os.close(writable)
        log.close()
        try:
            self.display = self._read_display(readable)
        finally:
            os.close(readable)
        return self

    def _read_display(self, readable):
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([readable], [], [], left)[0]:
                raise RuntimeError(f"Xvfb did not start; see {self.folder}/xvfb.log")
            part = os.read(readable, 16)
            if not part:
                raise RuntimeError(f"Xvfb ended at start; see {self.folder}/xvfb.log")
            number += part
        return int(number)

    def close(self):
        for program in reversed(self.programs):
            program.stop()
        if self.pixels is not None:
            self.pixels.close()
            self.pixels = None
        if self.server is not None:
            end_process(self.server)
        shutil.rmtree(self.folder, ignore_errors=True)

    @property
    def env(self):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"):
            env.pop(name, None)
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # Layouts kept for recovery, and the settings, stay in the session's folder.
        state = os.path.join(self.folder, "state")
        config = os.path.join(self.folder, "config")
        # Qt asks the session bus at start-up whether a screen reader listens.
        # With no bus address libdbus "autolaunches" one: it forks the
        # program, threads and all, to run dbus-launch, and waits for that
        # child. The sanitizer build's allocator does not survive a fork while
        # another thread holds its lock, so that child can hang, and the
        # window with it. An address where no bus answers fails at once; the
        # tests of accessibility start a bus of their own and pass its address.
        no_bus = os.path.join(self.folder, "no-session-bus")
        env.update(DISPLAY=f":{self.display}", QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME=state,
                   XDG_CONFIG_HOME=config, DBUS_SESSION_BUS_ADDRESS=f"unix:path={no_bus}",
                   QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
        return env

    def run(self, *argv, timeout=COMMAND_TIMEOUT, check=True):
        """Runs a tool on this display; returns its standard output as bytes."""
        done = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout

    def xdotool(self, *args, timeout=COMMAND_TIMEOUT, check=True):
        return self.run("xdotool", *map(str, args), timeout=timeout, check=check).decode()

    def screenshot(self, origin=(0, 0)):
        if self.pixels is None:
            self.pixels = _XConnection(self.display)
        width, height = self.size
        return Screenshot(width, height, self.pixels.screen_rgb(width, height), origin)

    def save_screenshot(self, name):
        """Saves a screenshot as PNG in the artifacts folder; returns its path."""
        folder = self.artifacts or tempfile.mkdtemp(prefix="tessary-e2e-shots-")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(os.path.abspath(folder),
                            re.sub(r"[^\w.-]+", "_", name) + time.strftime("-%H%M%S.png"))
        self.screenshot().save_png(path)
        return path

    def windows(self, name, pid=None):
        """Ids of the visible windows whose name matches the regular expression."""
        args = ["search", "--all", "--onlyvisible", "--name", name]
        if pid is not None:
            args[1:1] = ["--pid", pid]
        return [int(line) for line in self.xdotool(*args, check=False).split()]

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        values = dict(line.split("=", 1)
                      for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def window_name(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def focus(self, window):
        """Gives the window the keyboard; without a window manager nothing else does."""
        self.xdotool("windowfocus", "--sync", window)

    def key(self, *combos):
        """Presses key combinations ("alt+g", "Down", "Return") on the focused window."""
        self.xdotool("key", "--delay", 30, *combos)

    def type(self, text):
        self.xdotool("type", "--delay", 30, "--", text)

    def click(self, x, y, button=1):
        """Clicks at a screen position."""
        self.xdotool("mousemove", x, y, "click", button)

    def double_click(self, x, y, button=1):
        """Two clicks 80 ms apart at a screen position."""
        self.xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, button)

    def drag(self, start, end, button=1, steps=8):
        """Presses at start, moves to end in steps and releases there."""
        args = ["mousemove", start[0], start[1], "mousedown", button]
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            args += ["sleep", 0.03, "mousemove", x, y]
        self.xdotool(*args, "sleep", 0.03, "mouseup", button)

    def close_window(self, window):
        """Sends WM_DELETE_WINDOW, as a window manager does for the close control."""
        connection = _XConnection(self.display)
        try:
            connection.send_delete_window(window)
        finally:
            connection.close()

    def start_tessary(self, folder=None, pictures=True, name="tessary", prepare=None, env=None, wait=True,
                      args=()):
        """Starts tessary with folder as its current directory and args as
        its arguments. Without a
        folder it gets a fresh one, holding a copy of the picture set unless
        pictures is false; prepare(folder), if given, then adds what the
        test needs there. env, a dict, sets environment variables over the
        session's (XDG_STATE_HOME for a recovery folder of the test's own).
        Returns once its window is on the screen; with wait false, at once,
        and wait_shown() waits for the window."""
        self.runs += 1
        run = os.path.join(self.folder, f"run{self.runs}")
        os.makedirs(run)
        if folder is None:
            folder = os.path.join(run, "work")
            os.makedirs(folder)
            if pictures:
                copy_pictures(folder)
            if prepare is not None:
                prepare(folder)
        program = Tessary(self, folder, os.path.join(run, "tessary.log"), name, env, args)
        self.programs.append(program)
        try:
            program.start(wait)
        except BaseException:
            program.report_failure()
            raise
        return program


def copy_pictures(folder):
    """Copies the picture set into folder."""
    for entry in os.listdir(config.pictures):
        if entry.endswith(".gif"):
            shutil.copy(os.path.join(config.pictures, entry), folder)


def start_session(artifacts=None):
    """Starts a private X server; returns its XSession."""
    session = XSession(artifacts=artifacts or config.artifacts)
    try:
        return session.start()
    except BaseException:
        session.close()
        raise


# ------------------------------------------------------------------ tessary

class Tessary:
    """The running editor: its process, its main window and that window's
    client-area origin on the screen. All positions are client coordinates.
    As a context manager it saves a screenshot when the block fails and
    always ends the process; a block that passed still fails on a
    sanitizer report or an unexpected exit (assert_ended_well)."""

    status_seen = False   # wait_exit() was called: the test checks the status itself

    def __init__(self, session, folder, log, name, env=None, args=()):
        self.session, self.folder, self.log, self.name = session, folder, log, name
        self.args = list(args)
        self.env = dict(session.env, **(env or {}))
        self.process = None
        self.window = None
        self.origin = None
        self.size = None
        self.held = set()     # buttons that mouse_down pressed and mouse_up did not release

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self.report_failure()
        ended = self.process is not None and self.process.poll() is not None
        self.stop()
        if kind is None:
            self.assert_ended_well(ended)

    def start(self, wait=True):
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen([config.tessary] + self.args, cwd=self.folder, env=self.env,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                            preexec_fn=_die_with_parent)
        if wait:
            self.wait_shown()

    def wait_shown(self):
        """Waits for the window and for it to be painted."""
        self.window = wait_until(self._main_window, START_TIMEOUT, 0.1, "the window of tessary")[0]
        x, y, width, height = self.session.geometry(self.window)
        # Client positions count from the area between the menu bar and
        # the status bar, which fills the window's full width.
        self.window_size = (width, height)
        self.origin, self.size = (x, y + height - STATUS_BAR - CLIENT[1]), (width, CLIENT[1])
        self.wait_painted()

    def _main_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"tessary ended with status {self.process.returncode} "
                                 "before its window showed")
        return self.session.windows(f"^{re.escape(MAIN_TITLE)}$", self.process.pid)

    def wait_painted(self, timeout=10.0):
        """Waits until the window shows more than one colour (a window not
        yet painted shows one) and two screenshots in a row agree."""
        last = [None]

        def settled():
            rows = self._window_rows(self.screenshot())
            first = rows[0][:3]
            painted = any(row != first * (len(row) // 3) for row in rows)
            same = rows == last[0]
            last[0] = rows
            return painted and same

        wait_until(settled, timeout, 0.1, "the window to be painted")

    def _window_rows(self, shot):
        left, top = max(self.origin[0], 0), max(self.origin[1], 0)
        right = min(self.origin[0] + self.size[0], shot.width)
        bottom = min(self.origin[1] + self.size[1], shot.height)
        return [shot.rgb[3 * (y * shot.width + left):3 * (y * shot.width + right)] for y in range(top, bottom)]

    def output(self):
        with open(self.log, "rb") as log:
            return log.read().decode(errors="replace")

    def assert_ended_well(self, ended):
        """Fails the test when tessary's output holds a sanitizer report, or
        when it ended by itself (ended) with a status that no wait_exit()
        asked for and that is not 0. A leak is only found when tessary
        exits by itself; stop() kills it."""
        text = self.output().strip()
        if SANITIZER_REPORT.search(text):
            raise AssertionError(f"tessary's output holds a sanitizer report:\n{text}")
        status = self.process.returncode
        if ended and status != 0 and not self.status_seen:
            raise AssertionError(f"tessary ended with status {status}:\n{text}")

    def report_failure(self):
        try:
            path = self.session.save_screenshot(self.name)
            print(f"\nscreenshot of the failure: {path}", file=sys.stderr)
        except (OSError, RuntimeError, subprocess.SubprocessError) as error:
            print(f"\nno screenshot of the failure: {error}", file=sys.stderr)
        if self.process is not None:
            status = self.process.poll()
            print("tessary is still running" if status is None else f"tessary ended with status {status}",
                  file=sys.stderr)
        text = self.output().strip()
        if text:
            print(f"tessary's output:\n{text}", file=sys.stderr)

    def stop(self):
        # A test that failed during a drag must not leave the button down
        # for the next test on this X server.
        for button in sorted(self.held):
            self.session.xdotool("mouseup", button, check=False)
        self.held.clear()
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait(5)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=5.0):
        """The exit status, once the process has ended; fails the test if
        it is still running after timeout seconds."""
        try:
            self.status_seen = True
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"tessary still runs {timeout:g} s later") from None

    def at(self, x, y):
        """The screen position of a client position."""
        return self.origin[0] + x, self.origin[1] + y

    def screenshot(self):
        return self.session.screenshot(self.origin)

    def pixel(self, x, y):
        return self.screenshot().pixel(x, y)

    def region(self, x, y, width, height):
        return self.screenshot().region(x, y, width, height)

    def focus(self):
        self.session.focus(self.window)

    def click(self, x, y, button=1):
        self.session.click(*self.at(x, y), button)

    def drag(self, start, end, button=1, steps=8):
        self.session.drag(self.at(*start), self.at(*end), button, steps)

    def double_click(self, x, y, button=1):
        self.session.double_click(*self.at(x, y), button)

    def mouse_down(self, x, y, button=1):
        """Moves the pointer to (x, y) and presses the button there."""
        self.held.add(button)
        self.session.xdotool("mousemove", *self.at(x, y), "mousedown", button)

    def mouse_move(self, x, y):
        """One pointer motion to (x, y), with whatever buttons are down."""
        self.session.xdotool("mousemove", *self.at(x, y))

    def mouse_up(self, button=1):
        self.session.xdotool("mouseup", button)
        self.held.discard(button)

    def key(self, *combos):
        """Focuses the main window, then presses the keys."""
        self.focus()
        self.session.key(*combos)

    def type(self, text):
        self.focus()
        self.session.type(text)

    def close_window(self):
        """Uses the window's close control."""
        self.session.close_window(self.window)

    def boxes(self):
        """The visible windows of this process other than the main one."""
        return [window for window in self.session.windows(".*", self.process.pid) if window != self.window]

    def next_box(self, timeout=10.0):
        """Waits for a window of this process other than the main one, whatever
        its title (MessageBox.title); fails if two are shown."""
        shown = wait_until(self.boxes, timeout, 0.05, "a message box")
        if len(shown) > 1:
            raise AssertionError(f"{len(shown)} boxes at once: "
                                 + ", ".join(self.session.window_name(w) for w in shown))
        return MessageBox(self.session, shown[0])

    def clear_layout(self):
        """Clear layout by its access key. The button clicks a moment after
        the key, as an animated click; this returns once it has."""
        self.key("alt+c")
        self.wait_input_handled()

    def wait_input_handled(self, timeout=10.0):
        """Shows and hides the grid lines with Alt+G, waiting each time for
        the line at x = 768 to follow: then tessary has handled all input
        sent before, and no box blocks its window. Fails at once when a box
        is open."""
        for colour in (LINE_COLOUR, None):
            self.key("alt+g")

            def followed():
                shown = self.boxes()
                if shown:
                    raise AssertionError("a box is open: "
                                         + ", ".join(repr(self.session.window_name(w)) for w in shown))
                seen = self.pixel(*GRID_LINE)
                return seen == colour if colour is not None else seen != LINE_COLOUR

            wait_until(followed, timeout, 0.05, "Alt+G to show or hide the grid lines")

    def wait_grid(self, pictures, wanted, marker=None, timeout=10.0):
        """Waits until each cell index of wanted shows the picture of its
        code (None: none of the set); marker as PictureSet.read_grid(). On
        time-out fails naming the cells that differ. Returns the screenshot."""
        last = [None, None]

        def shown():
            shot = self.screenshot()
            last[:] = shot, grid_differences(pictures.read_grid(shot, marker), wanted)
            return shot if not last[1] else None

        try:
            return wait_until(shown, timeout, 0.05, "the grid")
        except AssertionError:
            raise AssertionError(f"after {timeout:g} s the grid still differs: {last[1]}") from None

    def message_box(self, title="Tessary", timeout=5.0):
        """Waits for a window of this process titled title, other than the main one."""
        def found():
            shown = self.session.windows(f"^{re.escape(title)}$", self.process.pid)
            return [window for window in shown if window != self.window]

        return MessageBox(self.session, wait_until(found, timeout, 0.1, f'a box titled "{title}"')[0])


class MessageBox:
    """A message box of the editor: a window of its own."""

    def __init__(self, session, window):
        self.session, self.window = session, window

    @property
    def title(self):
        return self.session.window_name(self.window)

    def key(self, *combos):
        self.session.focus(self.window)
        self.session.key(*combos)

    def shown(self):
        return self.window in self.session.windows(".*")

    def wait_closed(self, timeout=5.0):
        wait_until(lambda: not self.shown(), timeout, 0.1, "the box to close")


# ------------------------------------------------------------------ running

class SessionTestCase(unittest.TestCase):
    """Tests sharing one X server; each test starts the editors it needs
    with self.start_tessary(), inside a with block."""

    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = start_session()
        cls.addClassCleanup(cls.session.close)

    def start_tessary(self, folder=None, pictures=True, prepare=None, env=None, wait=True, args=()):
        return self.session.start_tessary(folder, pictures, name=self.id(), prepare=prepare, env=env, wait=wait,
                                          args=args)


def main():
    """Reads the harness's options, then runs the calling script's tests
    with unittest, which gets the rest of the command line."""
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tessary", required=True, help="the tessary binary")
    parser.add_argument("--pictures", required=True, help="the folder of the picture set")
    parser.add_argument("--artifacts", help="where screenshots of failures go")
    options, rest = parser.parse_known_args()
    config.tessary = os.path.abspath(options.tessary)
    config.pictures = os.path.abspath(options.pictures)
    config.artifacts = options.artifacts and os.path.abspath(options.artifacts)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)

"""The fault table: what the user sees, and what is on the disk afterwards,
when files, folders, drives and pictures go wrong under the window.

Each row prepares a fresh folder holding the picture set and the row's own
files, runs fault_driver there (the real window on the offscreen platform)
through the row's steps, and then checks

  - the exact messages the user was shown, in order, and nothing else;
  - every file and folder below the row's folder, byte for byte: as before
    the run, apart from the changes the row names;
  - that no step took long (nothing blocks) and, where the row says so, the
    window's state afterwards.

Full disks, read-only file systems and vanishing drives are small tmpfs
mounts, and a drive that does not answer is a FUSE mount whose every call
waits (tests/support/stallfs.py, served by Debian's python3-fuse), so the
script re-runs itself in a private mount namespace (unshare -m). Root passes every permission check, so rows about rights run
the window as the unprivileged user nobody (setpriv). Without root those
rows are skipped, with the reason. Standard library only.

Run by hand from the repository root:

    cmake --build build --target fault_driver
    python3 -B tests/faults/test_faults.py --driver build/tests/faults/fault_driver \\
        --pictures pictures -k disk_full

ctest runs it with --parts 3: three processes side by side, each with a third
of the rows.
"""

import argparse
import errno
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
from collections import namedtuple
from dataclasses import dataclass, field

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
import stalled_mount  # noqa: E402

LAYOUT_SIZE = 1032
NOBODY = 65534
RUN_TIMEOUT = 60.0        # seconds for one run of the window; a hang fails the row
STEP_LIMIT_MS = 2000      # no single action of the user may take longer
MEMORY_MARGIN_KIB = 50 * 1024
NAMESPACE_MARK = "TESSARY_FAULTS_IN_NAMESPACE"


config = argparse.Namespace(driver=None, pictures=None, no_mounts=None, no_fuse=None)
stall_servers = []     # the servers of the stalled mounts of the row that runs


def sample_layout():
    """A layout with every value in range and all six cell codes."""
    data = bytearray(i % 6 for i in range(1024)) + bytearray(8)
    data[1024] = 128          # orientation 2
    data[1026] = 9            # column
    data[1028] = 30           # row
    data[1030:1032] = b"\x03\xe7"   # perfect count 999
    return bytes(data)


SAMPLE = sample_layout()
EMPTY_LAYOUT = bytes(LAYOUT_SIZE)
# The empty layout with cell 0 painted 5, as the rows paint it before saving.
PAINTED = b"\x05" + EMPTY_LAYOUT[1:]
SAMPLE_PAINTED = b"\x05" + SAMPLE[1:]


def sized(size):
    """A file of size bytes: the sample layout, then a pattern."""
    data = SAMPLE + bytes(i % 251 for i in range(max(0, size - LAYOUT_SIZE)))
    return data[:size]


def loaded(data):
    """The layout the window holds after loading data (values in range)."""
    return (data + EMPTY_LAYOUT)[:LAYOUT_SIZE]


def picture(name):
    with open(os.path.join(config.pictures, name), "rb") as f:
        return f.read()


def huge_gif():
    """3.gif with its screen and image claiming 65535 x 65535 pixels."""
    data = bytearray(picture("3.gif"))
    data[6:10] = b"\xff\xff\xff\xff"
    at = 13 + ((3 << ((data[10] & 7) + 1)) if data[10] & 0x80 else 0)   # past the colour table
    while data[at] == 0x21:   # extension blocks before the image
        at += 2
        while data[at]:
            at += data[at] + 1
        at += 1
    assert data[at] == 0x2C, "no image descriptor"
    data[at + 5:at + 9] = b"\xff\xff\xff\xff"
    return bytes(data)


# ---------------------------------------------------------------------------
# A row of the table.
#
# setup: actions, in order, below the row's folder R (which already holds the
#   picture set and is the folder the window starts in):
#     ("file", rel, bytes[, mode])  ("sparse", rel, size)  ("dir", rel[, mode])
#     ("fifo", rel[, mode])
#     ("link", rel, existing rel): a second name for a file
#     ("symlink", rel, target)
#     ("chown", rel, uid)  ("tmpfs", rel, options)
#     ("fill", rel): fill the file system at rel until it is full
#     ("readonly", rel): remount the tmpfs at rel read-only
#     ("stalled", rel, options): mount at rel a file system whose every call
#       waits, with stallfs.py's options ("stall=1.5", "stall=1,fail=1");
#       the disk checks leave it out
#   What is made belongs to the user the window runs as, unless chown says.
# steps: the driver's arguments.
# shown: the messages, each "report: text", "notice title: text",
#   "question title: text -> answer" or "missing step argument".
# disk: rel -> the bytes expected afterwards, or None for gone; every other
#   entry must be exactly as before, with its kind, mode and owner.
# state: entries of the window's final state to compare ("contains x": x is
#   in the list; a dict, such as "enabled": {control: bool}, is compared
#   entry by entry).
# mounted: rel -> the bytes expected afterwards of a file in a stalled
#   mount, read back before the mount goes.
# "{R}" in steps, shown and state stands for the row's folder. Bytes in
# setup, pictures and disk may be given by a function.
# ---------------------------------------------------------------------------
@dataclass
class Row:
    name: str
    steps: list
    shown: list = field(default_factory=list)
    disk: dict = field(default_factory=dict)
    setup: list = field(default_factory=list)
    state: dict = field(default_factory=dict)
    user: str = "root"      # or "nobody", for rows about rights
    pictures: dict = field(default_factory=dict)   # picture -> bytes, "fifo", "dir" or a link's target
    memory: bool = False    # peak memory stays within the margin of a plain run
    mounted: dict = field(default_factory=dict)


def not_loaded(path, why):
    return f"report: The layout was not loaded.\n\n{path} {why}"


def not_saved(path, why):
    return f"report: The layout was not saved.\n\n{path} {why}"


def folder_failed(path, why):
    return f"report: The folder {path} cannot be opened: {why}."


def picture_at_start(reason):
    return ("report: These pictures could not be loaded from the folder {R}/:\n\n"
            f"3.gif {reason}\n\n"
            "Stand-ins are shown in their place. Start the editor from a folder that holds the picture set.")


def picture_later(reason):
    return f"report: The picture {{R}}/3.gif {reason}.\nA stand-in is shown in its place."


def odd_name(title, name, typed=None):
    """A file named name is listed, loaded by a click and saved over; a new
    file typed with the name typed is saved."""
    steps = ["--click-file", name, "--load", "--cell", "0=5", "--save"]
    disk = {name: SAMPLE_PAINTED}
    if typed is not None:
        steps += ["--name", typed, "--save"]
        disk[typed] = SAMPLE_PAINTED
    return Row(f"name {title}", setup=[("file", name, SAMPLE)], steps=steps, disk=disk)


def load_anyway(path, size):
    """The question before a Load of a file of another length, answered Yes."""
    return (f"question Tessary: {path} is {size} bytes, not {LAYOUT_SIZE}: it may not be a layout. "
            "Load it anyway? -> Yes")


def replace_asked(path, size=None):
    """The question before a Save replaces a file it did not load or save."""
    if size is None or size in (0, LAYOUT_SIZE):
        return f"asked: {path} already exists. Replace it?"
    return f"asked: {path} is {size} bytes and is not a layout. Replace it?"


def sized_file(size):
    """A file of size bytes loads as its first 1032 bytes, the rest as zeros,
    and a save keeps whatever lies past the 1032nd byte; a file of another
    length than 1032 (and not empty) is asked about before both."""
    data = sized(size)
    odd = size not in (0, LAYOUT_SIZE)
    return Row(f"file of {size} bytes", setup=[("file", "stage", data)],
               steps=["--click-file", "stage", "--load", "--cell", "0=5", "--save"],
               shown=[load_anyway("{R}/stage", size), replace_asked("{R}/stage", size)] if odd else [],
               disk={"stage": b"\x05" + loaded(data)[1:] + data[LAYOUT_SIZE:]},
               state={"layout": (b"\x05" + loaded(data)[1:]).hex()})


FULL_DISK = [("dir", "disk"), ("tmpfs", "disk", "size=64k")]
NO_SPACE = "cannot be written: No space left on device."
DENIED = "cannot be opened: Permission denied."
GONE = "cannot be opened: No such file or directory."
READ_ONLY_FS = "cannot be opened: Read-only file system."
SAVE_PAINTED = ["--cell", "0=5", "--save"]
STILL_SAVING = ("asked: The layout is still being saved to {R}/remote/new, and the save has not finished.\n\n"
                "If you quit now, it may not be saved.")
# Load, Save, Clear and the file panel, by their object names: off while a
# command waits for its file, each on its own.
ALL_COMMANDS_ON = {name: True for name in ("loadButton", "saveButton", "clearButton", "driveList", "folderList", "fileList", "nameEdit")}
# What goes on working meanwhile: Exit, the palettes, the start settings and
# the check boxes.
STILL_WORKING = ("exitButton", "warningsCheck", "gridLinesCheck", "clickAndDrawCheck", "startColumnList", "startRowList", "perfectList",
                 *[f"{palette}Tool{tool}" for palette in ("left", "wheel", "right")
                   for tool in (*[f"Code{code}" for code in range(6)], "StartPosition")],
                 *[f"orientation{way}" for way in ("Up", "Left", "Down", "Right")])
DISK = ["--open-dir", "{R}/disk"]

TABLE = [
    # A full disk: the room for the 1032 bytes is reserved before any byte
    # changes. tmpfs gives a file whole 4 KiB pages, so a file that has any
    # byte written already owns the room; only a file without a page (empty,
    # or sparse) needs more.
    # A folder that takes its time: the window goes on meanwhile (no step
    # waits for it), and the folder opened while it was being read stays,
    # the late answer dropped.
    Row("slow drive: another folder opened while one is being read",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.3")],
        steps=["--open-dir", "{R}/remote", "--cell", "0=5", "--open-dir", "{R}", "--wait", "4000"],
        state={"dir": "{R}", "label": "{R}", "layout": PAINTED.hex()}),
    Row("slow drive: a folder read at last",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.5")],
        steps=["--open-dir", "{R}/remote", "--settle", "6000"],
        state={"dir": "{R}/remote", "label": "{R}/remote", "files": ["stage"]}),
    Row("slow drive: a folder that fails after a while",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=1,fail=1")],
        steps=["--open-dir", "{R}/remote", "--settle", "6000"],
        shown=["report: The folder {R}/remote cannot be read: Input/output error."],
        state={"dir": "{R}", "label": "{R}"}),
    # Load and Save there: the click answers at once, the window is busy
    # until the file has answered, and then the layout or the file is right.
    Row("slow drive: load",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.8")],
        steps=["--open-dir", "{R}/remote", "--settle", "8000", "--click-file", "stage", "--load", "--settle", "8000"],
        state={"dir": "{R}/remote", "layout": SAMPLE.hex(), "enabled": ALL_COMMANDS_ON}),
    Row("slow drive: save under a new name, then load it back",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.3")],
        steps=["--open-dir", "{R}/remote", "--settle", "4000", "--name", "new", "--cell", "0=5", "--save",
               "--settle", "8000", "--clear", "--name", "new", "--load", "--settle", "6000"],
        state={"layout": PAINTED.hex(), "files": ["new", "stage"]}),
    # Exit while a save waits: the user is told that it has not finished,
    # and may keep waiting (Enter does that); once it has, the exit goes on
    # by itself, without a word. A save that fails then is told, and the
    # window stays, so that the layout can be saved elsewhere. An answer
    # that comes after the save has ended closes the window, whichever it is.
    Row("slow drive: exit while a save waits",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.5")],
        steps=["--name", "remote/new", "--cell", "0=5", "--save", "--exit", "Wait", "--settle", "10000"],
        shown=[STILL_SAVING, "closed: False"],
        state={"open": False},
        mounted={"remote/new": PAINTED}),
    Row("slow drive: Enter on the exit box keeps waiting",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.2")],
        steps=["--name", "remote/new", "--cell", "0=5", "--save", "--exit", "Enter", "--settle", "5000"],
        shown=[STILL_SAVING, "default: Keep Waiting", "closed: False"],
        state={"open": False},
        mounted={"remote/new": PAINTED}),
    Row("slow drive: exit while a save waits, and the save fails",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.3,full=1")],
        steps=["--name", "remote/new", "--cell", "0=5", "--save", "--exit", "Wait", "--settle", "10000"],
        shown=[STILL_SAVING, "closed: False", not_saved("{R}/remote/new", NO_SPACE)],
        state={"open": True, "layout": PAINTED.hex()}),
    Row("slow drive: exit box answered after the save has ended",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=0.2")],
        steps=["--name", "remote/new", "--cell", "0=5", "--save", "--exit", "Wait@settled"],
        shown=[STILL_SAVING, "closed: True"],
        mounted={"remote/new": PAINTED}),
    Row("slow drive: while a save waits, no other command and no other file",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=3")],
        steps=["--name", "remote/new", "--save", "--cell", "0=5", "--wait", "300"],
        state={"enabled": {**{name: False for name in ALL_COMMANDS_ON},
                           **{name: True for name in STILL_WORKING}},
               "layout": PAINTED.hex()}),
    # A drive that stops answering while a folder on it is shown: opening
    # the drive list asks it nothing (which drive holds the folder was
    # settled when the folder was read).
    Row("slow drive: the drive list opened after the folder's drive stopped answering",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=5,awake=5")],
        steps=["--open-dir", "{R}/remote", "--open-dir", "{R}/remote/folder", "--wait", "5500",
               "--pick-drive", "/"],
        state={"drive": "/"}),
    # While the folder list reads a slow folder, the file list says it is
    # being read too, rather than showing the files of the folder before.
    Row("slow drive: while a folder is being read, the files before are not shown",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=3"), ("file", "before", SAMPLE)],
        steps=["--open-dir", "{R}/remote", "--wait", "500"],
        state={"files": [], "dir": "{R}", "label": "Reading {R}/remote\u2026"}),
    Row("slow drive: exit while a folder is being read ends at once",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=3")],
        steps=["--open-dir", "{R}/remote", "--exit", "Quit"],
        shown=["closed: True"]),
    Row("slow drive: exit anyway while a save waits ends at once",
        setup=[("dir", "remote"), ("stalled", "remote", "stall=3")],
        steps=["--name", "remote/new", "--save", "--exit", "Quit"],
        shown=[STILL_SAVING, "closed: True"]),
    Row("disk full: save under a new name",
        setup=FULL_DISK + [("fill", "disk")],
        steps=DISK + ["--name", "new"] + SAVE_PAINTED,
        shown=[not_saved("{R}/disk/new", NO_SPACE)]),
    Row("disk without room for another name: load and save of a new name",
        setup=[("dir", "disk"), ("tmpfs", "disk", "size=64k,nr_inodes=2"), ("file", "disk/one", b"")],
        steps=DISK + ["--name", "new", "--load", "--save"],
        shown=[not_loaded("{R}/disk/new", "cannot be opened: No space left on device."),
               not_saved("{R}/disk/new", "cannot be opened: No space left on device.")]),
    Row("disk full: save over an empty file",
        setup=FULL_DISK + [("file", "disk/empty", b""), ("fill", "disk")],
        steps=DISK + ["--click-file", "empty"] + SAVE_PAINTED,
        shown=[replace_asked("{R}/disk/empty"), not_saved("{R}/disk/empty", NO_SPACE)]),
    Row("disk full: save over a 1031-byte file without blocks",
        setup=FULL_DISK + [("sparse", "disk/short", 1031), ("fill", "disk")],
        steps=DISK + ["--click-file", "short"] + SAVE_PAINTED,
        shown=[replace_asked("{R}/disk/short", 1031), not_saved("{R}/disk/short", NO_SPACE)]),
    Row("disk full: save over a 100-byte file, whose page has room",
        setup=FULL_DISK + [("file", "disk/short", SAMPLE[:100]), ("fill", "disk")],
        steps=DISK + ["--click-file", "short"] + SAVE_PAINTED,
        shown=[replace_asked("{R}/disk/short", 100)],
        disk={"disk/short": PAINTED}),
    Row("disk full: save over a 1032-byte file",
        setup=FULL_DISK + [("file", "disk/full size", SAMPLE), ("fill", "disk")],
        steps=DISK + ["--click-file", "full size"] + SAVE_PAINTED,
        shown=[replace_asked("{R}/disk/full size")],
        disk={"disk/full size": PAINTED}),
    Row("disk full: save over a 5000-byte file",
        setup=FULL_DISK + [("file", "disk/long", sized(5000)), ("fill", "disk")],
        steps=DISK + ["--click-file", "long"] + SAVE_PAINTED,
        shown=[replace_asked("{R}/disk/long", 5000)],
        disk={"disk/long": PAINTED + sized(5000)[LAYOUT_SIZE:]}),

    # Rights, as an unprivileged user.
    Row("no rights: file", user="nobody",
        setup=[("file", "locked", SAMPLE, 0o000)],
        steps=["--name", "locked", "--load"] + SAVE_PAINTED,
        shown=[not_loaded("{R}/locked", DENIED), not_saved("{R}/locked", DENIED)],
        state={"layout": PAINTED.hex()}),
    Row("no rights: folder", user="nobody",
        setup=[("dir", "closed"), ("file", "closed/stage", SAMPLE), ("dir", "closed", 0o000)],
        steps=["--open-dir", "{R}/closed", "--name", "closed/stage", "--load", "--save"],
        shown=[folder_failed("{R}/closed", "Permission denied"),
               not_loaded("{R}/closed/stage", DENIED), not_saved("{R}/closed/stage", DENIED)],
        state={"label": "{R}", "dir": "{R}"}),
    Row("folder that can be entered but not read", user="nobody",
        setup=[("dir", "dark"), ("file", "dark/stage", SAMPLE), ("dir", "dark", 0o311)],
        steps=["--open-dir", "{R}/dark", "--name", "dark/stage", "--load"] + SAVE_PAINTED,
        shown=[folder_failed("{R}/dark", "Permission denied")],
        disk={"dark/stage": SAMPLE_PAINTED},
        state={"label": "{R}"}),
    Row("folder that can be read but not entered", user="nobody",
        setup=[("dir", "glass"), ("file", "glass/stage", SAMPLE), ("dir", "glass", 0o444)],
        steps=["--open-dir", "{R}/glass", "--click-file", "stage", "--load"] + SAVE_PAINTED,
        shown=[not_loaded("{R}/glass/stage", DENIED), not_saved("{R}/glass/stage", DENIED)],
        state={"label": "{R}/glass", "files": ["stage"]}),
    Row("read-only folder: its files still load and save in place", user="nobody",
        setup=[("dir", "shelf"), ("file", "shelf/stage", SAMPLE), ("dir", "shelf", 0o555)],
        steps=["--open-dir", "{R}/shelf", "--click-file", "stage", "--load"] + SAVE_PAINTED
        + ["--name", "new", "--save", "--name", "other", "--load"],
        shown=[not_saved("{R}/shelf/new", DENIED), not_loaded("{R}/shelf/other", DENIED)],
        disk={"shelf/stage": SAMPLE_PAINTED}),
    Row("read-only file", user="nobody",
        setup=[("file", "stage", SAMPLE, 0o444)],
        steps=["--click-file", "stage", "--load"] + SAVE_PAINTED,
        shown=[not_saved("{R}/stage", DENIED)],
        state={"layout": SAMPLE_PAINTED.hex()}),
    Row("read-only file system", user="nobody",
        setup=[("dir", "rofs"), ("tmpfs", "rofs", "size=64k"), ("file", "rofs/stage", SAMPLE),
               ("readonly", "rofs")],
        steps=["--open-dir", "{R}/rofs", "--click-file", "stage", "--load"] + SAVE_PAINTED
        + ["--name", "new", "--save", "--load"],
        shown=[not_saved("{R}/rofs/stage", READ_ONLY_FS), not_saved("{R}/rofs/new", READ_ONLY_FS),
               not_loaded("{R}/rofs/new", READ_ONLY_FS)],
        state={"layout": SAMPLE_PAINTED.hex()}),

    # Names that are not regular files, as the layout name and as a picture.
    Row("FIFO as the layout name", setup=[("fifo", "pipe")],
        steps=["--click-file", "pipe", "--load", "--save"],
        shown=[not_loaded("{R}/pipe", "is a FIFO, not a layout file."),
               not_saved("{R}/pipe", "is a FIFO, not a layout file.")]),
    Row("FIFO that may only be read, as the layout name", user="nobody", setup=[("fifo", "pipe", 0o444)],
        steps=["--click-file", "pipe", "--load", "--save"],
        shown=[not_loaded("{R}/pipe", "is a FIFO, not a layout file."),
               not_saved("{R}/pipe", "is a FIFO, not a layout file.")]),
    Row("device as the layout name",
        steps=["--open-dir", "/", "--open-dir", "/dev", "--name", "zero", "--load", "--save"],
        shown=[not_loaded("/dev/zero", "is a device, not a layout file."),
               not_saved("/dev/zero", "is a device, not a layout file.")]),
    Row("folder as the layout name", setup=[("dir", "sub")],
        steps=["--name", "sub", "--load", "--save"],
        shown=[not_loaded("{R}/sub", "is a folder, not a layout file."),
               not_saved("{R}/sub", "is a folder, not a layout file.")]),
    Row("FIFO as a picture", pictures={"3.gif": "fifo"}, steps=["--cell", "5=3"],
        shown=[picture_at_start("is not a regular file")], state={"standInCells": [5]}),
    Row("device as a picture", pictures={"3.gif": "/dev/zero"}, steps=["--cell", "5=3"],
        shown=[picture_at_start("is not a regular file")], state={"standInCells": [5]}),
    Row("folder as a picture", pictures={"3.gif": "dir"}, steps=["--cell", "5=3"],
        shown=[picture_at_start("is not a regular file")], state={"standInCells": [5]}),

    # Lengths of a layout file, and a file that changes after it was listed.
    *[sized_file(size) for size in (0, 1, 1031, 1032, 1033, 100_000)],
    Row("save through a link over a file of another owner with a second name: written in place",
        setup=[("file", "stage", sized(2000), 0o664), ("chown", "stage", NOBODY), ("link", "twin", "stage"),
               ("symlink", "alias", "stage")],
        steps=["--click-file", "alias", "--load"] + SAVE_PAINTED,
        shown=[load_anyway("{R}/alias", 2000), replace_asked("{R}/alias", 2000)],
        disk={"stage": SAMPLE_PAINTED + sized(2000)[LAYOUT_SIZE:], "twin": SAMPLE_PAINTED + sized(2000)[LAYOUT_SIZE:]}),
    Row("file that vanishes between listing and loading: the load makes it anew",
        setup=[("file", "stage", SAMPLE)],
        steps=["--click-file", "stage", "--run", "rm {R}/stage", "--load"],
        disk={"stage": b""},
        state={"layout": EMPTY_LAYOUT.hex(), "files": "contains stage"}),
    Row("file that shrinks between listing and loading",
        setup=[("file", "stage", SAMPLE)],
        steps=["--click-file", "stage", "--run", "truncate -s 500 {R}/stage", "--load"],
        shown=[load_anyway("{R}/stage", 500)],
        disk={"stage": SAMPLE[:500]},
        state={"layout": loaded(SAMPLE[:500]).hex()}),

    # Folders and drives that go away or cannot be read.
    Row("folder deleted while shown",
        setup=[("dir", "doomed"), ("file", "doomed/stage", SAMPLE)],
        steps=["--open-dir", "{R}/doomed", "--click-file", "stage", "--run", "rm -r {R}/doomed",
               "--load", "--save", "--open-dir", "{R}/doomed", "--open-dir", "{R}"],
        shown=[not_loaded("{R}/doomed/stage", GONE), not_saved("{R}/doomed/stage", GONE),
               folder_failed("{R}/doomed", "No such file or directory")],
        disk={"doomed": None, "doomed/stage": None},
        state={"label": "{R}", "dir": "{R}"}),
    Row("drive unmounted while shown",
        setup=[("dir", "stick"), ("tmpfs", "stick", "size=64k"), ("file", "stick/stage", SAMPLE)],
        steps=["--pick-drive", "{R}/stick", "--click-file", "stage",
               "--run", "umount {R}/stick && rmdir {R}/stick",
               "--save", "--load", "--pick-drive", "{R}/stick", "--open-dir", "{R}"],
        shown=[not_saved("{R}/stick/stage", GONE), not_loaded("{R}/stick/stage", GONE),
               "missing --pick-drive {R}/stick"],
        disk={"stick": None, "stick/stage": None},
        state={"label": "{R}", "drive": "/", "layout": EMPTY_LAYOUT.hex()}),
    Row("drive that cannot be read", user="nobody",
        setup=[("dir", "vault"), ("tmpfs", "vault", "size=64k,mode=0700,uid=0,gid=0")],
        steps=["--pick-drive", "{R}/vault"],
        shown=[folder_failed("{R}/vault", "Permission denied")],
        state={"label": "{R}", "drive": "/"}),

    # Names.
    odd_name("of 255 bytes", "n" * 255, typed="m" * 255),
    Row("typed name of 256 bytes", steps=["--name", "m" * 256, "--save", "--load"],
        shown=[not_saved("{R}/" + "m" * 256, "cannot be opened: File name too long."),
               not_loaded("{R}/" + "m" * 256, "cannot be opened: File name too long.")]),
    odd_name("with spaces", "  two  spaces ", typed=" new one "),
    odd_name("with a newline", "two\nlines"),
    odd_name("with backslashes", "back\\slash\\", typed="a\\b"),
    odd_name("with a leading dash", "-rf", typed="--help"),
    Row("name that is not valid UTF-8",
        setup=[("file", b"bad\xff name", SAMPLE), ("dir", b"folder\xfe")],
        steps=["--click-file", "bad\ufffd name", "--load"] + SAVE_PAINTED
        + ["--open-dir", "{R}/folder\ufffd"],
        shown=["report: The folder {R}/folder\ufffd cannot be opened: its name is not valid UTF-8."],
        disk={b"bad\xff name": SAMPLE_PAINTED},
        state={"files": "contains bad\ufffd name"}),

    # Pictures: a stand-in and a message, never a crash or a flood of memory.
    Row("truncated picture", pictures={"3.gif": lambda: picture("3.gif")[:40]}, steps=["--cell", "5=3"],
        shown=[picture_at_start("is not a picture that can be shown (Unable to read image data)")],
        state={"standInCells": [5]}, memory=True),
    Row("picture that is not a GIF", pictures={"3.gif": b"GIF? no, a note.\n"}, steps=["--cell", "5=3"],
        shown=[picture_at_start("is not a picture that can be shown (Unsupported image format)")],
        state={"standInCells": [5]}, memory=True),
    Row("picture claiming 65535 x 65535 pixels", pictures={"3.gif": huge_gif}, steps=["--cell", "5=3"],
        shown=[picture_at_start("claims a size of 65535 x 65535 pixels, too large for a picture")],
        state={"standInCells": [5]}, memory=True),
    Row("picture file of 2 MiB", pictures={"3.gif": lambda: picture("3.gif").ljust(2 << 20, b"\0")},
        steps=["--cell", "5=3"],
        shown=[picture_at_start("is too large for a picture (2097152 bytes)")],
        state={"standInCells": [5]}, memory=True),
    Row("picture replaced by a huge one while running",
        setup=[("file", "huge", huge_gif)],
        steps=["--run", "cp {R}/huge {R}/3.gif", "--cell", "5=3", "--cell", "6=3"],
        shown=[picture_later("claims a size of 65535 x 65535 pixels, too large for a picture")],
        disk={"3.gif": huge_gif},
        state={"standInCells": [5, 6]}, memory=True),
    Row("picture removed while running",
        steps=["--run", "rm {R}/3.gif", "--cell", "5=3"],
        shown=[picture_later("cannot be opened: No such file or directory")],
        disk={"3.gif": None},
        state={"standInCells": [5]}),
]


# ---------------------------------------------------------------------------
# Preparing a row's folder, and reading it back.
# ---------------------------------------------------------------------------
def copy_pictures(folder):
    for name in os.listdir(config.pictures):
        if name.endswith(".gif"):
            shutil.copyfile(os.path.join(config.pictures, name), os.path.join(folder, name))


def made(content):
    """Bytes given as they are, or by a function (the pictures are only
    known once the command line is read)."""
    return content() if callable(content) else content


def fill(folder):
    """Writes a filler file until the file system holding folder is full."""
    fd = os.open(os.path.join(folder, b"filler"), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
    try:
        while True:
            os.write(fd, b"\xaa" * 512)
    except OSError as error:
        if error.errno != errno.ENOSPC:
            raise
    finally:
        os.close(fd)


def prepare(root, row, owner):
    def own(path):
        if owner != os.geteuid():
            os.chown(path, owner, owner, follow_symlinks=False)

    for name in os.listdir(root):
        own(os.path.join(root, name))
    own(root)
    for name, content in row.pictures.items():
        path = os.path.join(root, name)
        os.unlink(path)
        if content == "fifo":
            os.mkfifo(path)
        elif content == "dir":
            os.mkdir(path)
        elif isinstance(content, str):
            os.symlink(content, path)
        else:
            with open(path, "wb") as f:
                f.write(made(content))
        own(path)

    for action, rel, *rest in row.setup:
        path = os.path.join(os.fsencode(root), os.fsencode(rel))
        if action == "file":
            with open(path, "wb") as f:
                f.write(made(rest[0]))
            own(path)
            if len(rest) > 1:
                os.chmod(path, rest[1])
        elif action == "sparse":
            with open(path, "wb") as f:
                f.truncate(rest[0])
            own(path)
        elif action == "dir":
            if not os.path.isdir(path):
                os.mkdir(path)
                own(path)
            if rest:
                os.chmod(path, rest[0])
        elif action == "fifo":
            os.mkfifo(path)
            own(path)
            if rest:
                os.chmod(path, rest[0])
        elif action == "link":
            os.link(os.path.join(os.fsencode(root), os.fsencode(rest[0])), path)
        elif action == "symlink":
            os.symlink(rest[0], path)
        elif action == "chown":
            os.chown(path, rest[0], rest[0])
        elif action == "tmpfs":
            options = rest[0] if "uid=" in rest[0] else f"{rest[0]},uid={owner},gid={owner}"
            subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", path], check=True)
        elif action == "fill":
            fill(path)
        elif action == "readonly":
            subprocess.run(["mount", "-o", "remount,ro", path], check=True)
        elif action == "stalled":
            mount_stalled(path, rest[0])
        else:
            raise ValueError(action)


def mount_stalled(path, options):
    stall_servers.append((path, stalled_mount.mount(path, options)))


def end_stall_servers():
    while stall_servers:
        stalled_mount.unmount(*stall_servers.pop())


Entry = namedtuple("Entry", "kind mode owner bytes")


def snapshot(root):
    """Every entry below root: its kind, mode, owner and, for a file, its
    bytes; a stalled mount and what is in it are left out."""
    tree = {}
    stalled = set(stalled_mount.mount_points(b"fuse"))
    for folder, dirs, files in os.walk(os.fsencode(root)):
        dirs[:] = [name for name in dirs if os.path.join(folder, name) not in stalled]
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            rel = os.path.relpath(path, os.fsencode(root))
            content = None
            if stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    content = f.read()
            tree[rel] = Entry(stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode), info.st_uid, content)
    return tree


def unmount_below(root):
    for point in sorted(stalled_mount.mount_points(), key=len, reverse=True):
        if point.startswith(os.fsencode(root) + b"/"):
            subprocess.run(["umount", "-l", point], check=False)


def substitute(value, root):
    if isinstance(value, str):
        return value.replace("{R}", root)
    if isinstance(value, list):
        return [substitute(item, root) for item in value]
    if isinstance(value, dict):
        return {key: substitute(item, root) for key, item in value.items()}
    return value


def shown_line(event):
    if "report" in event:
        return "report: " + event["report"]
    if "notice" in event:
        return "notice {}: {}".format(*event["notice"])
    if "question" in event:
        return "question {}: {} -> {}".format(*event["question"])
    if "missing" in event:
        return "missing {} {}".format(*event["missing"])
    if "asked" in event:
        return "asked: " + event["asked"]
    if "closed" in event:
        return f"closed: {event['closed']}"
    if "default" in event:
        return "default: " + event["default"]
    if "busy after" in event:
        return f"busy after {event['busy after']} ms"
    return "run failed: {} ({})".format(*event["run failed"])


# ---------------------------------------------------------------------------
# Running a row.
# ---------------------------------------------------------------------------
def run_window(root, home, steps, user):
    command = [config.driver] + steps
    if user == "nobody":
        command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + command
    environment = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "XDG_RUNTIME_DIR": home,
        "LC_ALL": "C.UTF-8",
        "QT_QPA_PLATFORM": "offscreen",
    }
    done = subprocess.run(command, cwd=root, env=environment, capture_output=True, timeout=RUN_TIMEOUT)
    events = [json.loads(line) for line in done.stdout.decode().splitlines() if line.startswith("{")]
    return done, events


class FaultTable(unittest.TestCase):
    baseline_kib = None

    def make_folder(self, owner):
        root = tempfile.mkdtemp(prefix="tessary-fault-")
        home = tempfile.mkdtemp(prefix="tessary-fault-home-")
        os.chmod(home, 0o700)
        if owner != os.geteuid():
            os.chown(home, owner, owner)
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        self.addCleanup(end_stall_servers)
        self.addCleanup(unmount_below, root)
        copy_pictures(root)
        return root, home

    @classmethod
    def peak_of_a_plain_run(cls):
        if cls.baseline_kib is None:
            with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as home:
                copy_pictures(root)
                _, events = run_window(root, home, ["--cell", "5=3"], "root")
                cls.baseline_kib = events[-1]["state"]["peakKiB"]
        return cls.baseline_kib

    def run_row(self, row):
        actions = {action[0] for action in row.setup} | set(row.pictures.values())
        if os.geteuid() != 0 and (row.user == "nobody" or "chown" in actions):
            self.skipTest("needs root: to switch to nobody, give a file away, and read every file afterwards")
        if {"tmpfs", "stalled"} & actions and config.no_mounts:
            self.skipTest(config.no_mounts)
        if "stalled" in actions and config.no_fuse:
            self.skipTest(config.no_fuse)
        owner = NOBODY if row.user == "nobody" else os.geteuid()
        root, home = self.make_folder(owner)
        prepare(root, row, owner)
        before = snapshot(root)

        done, events = run_window(root, home, substitute(row.steps, root), row.user)
        report = f"\nstdout:\n{done.stdout.decode(errors='replace')}\nstderr:\n{done.stderr.decode(errors='replace')}"
        for rel, content in row.mounted.items():
            with open(os.path.join(root, rel), "rb") as f:
                self.assertEqual(f.read(), made(content), f"{rel} in the stalled mount")
        self.assertEqual(done.returncode, 0, report)
        self.assertTrue(events and "state" in events[-1], report)
        state = events[-1]["state"]

        shown = [shown_line(event) for event in events if not {"step", "state"} & event.keys()]
        self.assertEqual(shown, substitute(row.shown, root), report)

        slow = [event for event in events if event.get("ms", 0) > STEP_LIMIT_MS]
        self.assertEqual(slow, [], "steps that took too long")

        after = snapshot(root)
        expected = dict(before)
        for rel, content in row.disk.items():
            rel = os.fsencode(rel)
            if content is None:
                expected.pop(rel, None)
            elif rel in before:
                expected[rel] = before[rel]._replace(bytes=made(content))
            else:
                # A new file takes the user's mask, which is not the program's.
                made_by_run = after.get(rel, Entry(stat.S_IFREG, 0o644, owner, None))
                expected[rel] = Entry(stat.S_IFREG, made_by_run.mode, owner, made(content))
        self.assertEqual(sorted(after), sorted(expected), "entries on the disk")
        for rel in after:
            self.assertEqual(after[rel], expected[rel], f"{rel!r} afterwards")

        for key, value in substitute(row.state, root).items():
            if isinstance(value, str) and value.startswith("contains "):
                self.assertIn(value[len("contains "):], state[key], key)
            elif isinstance(value, dict):
                for name, expected_value in value.items():
                    self.assertEqual(state[key].get(name), expected_value, f"{key} {name}")
            else:
                self.assertEqual(state[key], value, key)
        if row.memory:
            self.assertLess(state["peakKiB"], self.peak_of_a_plain_run() + MEMORY_MARGIN_KIB,
                            "peak resident memory in KiB")


def test_name(row):
    return "test_" + "".join(c if c.isalnum() else "_" for c in row.name.lower())


for each in TABLE:
    setattr(FaultTable, test_name(each), lambda self, row=each: self.run_row(row))


def run_parts(parts):
    """Runs the table in parts processes side by side, each with every
    parts-th row (the rows that wait for a stalled drive stand together in
    the table, so each part gets its share of them); prints what each said,
    in order, and returns the worst exit status."""
    children = [subprocess.Popen([sys.executable, "-B"] + sys.argv + ["--part", str(part)],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                for part in range(1, parts + 1)]
    statuses = []
    for part, child in enumerate(children, 1):
        output, _ = child.communicate()
        print(f"---- part {part} of {parts}", flush=True)
        sys.stdout.buffer.write(output)
        sys.stdout.flush()
        statuses.append(child.returncode)
    return max(statuses)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--parts", type=int, default=1,
                        help="run the table in N processes side by side: most of its time is spent "
                             "waiting for stalled drives")
    parser.add_argument("--part", type=int, default=0, help=argparse.SUPPRESS)
    arguments, rest = parser.parse_known_args()
    config.driver = os.path.abspath(arguments.driver)
    config.pictures = os.path.abspath(arguments.pictures)
    # Mounts made for the rows stay private to this process (and the parts
    # it starts) and vanish with it.
    if os.geteuid() != 0:
        config.no_mounts = "needs root, to mount in a private mount namespace"
    elif os.environ.get(NAMESPACE_MARK) != "1":
        probe = subprocess.run(["unshare", "-m", "--propagation", "private", "true"], capture_output=True)
        if probe.returncode == 0:
            os.environ[NAMESPACE_MARK] = "1"
            os.execvp("unshare", ["unshare", "-m", "--propagation", "private", sys.executable, "-B"] + sys.argv)
        config.no_mounts = "no private mount namespace here: " + probe.stderr.decode(errors="replace").strip()
    if arguments.parts > 1 and not arguments.part:
        sys.exit(run_parts(arguments.parts))
    if arguments.parts > 1:
        for index, row in enumerate(TABLE):
            if index % arguments.parts != arguments.part - 1:
                delattr(FaultTable, test_name(row))
    missing = stalled_mount.missing_for_fuse()
    config.no_fuse = missing and f"no stalled mount here: {missing}"
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()

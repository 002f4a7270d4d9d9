"""Listen to the editor as a blind designer does: the editor and Debian's
Orca 43 on a private X server and accessibility bus, as the Orca test runs
them, and every word Orca speaks printed as it speaks it.

    /usr/bin/python3 tests/e2e/listen_with_orca.py --tessary build/src/tessary \\
        --pictures pictures [--aloud] [ACTION ...]

Each ACTION is a key as xdotool names it ("Right", "3", "ctrl+z", "shift+Tab")
or cell:C,R for a click on the grid's cell at column C, row R; after each,
what Orca said for it is printed once it falls quiet. With no actions it
prints the display's number and then whatever Orca says until Ctrl+C, so
that the editor can be driven from another terminal
(DISPLAY=:N xdotool key Right). --aloud lets speech-dispatcher sound, with
the system's settings and voices; otherwise it plays to libao's null
driver. Needs python3-pyatspi, orca, speech-dispatcher, Xvfb and xdotool
(scripts/install-deps.sh test)."""

import argparse
import os
import re
import sys
import time

import xsession
from geometry import cell_middle
from screen_reader import Orca
from test_accessibility import AccessibilitySession

QUIET_SECONDS = 1.5
LONGEST_SECONDS = 15.0
CELL = re.compile(r"^cell:(\d+),(\d+)$")


def quiet_after(orca, heard):
    """Waits until Orca has said nothing new for a while; returns all it
    said since utterance number heard."""
    began = last_change = time.monotonic()
    count = len(orca.spoken())
    while time.monotonic() - began < LONGEST_SECONDS:
        time.sleep(0.1)
        now = len(orca.spoken())
        if now != count:
            count, last_change = now, time.monotonic()
        elif time.monotonic() - last_change >= QUIET_SECONDS and (now > heard or time.monotonic() - began > 3):
            break
    return orca.spoken()[heard:]


def act(app, action):
    cell = CELL.match(action)
    if cell:
        app.click(*cell_middle(int(cell.group(1)), int(cell.group(2))))
    else:
        app.key(action)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tessary", required=True, help="the tessary binary")
    parser.add_argument("--pictures", required=True, help="the folder of the picture set")
    parser.add_argument("--aloud", action="store_true", help="let speech-dispatcher sound")
    parser.add_argument("actions", nargs="*", help="keys as xdotool names them, or cell:C,R")
    options = parser.parse_args()
    for action in options.actions:
        if not CELL.match(action) and not re.fullmatch(r"[\w+]+", action):
            parser.error(f"not a key or a cell: {action!r}")
    xsession.config.tessary = os.path.abspath(options.tessary)
    xsession.config.pictures = os.path.abspath(options.pictures)

    session = AccessibilitySession().start()
    orca = None
    try:
        orca = Orca(session, session.folder, aloud=options.aloud)
        heard = len(orca.spoken())
        with session.start_tessary(name="listen") as app:
            for words in quiet_after(orca, heard):
                print(f"  {words}")
            heard = len(orca.spoken())
            if not options.actions:
                print(f"DISPLAY=:{session.display}; Ctrl+C ends", flush=True)
                try:
                    while app.process.poll() is None:
                        time.sleep(0.2)
                        spoken = orca.spoken()
                        for words in spoken[heard:]:
                            print(f"  {words}", flush=True)
                        heard = len(spoken)
                except KeyboardInterrupt:
                    pass
            for action in options.actions:
                act(app, action)
                print(f"{action}:")
                for words in quiet_after(orca, heard):
                    print(f"  {words}")
                heard = len(orca.spoken())
    finally:
        if orca is not None:
            orca.stop()
        session.close()


if __name__ == "__main__":
    sys.exit(main())

"""A mount whose every call waits for half a minute, beside the folder the
editor starts in: the window must not wait for it. The drive list comes from
the kernel's mount table, which asks no mounted file system anything.

Needs root, /dev/fuse and Debian's python3-fuse for /usr/bin/python3, which
serves the mount (stallfs.py); the test is skipped, saying which is missing,
where one is."""

import os
import sys
import tempfile
import time

import xsession

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
import stalled_mount  # noqa: E402

STALL = 30.0                        # seconds every call of the mount waits


class StalledDriveTest(xsession.SessionTestCase):

    def setUp(self):
        missing = stalled_mount.missing_for_fuse()
        if missing:
            self.skipTest(f"no stalled mount can be made here: {missing}")
        self.mount_point = tempfile.mkdtemp(prefix="tessary-stalled-")
        self.addCleanup(os.rmdir, self.mount_point)
        server = stalled_mount.mount(self.mount_point, f"stall={STALL}")
        self.addCleanup(stalled_mount.unmount, self.mount_point, server)

    def test_start_up_does_not_wait_for_the_stalled_mount(self):
        started = time.monotonic()
        with self.start_tessary() as app:
            took = time.monotonic() - started
            app.wait_input_handled()
        # A single call into the mount would have held the window for the
        # whole stall; start_tessary gives up long before that.
        self.assertLess(took, STALL / 2)


if __name__ == "__main__":
    xsession.main()

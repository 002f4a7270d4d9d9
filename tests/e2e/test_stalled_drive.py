"""A mount whose every call waits for half a minute, beside the folder the
editor starts in: the window must not wait for it. The drive list comes from
the kernel's mount table, which asks no mounted file system anything.

Needs root, /dev/fuse and Debian's python3-fuse for /usr/bin/python3, which
serves the mount (stallfs.py); the test is skipped, saying which is missing,
where one is."""

import os
import shutil
import subprocess
import tempfile
import time

import xsession

STALL = 30.0                        # seconds every call of the mount waits
SYSTEM_PYTHON = "/usr/bin/python3"  # the interpreter Debian's python3-fuse is for
STALLFS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support", "stallfs.py")


def missing_for_fuse():
    """What this machine lacks for a FUSE mount of the test's own, or None."""
    if os.geteuid() != 0:
        return "the test is not run as root"
    if not os.path.exists("/dev/fuse"):
        return "there is no /dev/fuse"
    if not shutil.which("fusermount3"):
        return "fusermount3 (Debian's fuse3) is not installed"
    if subprocess.run([SYSTEM_PYTHON, "-c", "import fuse"], capture_output=True).returncode != 0:
        return f"{SYSTEM_PYTHON} cannot import fuse (Debian's python3-fuse)"
    return None


def mounted(mount_point):
    with open("/proc/self/mountinfo", "rb") as table:
        return any(line.split()[4] == os.fsencode(mount_point) for line in table)


class StalledDriveTest(xsession.SessionTestCase):

    def setUp(self):
        missing = missing_for_fuse()
        if missing:
            self.skipTest(f"no stalled mount can be made here: {missing}")
        self.mount_point = tempfile.mkdtemp(prefix="tessary-stalled-")
        self.server = subprocess.Popen([SYSTEM_PYTHON, STALLFS, self.mount_point, "-f", "-o", f"stall={STALL}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A stalled mount holds any call that reaches it, so unmount lazily
        # and end the server, whatever the test left waiting there.
        self.addCleanup(self.end_mount)
        xsession.wait_until(lambda: mounted(self.mount_point), 10.0, 0.05, "the stalled mount")

    def end_mount(self):
        subprocess.run(["umount", "-l", self.mount_point], capture_output=True)
        self.server.kill()
        self.server.wait()
        os.rmdir(self.mount_point)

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

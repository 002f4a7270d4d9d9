"""Mounts of stallfs.py for the tests: a file system whose every call waits.

The server runs under Debian's own Python, for which python3-fuse is
installed; the tests themselves may run under another."""

import os
import shutil
import subprocess
import time

SYSTEM_PYTHON = "/usr/bin/python3"
STALLFS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stallfs.py")


def missing_for_fuse():
    """What this machine lacks for a FUSE mount of the tests' own, or None."""
    if os.geteuid() != 0:
        return "the tests do not run as root"
    if not os.path.exists("/dev/fuse"):
        return "there is no /dev/fuse"
    if not shutil.which("fusermount3"):
        return "fusermount3 (Debian's fuse3) is not installed"
    if subprocess.run([SYSTEM_PYTHON, "-c", "import fuse"], capture_output=True).returncode != 0:
        return f"{SYSTEM_PYTHON} cannot import fuse (Debian's python3-fuse)"
    return None


def mount_points(kind=None):
    """The mount points of the mount table, of file systems whose type starts
    with kind (bytes) if given. Reading the table asks no mount anything."""
    with open("/proc/self/mountinfo", "rb") as table:
        fields = [line.split() for line in table]
    return [f[4] for f in fields if kind is None or f[f.index(b"-") + 1].startswith(kind)]


def mount(path, options, timeout=10.0):
    """Serves stallfs.py at path with its options ("stall=1.5,fail=1") and
    returns the server's process once the mount is in the table."""
    server = subprocess.Popen([SYSTEM_PYTHON, STALLFS, path, "-f", "-o", options],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + timeout
    while os.fsencode(path) not in mount_points():
        if time.monotonic() > deadline or server.poll() is not None:
            server.kill()
            raise RuntimeError(f"the stalled mount at {path} did not come up")
        time.sleep(0.05)
    return server


def unmount(path, server):
    """Unmounts lazily, since a call may still wait in the mount, and ends
    the server."""
    subprocess.run(["umount", "-l", path], capture_output=True)
    server.kill()
    server.wait()

"""A small FUSE file system whose every call waits before it answers, as a
network share whose server has gone away or a sleeping disk does.

It holds one folder, "folder", and one layout file, "stage" (all six cell
codes, orientation 2, column 9, row 30, perfect count 999), and keeps what
is written to it in memory while it runs. Served with
Debian's python3-fuse:

    /usr/bin/python3 stallfs.py MOUNT_POINT -f -o stall=SECONDS[,fail=1][,full=1][,awake=SECONDS]

-f keeps it in the foreground, so that the test that starts it can end it.
With fail=1, listing a folder fails with an input/output error after the wait.
With full=1, writing to a file fails after the wait: no space is left.
With awake=S, calls answer at once for the first S seconds after the mount,
as a share that goes away while it is in use.
"""

import errno
import stat
import time

import fuse

fuse.fuse_python_api = (0, 2)

LAYOUT_SIZE = 1032


def sample_layout():
    """All six cell codes, orientation 2, column 9, row 30, perfect count 999."""
    return bytearray(i % 6 for i in range(1024)) + bytearray([128, 0, 9, 0, 30, 0, 3, 231])


class StallFS(fuse.Fuse):

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.stall = 0.0
        self.fail = 0
        self.full = 0
        self.awake = 0.0
        self.mounted_at = time.monotonic()
        self.files = {"/stage": sample_layout()}

    def _wait(self):
        if time.monotonic() - self.mounted_at >= float(self.awake):
            time.sleep(float(self.stall))

    def getattr(self, path):
        self._wait()
        attributes = fuse.Stat()
        if path in ("/", "/folder"):
            attributes.st_mode = stat.S_IFDIR | 0o755
            attributes.st_nlink = 2
        elif path in self.files:
            attributes.st_mode = stat.S_IFREG | 0o644
            attributes.st_nlink = 1
            attributes.st_size = len(self.files[path])
        else:
            return -errno.ENOENT
        return attributes

    def readdir(self, path, offset):
        self._wait()
        if int(self.fail):
            return -errno.EIO
        names = ["folder"] + [name[1:] for name in self.files] if path == "/" else []
        return [fuse.Direntry(name) for name in [".", ".."] + names]

    def open(self, path, flags):
        self._wait()
        return 0 if path in self.files else -errno.ENOENT

    def create(self, path, flags, mode):
        self._wait()
        self.files[path] = bytearray()
        return 0

    def read(self, path, size, offset):
        self._wait()
        return bytes(self.files[path][offset:offset + size])

    def write(self, path, data, offset):
        self._wait()
        if int(self.full):
            return -errno.ENOSPC
        content = self.files[path]
        if len(content) < offset:
            content.extend(bytes(offset - len(content)))
        content[offset:offset + len(data)] = data
        return len(data)

    def truncate(self, path, size):
        self._wait()
        content = self.files[path]
        del content[size:]
        content.extend(bytes(size - len(content)))
        return 0

    def unlink(self, path):
        self._wait()
        return -errno.ENOENT if self.files.pop(path, None) is None else 0

    def fsync(self, path, datasync):
        self._wait()
        return 0

    def flush(self, path):
        self._wait()
        return 0

    def release(self, path, flags):
        return 0

    def statfs(self):
        self._wait()
        return fuse.StatVfs(f_bsize=4096, f_frsize=4096, f_blocks=1024, f_bfree=512, f_bavail=512,
                            f_files=16, f_ffree=8, f_favail=8, f_namemax=255)


def main():
    server = StallFS(usage="stallfs.py MOUNT_POINT [-f] [-o stall=SECONDS[,fail=1][,full=1][,awake=SECONDS]]",
                     dash_s_do="setsingle")
    server.parser.add_option(mountopt="stall", metavar="SECONDS", default=0.0,
                             help="how long every call waits before it answers")
    server.parser.add_option(mountopt="fail", metavar="0|1", default=0,
                             help="1: listing a folder fails after the wait")
    server.parser.add_option(mountopt="full", metavar="0|1", default=0,
                             help="1: writing to a file fails, as on a full disk, after the wait")
    server.parser.add_option(mountopt="awake", metavar="SECONDS", default=0.0,
                             help="calls answer at once for this long after the mount")
    server.parse(values=server, errex=1)
    server.main()


if __name__ == "__main__":
    main()

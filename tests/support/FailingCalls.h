#pragma once

#include <QByteArray>

// Makes the system calls that end a write fail with EIO for the files at or
// below one path, as a disk that loses the data at the last moment does, or
// wait, as a slow disk does.
// A test program that calls failCalls() carries its own fsync(),
// fdatasync(), close(), pread() and rename() in front of the C library's, for its own
// code and for Qt's alike, and rename(); every other file is left alone.
enum class FailingCall {
    Nothing,
    Sync,        // fsync() and fdatasync()
    Close,       // close(); the descriptor is closed all the same
    ReadAfter,   // pread(): short up to the byte given, failing from there on
    Rename,      // rename() to a name at or below the path
    SyncWaits,   // fsync() and fdatasync() wait until failCalls() is called again
};

// path is the file's native path, or a folder's for every file below it.
// For ReadAfter, byte is where the reads start failing.
void failCalls(FailingCall call, const QByteArray &path = QByteArray(), qint64 byte = 0);

// pread() calls made on the failing files since failCalls().
int failingFileReads();

#pragma once

#include "layout/LayoutCodec.h"

#include <QString>

// A layout file opened as Load and Save open one: for reading and writing at
// once from its first byte, created (empty) when the name does not exist, and
// never shortened; or, to inspect it, for reading only and never created.
// Only regular files are opened; a folder, FIFO or device is refused without
// blocking and without anything being created.
class LayoutFileHandle : public ByteSource, public ByteSink
{
public:
    enum class Purpose {
        Load,     // read and write, created when missing; read only when it may not be written
        Save,     // read and write, created when missing
        Inspect,  // read only; a missing name is an error, nothing is created
    };

    LayoutFileHandle() = default;
    ~LayoutFileHandle() override;
    LayoutFileHandle(const LayoutFileHandle &) = delete;
    LayoutFileHandle &operator=(const LayoutFileHandle &) = delete;

    // Opens path. For Load, a file that may be read but not written is opened
    // for reading only. Returns false with *error, a sentence for the user
    // naming the reason, when it cannot.
    bool open(const QString &path, Purpose purpose, QString *error);
    // The same, for a name whose bytes on the disk are not those of path's
    // text (a name that is not valid UTF-8); path names it in messages. An
    // empty nativePath stands for path's own bytes.
    bool open(const QString &path, const QByteArray &nativePath, Purpose purpose, QString *error);

    // Whether this open created the file, and its length when opened.
    bool created() const { return mCreated; }
    qint64 size() const { return mSize; }

    // ByteSource: past the end the file reads as zeros.
    bool readByte(std::uint8_t &byte) override;
    // ByteSink: reserves the room for the bytes first, so that a full disk
    // fails before any byte of the file changes, then writes them in place.
    bool write(const std::uint8_t *data, std::size_t size) override;
    QString errorString() const override { return mError; }

    // Flushes what was written to the disk and closes; false with
    // errorString() when either fails.
    bool close();
    // Closes and removes the file if this open created it (a save that
    // failed leaves no partial file behind).
    void discard();

private:
    bool fillBuffer();

    int mFd = -1;
    QString mPath;
    QByteArray mNativePath;
    bool mCreated = false;
    bool mWritten = false;
    qint64 mSize = 0;
    qint64 mReadPosition = 0;
    qint64 mWritePosition = 0;
    QByteArray mBuffer;
    qsizetype mBufferPosition = 0;
    bool mAtEnd = false;
    QString mError;
};

#pragma once

#include "layout/LayoutCodec.h"
#include "layout/LayoutFileHandle.h"

#include <QByteArray>
#include <QString>

// The file work of the Load and Save commands done in one go (open, read or
// write, close), so that it can run away from the window while the checks,
// the boxes and the values stay with it.

// What Load found in a layout file.
struct LayoutFileContent
{
    bool opened = false;
    // Why the file could not be opened, or why a read failed.
    QString error;
    // The file's length when it was opened.
    qint64 size = 0;
    // The bytes read in file order, at most 1032; past the end, zeros.
    QByteArray bytes;
    // The read of this byte failed, and none after it was tried; -1 when
    // every read succeeded.
    qsizetype failedAt = -1;
};

// Opens path for purpose (as Load does, by default; see LayoutFileHandle),
// reads the 1032 bytes that the reader takes and closes the file. nativePath
// as LayoutFileHandle::open().
LayoutFileContent readLayoutFileContent(const QString &path, const QByteArray &nativePath,
                                        LayoutFileHandle::Purpose purpose = LayoutFileHandle::Purpose::Load);

// What a save did: saved, or the sentence that says why not.
struct LayoutFileSave
{
    bool saved = false;
    QString error;
};

// Opens path as Save does, writes bytes, flushes them to the disk and closes;
// a file the save created is removed again when any of it fails.
LayoutFileSave saveLayoutFileContent(const QString &path, const QByteArray &nativePath, const QByteArray &bytes);

// The bytes that Load read, handed to the reader as they came from the file:
// zeros past the end, and the failed read where it failed.
class LayoutContentSource : public ByteSource
{
public:
    explicit LayoutContentSource(const LayoutFileContent &content) : mContent(content) {}

    bool readByte(std::uint8_t &byte) override;
    QString errorString() const override { return mContent.error; }

private:
    const LayoutFileContent &mContent;
    qsizetype mPosition = 0;
};

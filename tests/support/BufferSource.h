#pragma once

#include "layout/LayoutCodec.h"

#include <QByteArray>

#include <utility>

// A ByteSource over bytes held in memory. Reads past the end yield 0, as the
// end of a short file does. failAt(n) makes the read of byte n, and every read
// after it, fail, as a device that breaks off would.
class BufferSource : public ByteSource
{
public:
    explicit BufferSource(QByteArray bytes) : mBytes(std::move(bytes)) {}

    bool readByte(std::uint8_t &byte) override;
    QString errorString() const override { return mError; }

    void failAt(qsizetype position) { mFailAt = position; }
    // How many reads were asked for, failed ones included.
    qsizetype readCount() const { return mPosition; }

private:
    QByteArray mBytes;
    qsizetype mPosition = 0;
    qsizetype mFailAt = -1;
    QString mError;
};

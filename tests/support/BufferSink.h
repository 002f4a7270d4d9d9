#pragma once

#include "layout/LayoutCodec.h"

#include <QByteArray>

// A ByteSink that appends to bytes held in memory. With setFailing(true) every
// write fails and nothing is appended, as on a full disk.
class BufferSink : public ByteSink
{
public:
    bool write(const std::uint8_t *data, std::size_t size) override;
    QString errorString() const override { return mError; }

    void setFailing(bool failing) { mFailing = failing; }
    const QByteArray &bytes() const { return mBytes; }

private:
    QByteArray mBytes;
    bool mFailing = false;
    QString mError;
};

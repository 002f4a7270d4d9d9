/*
 * Collects written bytes in memory; a refused write leaves them untouched and sets an error text
 * that later successful writes do not clear.
 */
#include "support/BufferSink.h"

bool BufferSink::write(const std::uint8_t *data, std::size_t size)
{
    if (mFailing) {
        mError = QStringLiteral("No space left on device");
        return false;
    }
    mBytes.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    return true;
}

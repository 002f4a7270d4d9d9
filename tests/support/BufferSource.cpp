/*
 * Hands out bytes by a position that moves on before any check, so a failed read is not retried at
 * the same byte.
 */
#include "support/BufferSource.h"

bool BufferSource::readByte(std::uint8_t &byte)
{
    const qsizetype position = mPosition++;
    // A negative mFailAt turns failing off; with 3, three reads succeed and the fourth fails.
    if (mFailAt >= 0 && position >= mFailAt) {
        mError = QStringLiteral("Input/output error");
        return false;
    }
    byte = position < mBytes.size() ? static_cast<std::uint8_t>(mBytes.at(position)) : 0;
    return true;
}

/*
 * Gets the text from strerror() and decodes it in the locale's encoding.
 */
#include "files/SystemError.h"

#include <cstring>

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/*
 * Moves a layout's bytes between file and memory in one go and replays what was read to the
 * decoder. The read records its bytes and the place of a failure, and LayoutContentSource repeats
 * both, so the decoder meets the failure at the same byte.
 */
#include "layout/LayoutFileContent.h"

LayoutFileContent readLayoutFileContent(const QString &path, const QByteArray &nativePath,
                                        LayoutFileHandle::Purpose purpose)
{
    LayoutFileContent content;
    LayoutFileHandle file;
    content.opened = file.open(path, nativePath, purpose, &content.error);
    if (!content.opened)
        return content;
    content.size = file.size();
    content.bytes.reserve(LayoutFileSize);
    for (int position = 0; position < LayoutFileSize; ++position) {
        std::uint8_t byte = 0;
        if (!file.readByte(byte)) {
            // Equals the number of bytes kept so far, so the replay hands out exactly those before
            // it fails.
            content.failedAt = position;
            content.error = file.errorString();
            break;
        }
        content.bytes.append(char(byte));
    }
    file.close();
    return content;
}

LayoutFileSave saveLayoutFileContent(const QString &path, const QByteArray &nativePath, const QByteArray &bytes)
{
    LayoutFileSave save;
    LayoutFileHandle file;
    if (!file.open(path, nativePath, LayoutFileHandle::Purpose::Save, &save.error))
        return save;
    // A failed close() counts as a failed save, so saved is set only after it succeeds.
    if (!file.write(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()))
        || !file.close()) {
        save.error = file.errorString();
        file.discard();
        return save;
    }
    save.saved = true;
    return save;
}

bool LayoutContentSource::readByte(std::uint8_t &byte)
{
    // With failedAt 5, positions 0 to 4 succeed and every later read fails.
    const qsizetype position = mPosition++;
    if (mContent.failedAt >= 0 && position >= mContent.failedAt)
        return false;
    byte = position < mContent.bytes.size() ? std::uint8_t(mContent.bytes[position]) : 0;
    return true;
}

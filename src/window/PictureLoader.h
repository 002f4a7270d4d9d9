#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// Reads picture files from disk each time one is shown, so a picture never
// shows a file's old content. Only the decoding is reused, and only when the
// bytes just read are identical to the bytes a kept image was decoded from.
class PictureLoader
{
public:
    // Reads and decodes path. On failure returns a null image and sets
    // *error to a sentence for the user (the system's reason, or why the
    // file is not a usable picture). Never blocks on a FIFO or a device.
    QImage load(const QString &path, QString *error);
    // The same for a path already in the system's encoding.
    QImage load(const QByteArray &nativePath, QString *error);

    // The picture shown where a picture file could not be used.
    static QImage standIn();

    // Largest picture file and picture size accepted; bigger ones are refused
    // so that a bad file cannot take the memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;
    static constexpr int MaxPictureSide = 1024;

private:
    struct Decoded
    {
        QByteArray bytes;
        QImage image;
    };

    QImage decode(const QByteArray &bytes, QString *error);
    const QImage *findDecoded(const QByteArray &bytes);

    // Pictures are few, so a look through them by length and content costs
    // less than hashing every file read; the most recent come first.
    std::vector<Decoded> mDecoded;
    // Reused for every read, so that showing a known picture allocates nothing.
    QByteArray mBytes;
};

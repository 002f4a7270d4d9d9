#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <list>

// Reads picture files from disk each time one is shown, so a picture never
// shows a file's old content. Only the decoding is reused, and only when the
// bytes just read are identical to the bytes a kept image was decoded from;
// the same content then gives the same shared QImage (the same cacheKey()).
class PictureLoader
{
public:
    // Reads and decodes the file at path (in the system's encoding). On
    // failure returns a null image and sets *error to the rest of a sentence
    // that starts with the file's name: the system's reason, or why the file
    // is not a usable picture. Never blocks on a FIFO or a device.
    QImage load(const QByteArray &path, QString *error);

    // Largest picture file and picture size accepted; bigger ones are refused
    // so that a bad file cannot take the memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;
    static constexpr int MaxPictureSide = 1024;
    // The kept decodings, file bytes and image together, stay within this;
    // the least recently used go first.
    static constexpr qint64 MaxKeptBytes = 16 << 20;

    qint64 keptBytes() const { return mKeptBytes; }

private:
    struct Decoded
    {
        QByteArray bytes;
        QImage image;
        qint64 cost() const { return bytes.size() + image.sizeInBytes(); }
    };

    QImage decode(const QByteArray &bytes, QString *error);
    const QImage *findDecoded(const QByteArray &bytes);
    void keep(const QImage &image);

    // Pictures are few, so a look through them by length and content costs
    // less than hashing every file read; the most recently used come first.
    std::list<Decoded> mDecoded;
    qint64 mKeptBytes = 0;
    // Reused for every read, so that showing a known picture allocates nothing.
    QByteArray mBytes;
};

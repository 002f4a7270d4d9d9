#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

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

    // The picture shown where a picture file could not be used.
    static QImage standIn();

    // Largest picture file and picture size accepted; bigger ones are refused
    // so that a bad file cannot take the memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;
    static constexpr int MaxPictureSide = 1024;

private:
    QImage decode(const QByteArray &bytes, QString *error);

    QHash<QByteArray, QImage> mDecoded;
};

/*
 * Reads PNG resources with the format fixed beforehand, and builds an icon from up to two of them.
 */
#include "pictures/BuiltInPictures.h"

#include <QImageReader>
#include <QPixmap>

QImage readBuiltInPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon builtInIcon(const QString &name)
{
    QIcon icon;
    for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png")}) {
        const QImage image = readBuiltInPng(QStringLiteral(":/icons/") + name + suffix);
        // A size that cannot be read is left out; without either, the icon is empty.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

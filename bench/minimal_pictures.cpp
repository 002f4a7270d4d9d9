// The least a Qt program does to draw a folder of layouts, one after another
// on one thread: reads the six cell pictures once, then for each layout file
// draws its 1,024 cells stretched to 24 x 24 into a 768 x 768 picture and
// writes it as PNG. The floor against which tessary-render --out-dir is
// measured: the same pictures, encoded the same way.
// Usage: minimal_pictures PICTURE_DIR OUT_DIR LAYOUT...
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString pictureDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QImage cells[6];
    for (int code = 0; code < 6; ++code) {
        cells[code] = QImage(QStringLiteral("%1/%2.gif").arg(pictureDir).arg(code));
        if (cells[code].isNull())
            return 2;
    }
    for (int i = 3; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray bytes = file.read(1024);
        if (bytes.size() != 1024)
            return 2;
        QImage grid(768, 768, QImage::Format_RGB32);
        QPainter painter(&grid);
        for (int index = 0; index < 1024; ++index)
            painter.drawImage(QRect(index % 32 * 24, index / 32 * 24, 24, 24), cells[quint8(bytes[index]) % 6]);
        painter.end();
        if (!grid.save(outDir + '/' + QFileInfo(file).completeBaseName() + QStringLiteral(".png"), "PNG"))
            return 2;
    }
    return 0;
}

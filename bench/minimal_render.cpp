// The least a Qt program does to turn a GIF into a grid-sized PNG: reads one
// GIF, stretches it to 768 x 768 and writes it as PNG. The floor against
// which one run of tessary-render is measured.
// Usage: minimal_render GIF PNG
#include <QCoreApplication>
#include <QImage>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull())
        return 2;
    const QImage grid = picture.scaled(768, 768).convertToFormat(QImage::Format_RGB32);
    return grid.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 2;
}

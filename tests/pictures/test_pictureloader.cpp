// Reading and decoding picture files: every showing reads the file anew, and
// a decoding is reused only for the very same bytes.
#include "pictures/PictureLoader.h"
#include "pictures/PictureSet.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture of one colour, as a BMP file: BMP files of one size and format
// have one length, whatever they show.
QByteArray bmpOfColour(QColor colour, int side = 24)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QColor colourOf(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

} // namespace

class TestPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void sameLengthDifferentContent();
    void sameContentSharesTheDecoding();
    void keptDecodingsStayBounded();
    void pictureSetNamesEachFailureOnce();
};

void TestPictureLoader::sameLengthDifferentContent()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray red = bmpOfColour(Qt::red);
    const QByteArray blue = bmpOfColour(Qt::blue);
    QCOMPARE(red.size(), blue.size());
    QVERIFY(writeFile(folder.filePath("a.bmp"), red));
    QVERIFY(writeFile(folder.filePath("b.bmp"), blue));

    PictureLoader loader;
    QString error;
    const QByteArray a = QFile::encodeName(folder.filePath("a.bmp"));
    const QByteArray b = QFile::encodeName(folder.filePath("b.bmp"));
    // Shown in turn, each shows its own picture.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(colourOf(loader.load(a, &error)), QColor(Qt::red));
        QCOMPARE(colourOf(loader.load(b, &error)), QColor(Qt::blue));
    }
    // A file rewritten in place with other bytes of the same length shows them.
    QVERIFY(writeFile(folder.filePath("a.bmp"), blue));
    QCOMPARE(colourOf(loader.load(a, &error)), QColor(Qt::blue));
    QVERIFY(error.isEmpty());
}

void TestPictureLoader::sameContentSharesTheDecoding()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath("a.bmp"), bmpOfColour(Qt::green)));
    QVERIFY(writeFile(folder.filePath("copy.bmp"), bmpOfColour(Qt::green)));

    PictureLoader loader;
    QString error;
    const QImage first = loader.load(QFile::encodeName(folder.filePath("a.bmp")), &error);
    const QImage copy = loader.load(QFile::encodeName(folder.filePath("copy.bmp")), &error);
    QVERIFY(!first.isNull());
    // The grid keeps one tile per shared image.
    QCOMPARE(copy.cacheKey(), first.cacheKey());
}

void TestPictureLoader::keptDecodingsStayBounded()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PictureLoader loader;
    QString error;
    // Each file and its image take about 2 MiB: forty of them are far more
    // than may be kept.
    for (int i = 0; i < 40; ++i) {
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(i));
        QVERIFY(writeFile(path, bmpOfColour(QColor(i, 0, 0), 512)));
        QVERIFY(!loader.load(QFile::encodeName(path), &error).isNull());
        QVERIFY2(loader.keptBytes() <= PictureLoader::MaxKeptBytes, qPrintable(QString::number(loader.keptBytes())));
    }
    QVERIFY(loader.keptBytes() > PictureLoader::MaxKeptBytes / 2);
    // The first pictures went, and read again they still show their own.
    QCOMPARE(colourOf(loader.load(QFile::encodeName(folder.filePath("0.bmp")), &error)), QColor(0, 0, 0));
    QCOMPARE(colourOf(loader.load(QFile::encodeName(folder.filePath("1.bmp")), &error)), QColor(1, 0, 0));
}

void TestPictureLoader::pictureSetNamesEachFailureOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PictureSet pictures(folder.path());
    QSignalSpy failed(&pictures, &PictureSet::pictureFailed);
    QCOMPARE(pictures.folder(), folder.path() + u'/');

    QCOMPARE(pictures.cellPicture(3), PictureSet::standIn());
    QCOMPARE(pictures.cellPicture(3), PictureSet::standIn());
    QCOMPARE(pictures.orientationPicture(2), PictureSet::standIn());
    QCOMPARE(failed.size(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("3.gif"));
    QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("cannot be opened: No such file or directory"));
    QCOMPARE(failed.at(1).at(0).toString(), QStringLiteral("zoduv2.gif"));

    // Once the file is there, it shows.
    QVERIFY(writeFile(folder.filePath("3.gif"), bmpOfColour(Qt::yellow)));
    QCOMPARE(colourOf(pictures.cellPicture(3)), QColor(Qt::yellow));
}

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "test_pictureloader.moc"

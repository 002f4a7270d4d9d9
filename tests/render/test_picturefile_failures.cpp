// A picture written over one that is there, on a disk that fails at the last
// moment: the sync is refused, or the new file cannot take the picture's
// name. The calls fail for the files of the picture's folder alone
// (support/FailingCalls). The old picture stays as it was, and nothing else
// is left in the folder.
#include "render/OutputFile.h"
#include "support/FailingCalls.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestPictureFileFailures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { failCalls(FailingCall::Nothing); }
    void writeFailsLate_data();
    void writeFailsLate();
};

void TestPictureFileFailures::writeFailsLate_data()
{
    QTest::addColumn<FailingCall>("call");
    QTest::newRow("sync fails") << FailingCall::Sync;
    QTest::newRow("rename fails") << FailingCall::Rename;
}

void TestPictureFileFailures::writeFailsLate()
{
    QFETCH(FailingCall, call);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.png"));
    writeFile(path, "a picture of the user's");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);

    QString error;
    failCalls(call, QFile::encodeName(folder.path()));
    const bool written = writePictureFile(image, path, "png", &error);
    failCalls(FailingCall::Nothing);
    QVERIFY(!written);
    QCOMPARE(error, QStringLiteral("%1 cannot be written: Input/output error.").arg(path));
    QCOMPARE(fileBytes(path), QByteArray("a picture of the user's"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList {"out.png"});

    // The same picture is written once the disk works again.
    QVERIFY2(writePictureFile(image, path, "png", &error), qPrintable(error));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), image);
}

QTEST_GUILESS_MAIN(TestPictureFileFailures)
#include "test_picturefile_failures.moc"

// Where tessary-render finds its pictures without --pictures: the current
// folder when it holds any of the set, else the installed sets of the data
// folders that the XDG variables name, else stand-ins with one line. Each
// place gets a set whose floor picture (0.gif) has a colour of its own, so
// that the drawn floor tells which set was read.
#include "RenderFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Place {
    CurrentFolder,
    DataHome,          // $XDG_DATA_HOME/tessary/pictures
    DefaultDataHome,   // ~/.local/share/tessary/pictures
    FirstDataDir,      // the first of $XDG_DATA_DIRS, then tessary/pictures
    SecondDataDir,
};

// What XDG_DATA_HOME is.
enum class DataHome { Set, Unset, Empty, Relative };

QColor floorColour(Place place)
{
    return QColor(30, 40 * int(place) + 10, 90);
}

// The colour drawn at a point inside cell (16, 16), in a picture of any size.
QColor colourInCell(const QImage &picture, QPoint inCell)
{
    const int x = (16 * 24 + inCell.x()) * picture.width() / 768;
    const int y = (16 * 24 + inCell.y()) * picture.height() / 768;
    return picture.pixelColor(x, y);
}

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(DataHome)

class TestPictureFallback : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstFolderThatHoldsASet_data();
    void firstFolderThatHoldsASet();
    void noSetAnywhere_data();
    void noSetAnywhere();
    void onePictureMakesASet();
    void namedFolderIsKeptWithoutASet();

private:
    QString path(const QString &name) const { return mFolder->filePath(name); }
    QString folderOf(Place place) const;
    void writeSet(Place place) const;
    QProcessEnvironment environment(DataHome dataHome = DataHome::Set) const;

    std::unique_ptr<QTemporaryDir> mFolder;
};

void TestPictureFallback::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    QVERIFY(QDir().mkpath(path("work")));
    QVERIFY(QDir().mkpath(path("home")));
    writeFile(path("work/stage.lay"), QByteArray(1032, '\0'));
}

QString TestPictureFallback::folderOf(Place place) const
{
    switch (place) {
    case Place::CurrentFolder:
        return path("work");
    case Place::DataHome:
        return path("data home/tessary/pictures");
    case Place::DefaultDataHome:
        return path("home/.local/share/tessary/pictures");
    case Place::FirstDataDir:
        return path("data one/tessary/pictures");
    case Place::SecondDataDir:
        break;
    }
    return path("data two/tessary/pictures");
}

void TestPictureFallback::writeSet(Place place) const
{
    const QString folder = folderOf(place);
    QVERIFY(QDir().mkpath(folder));
    writePictureSet(folder);
    writeFile(folder + "/0.gif", pngBytes(solid(24, floorColour(place))));
}

// Nothing outside the temporary folder is looked in but the build's own
// folder, where no set is installed.
QProcessEnvironment TestPictureFallback::environment(DataHome dataHome) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", path("home"));
    switch (dataHome) {
    case DataHome::Set:
        environment.insert("XDG_DATA_HOME", path("data home"));
        break;
    case DataHome::Unset:
        environment.remove("XDG_DATA_HOME");
        break;
    case DataHome::Empty:
        environment.insert("XDG_DATA_HOME", QString());
        break;
    case DataHome::Relative:
        environment.insert("XDG_DATA_HOME", "data home");
        break;
    }
    environment.insert("XDG_DATA_DIRS", path("data one") + ':' + path("data two"));
    return environment;
}

void TestPictureFallback::firstFolderThatHoldsASet_data()
{
    QTest::addColumn<QList<Place>>("sets");
    QTest::addColumn<DataHome>("dataHome");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Place>("drawnFrom");

    const QList<Place> everywhere = {Place::CurrentFolder, Place::DataHome, Place::DefaultDataHome,
                                     Place::FirstDataDir, Place::SecondDataDir};
    QTest::newRow("the current folder first") << everywhere << DataHome::Set << QStringList()
                                              << Place::CurrentFolder;
    QTest::newRow("XDG_DATA_HOME before XDG_DATA_DIRS")
        << QList<Place> {Place::DataHome, Place::FirstDataDir} << DataHome::Set << QStringList() << Place::DataHome;
    QTest::newRow("XDG_DATA_HOME set: ~/.local/share is not looked in")
        << QList<Place> {Place::DefaultDataHome, Place::SecondDataDir} << DataHome::Set << QStringList()
        << Place::SecondDataDir;
    QTest::newRow("XDG_DATA_HOME unset: ~/.local/share")
        << QList<Place> {Place::DefaultDataHome, Place::FirstDataDir} << DataHome::Unset << QStringList()
        << Place::DefaultDataHome;
    QTest::newRow("XDG_DATA_HOME empty: ~/.local/share")
        << QList<Place> {Place::DefaultDataHome, Place::FirstDataDir} << DataHome::Empty << QStringList()
        << Place::DefaultDataHome;
    // The base directory rules ignore a relative path.
    QTest::newRow("XDG_DATA_HOME relative: ~/.local/share")
        << QList<Place> {Place::DefaultDataHome, Place::FirstDataDir} << DataHome::Relative << QStringList()
        << Place::DefaultDataHome;
    QTest::newRow("XDG_DATA_DIRS in their order")
        << QList<Place> {Place::FirstDataDir, Place::SecondDataDir} << DataHome::Set << QStringList()
        << Place::FirstDataDir;
    QTest::newRow("the last of XDG_DATA_DIRS") << QList<Place> {Place::SecondDataDir} << DataHome::Set
                                               << QStringList() << Place::SecondDataDir;
    // File managers start thumbnailers in folders of their own choosing.
    QTest::newRow("a thumbnail from XDG_DATA_HOME") << QList<Place> {Place::DataHome} << DataHome::Set
                                                    << QStringList {"--size", "384"} << Place::DataHome;
}

void TestPictureFallback::firstFolderThatHoldsASet()
{
    QFETCH(QList<Place>, sets);
    QFETCH(DataHome, dataHome);
    QFETCH(QStringList, options);
    QFETCH(Place, drawnFrom);
    for (Place place : sets)
        writeSet(place);

    const Run run = render(path("work"), options + QStringList {"stage.lay", "out.png"}, {}, environment(dataHome));

    QCOMPARE(run.lines, QStringList());
    QCOMPARE(run.status, 0);
    const QImage picture(path("work/out.png"));
    QCOMPARE(picture.size(), options.isEmpty() ? QSize(768, 768) : QSize(384, 384));
    QCOMPARE(colourInCell(picture, QPoint(12, 12)), floorColour(drawnFrom));
}

void TestPictureFallback::noSetAnywhere_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");

    QTest::newRow("drawing") << QStringList() << 1;
    // A file manager keeps no thumbnail from a command that failed.
    QTest::newRow("thumbnail") << QStringList {"--size", "384"} << 0;
}

void TestPictureFallback::noSetAnywhere()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    // Folders that are there but hold other pictures, or none of the set as a file.
    writeFile(path("work/6.gif"), pngBytes(solid(24, Qt::red)));
    QVERIFY(QDir().mkpath(folderOf(Place::DataHome) + "/0.gif"));
    QVERIFY(QDir().mkpath(folderOf(Place::FirstDataDir)));

    const Run run = render(path("work"), options + QStringList {"stage.lay", "out.png"}, {}, environment());

    const QString installedBeside = QDir::cleanPath(QFileInfo(TESSARY_RENDER).absolutePath() + '/'
                                                    + TESSARY_PICTURES_FROM_BINDIR);
    const QStringList tried = {QDir(path("work")).canonicalPath(), folderOf(Place::DataHome),
                               folderOf(Place::FirstDataDir), folderOf(Place::SecondDataDir), installedBeside};
    QCOMPARE(run.lines, QStringList {"tessary-render: no picture set in " + tried.join(", ")
                                     + "; the stand-in is drawn for every picture."});
    QCOMPARE(run.status, status);
    const QImage picture(path("work/out.png"));
    for (const QPoint at : {QPoint(5, 5), QPoint(18, 5)})
        QCOMPARE(colourInCell(picture, at), PictureSet::standIn().pixelColor(at));
}

// The current folder holds a set when it holds any of its pictures: the
// others stand in, each with its line, rather than come from elsewhere.
void TestPictureFallback::onePictureMakesASet()
{
    writeSet(Place::DataHome);
    writeFile(path("work/0.gif"), pngBytes(solid(24, floorColour(Place::CurrentFolder))));

    const Run run = render(path("work"), {"stage.lay", "out.png"}, {}, environment());

    QCOMPARE(run.lines, QStringList {"tessary-render: " + QDir(path("work")).canonicalPath()
                                     + "/zoduv0.gif cannot be opened: No such file or directory; "
                                       "the stand-in is drawn in its place."});
    QCOMPARE(run.status, 1);
    const QImage picture(path("work/out.png"));
    QCOMPARE(colourInCell(picture, QPoint(12, 12)), floorColour(Place::CurrentFolder));
    // The marker of orientation 0 at cell (0, 0) is the stand-in.
    QCOMPARE(picture.pixelColor(18, 5), PictureSet::standIn().pixelColor(18, 5));
}

void TestPictureFallback::namedFolderIsKeptWithoutASet()
{
    writeSet(Place::CurrentFolder);
    writeSet(Place::DataHome);
    QVERIFY(QDir().mkpath(path("empty")));

    const Run run = render(path("work"), {"--pictures", path("empty"), "stage.lay", "out.png"}, {}, environment());

    const QString end = " cannot be opened: No such file or directory; the stand-in is drawn in its place.";
    QCOMPARE(run.lines, QStringList({"tessary-render: " + path("empty/0.gif") + end,
                                     "tessary-render: " + path("empty/zoduv0.gif") + end}));
    QCOMPARE(run.status, 1);
    QCOMPARE(colourInCell(QImage(path("work/out.png")), QPoint(18, 5)), PictureSet::standIn().pixelColor(18, 5));
}

QTEST_GUILESS_MAIN(TestPictureFallback)
#include "test_picturefallback.moc"

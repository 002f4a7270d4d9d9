#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Where a kept layout belongs: the folder and the name a Save would write it
// to (no name when none is given), and what that file held when the run
// last loaded or saved it there, if it did.
struct LayoutHome
{
    QString folder;
    QString name;
    bool known = false;
    qint64 size = 0;
    QByteArray bytes;

    bool operator==(const LayoutHome &) const = default;
};

// The folder where the editor keeps unsaved layouts, and what one run does
// in it. Every function here touches the disk and may block for as long as
// the drive takes: call them away from the window.
//
// A run's file is named by the run's start, then the name of the layout:
// "2026-12-13 14-05-12 stage.lay" ("2026-12-13 14-05-12.lay" for a layout
// without a name). Two runs started in the same second are told apart by a
// number after the seconds ("2026-12-13 14-05-12-2 stage.lay"). A running
// editor holds a lock on a file of its own under runs/ beside the folder, so
// that no other run takes a file of its for one that has ended. Files of any
// other name in the folder are the user's and never touched. Beside the
// lock, "runs/<stamp>.home" says where the run's file belongs (LayoutHome),
// so that a recovered layout can be saved back where it came from.
class RecoveryFolder
{
public:
    // The files of the newest runs that start-up keeps.
    static constexpr int KeptFiles = 20;

    // $XDG_STATE_HOME/tessary/recovered, or ~/.local/state/tessary/recovered
    // when the variable is unset or empty.
    static QString defaultPath();

    // path: the folder; started: this run's start.
    RecoveryFolder(const QString &path, const QDateTime &started);
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder &) = delete;
    RecoveryFolder &operator=(const RecoveryFolder &) = delete;

    const QString &path() const { return mPath; }

    // Writes bytes whole as this run's file, named after home's name, and
    // where it belongs, and removes the run's file of an earlier
    // name. Makes the folder (0700) and takes the run's lock when first
    // needed. false with *error, the system's words, when the file could
    // not be written.
    bool keep(const QByteArray &bytes, const LayoutHome &home, QString *error);
    // Removes this run's file, if it has one.
    void drop();

    // Removes the files beyond the KeptFiles newest, except those of runs
    // still going, and the locks of ended runs that have no file left.
    void removeOldFiles();
    // The layouts kept by runs that have ended.
    int endedRunFiles();

    // The name of a run's file: stamp, then the layout's name made safe as a
    // file name (no separators or control characters, at most 255 bytes).
    static QString fileName(const QString &stamp, const QString &layoutName);
    // Where the layout kept as fileName in the folder at path belongs, when
    // its run said so and the file is one of a run.
    static std::optional<LayoutHome> homeOf(const QString &path, const QString &fileName);

private:
    bool claimRun(QString *error);
    void writeHome(const LayoutHome &home);
    // Whether the run of stamp still goes: this one, or another that holds
    // its lock.
    bool isRunning(const QString &stamp) const;

    QString mPath;
    QString mRunsPath;
    QString mStarted;
    // The run's stamp once claimed, and its lock; the file it wrote last.
    QString mStamp;
    int mLock = -1;
    QString mFile;
    std::optional<LayoutHome> mHomeWritten;
};

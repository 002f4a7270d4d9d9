#include "files/RecoveryFolder.h"

#include "files/BaseDirectories.h"
#include "files/SystemError.h"
#include "files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a run's file name starts with: the run's stamp, then a space and the
// layout's name, or ".lay" alone.
const QRegularExpression RunFileName(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d(?:-\\d+)?)(?: |\\.lay$)"));

QString stampOf(const QString &fileName)
{
    return RunFileName.match(fileName).captured(1);
}

// A home file: the folder and the name on a line each, then, when the file
// there is known, its length and its bytes in hex on a line each.
QByteArray homeFileBytes(const LayoutHome &home)
{
    QByteArray text = home.folder.toUtf8() + '\n' + home.name.toUtf8() + '\n';
    if (home.known)
        text += QByteArray::number(home.size) + '\n' + home.bytes.toHex() + '\n';
    return text;
}

std::optional<LayoutHome> homeFromBytes(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || lines[0].isEmpty() || lines[1].isEmpty())
        return std::nullopt;
    LayoutHome home;
    home.folder = QString::fromUtf8(lines[0]);
    home.name = QString::fromUtf8(lines[1]);
    if (lines.size() >= 5) {
        bool number = false;
        home.size = lines[2].toLongLong(&number);
        home.bytes = QByteArray::fromHex(lines[3]);
        home.known = number && home.size >= 0;
    }
    return home;
}

// Makes path and any missing folder above it, each readable by the user
// alone. false with errno set when one cannot be made.
bool makeFolders(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    for (qsizetype end = 1; end <= native.size(); ++end) {
        if (end < native.size() && native[end] != '/')
            continue;
        const QByteArray part = native.left(end);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Whether the file open as fd is still the one at path: start-up removes the
// lock files of ended runs, perhaps between another run's open and its lock.
bool isFileAt(int fd, const QString &path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
            && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The run's files in folder, newest first.
QFileInfoList runFiles(const QString &folder)
{
    QFileInfoList files;
    const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!stampOf(entry.fileName()).isEmpty())
            files << entry;
    }
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    return files;
}

} // namespace

QString RecoveryFolder::defaultPath()
{
    return userBaseDirectory("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/tessary/recovered");
}

RecoveryFolder::RecoveryFolder(const QString &path, const QDateTime &started)
    : mPath(QDir::cleanPath(path))
    , mRunsPath(QFileInfo(mPath).path() + QStringLiteral("/runs"))
    , mStarted(started.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")))
{
}

RecoveryFolder::~RecoveryFolder()
{
    if (mLock < 0)
        return;
    // A run that leaves no file leaves no lock either; one whose file stays
    // keeps the lock file, which tells that its stamp is taken.
    if (mFile.isEmpty()) {
        QFile::remove(mRunsPath + u'/' + mStamp + QStringLiteral(".lock"));
        QFile::remove(mRunsPath + u'/' + mStamp + QStringLiteral(".home"));
    }
    ::close(mLock);
}

QString RecoveryFolder::fileName(const QString &stamp, const QString &layoutName)
{
    QString safe = layoutName;
    for (QChar &c : safe) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    if (safe.isEmpty())
        return stamp + QStringLiteral(".lay");
    QString name = stamp + u' ' + safe;
    while (name.toUtf8().size() > 255) {
        name.chop(1);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

// Takes the first stamp of this run's start that no running editor holds
// and no file in the folder carries.
bool RecoveryFolder::claimRun(QString *error)
{
    if (mLock >= 0)
        return true;
    if (!makeFolders(mPath) || !makeFolders(mRunsPath)) {
        *error = QStringLiteral("%1 cannot be made: %2.").arg(mPath, systemErrorText(errno));
        return false;
    }
    QStringList taken;
    for (const QFileInfo &file : runFiles(mPath))
        taken << stampOf(file.fileName());
    for (int number = 1;; ++number) {
        const QString stamp = number == 1 ? mStarted : mStarted + u'-' + QString::number(number);
        if (taken.contains(stamp))
            continue;
        const QString lockPath = mRunsPath + u'/' + stamp + QStringLiteral(".lock");
        const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0) {
            *error = QStringLiteral("%1 cannot be made: %2.").arg(lockPath, systemErrorText(errno));
            return false;
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0 && isFileAt(lock, lockPath)) {
            mStamp = stamp;
            mLock = lock;
            return true;
        }
        ::close(lock);
    }
}

bool RecoveryFolder::keep(const QByteArray &bytes, const LayoutHome &home, QString *error)
{
    if (!claimRun(error))
        return false;
    const QString name = fileName(mStamp, home.name);
    if (!writeWholeFile(mPath + u'/' + name, bytes, error))
        return false;
    if (mHomeWritten != home)
        writeHome(home);
    if (!mFile.isEmpty() && mFile != name)
        QFile::remove(mPath + u'/' + mFile);
    mFile = name;
    return true;
}

// Where the layout belongs is a help, not the layout: a failure to say it
// fails no keep.
void RecoveryFolder::writeHome(const LayoutHome &home)
{
    const QString path = mRunsPath + u'/' + mStamp + QStringLiteral(".home");
    QString ignored;
    if (home.name.isEmpty())
        QFile::remove(path);
    else if (!writeWholeFile(path, homeFileBytes(home), &ignored))
        return;
    mHomeWritten = home;
}

void RecoveryFolder::drop()
{
    if (mFile.isEmpty())
        return;
    QFile::remove(mPath + u'/' + mFile);
    QFile::remove(mRunsPath + u'/' + mStamp + QStringLiteral(".home"));
    mHomeWritten.reset();
    mFile.clear();
}

std::optional<LayoutHome> RecoveryFolder::homeOf(const QString &path, const QString &fileName)
{
    const QString stamp = stampOf(fileName);
    if (stamp.isEmpty())
        return std::nullopt;
    QFile file(QFileInfo(QDir::cleanPath(path)).path() + QStringLiteral("/runs/") + stamp + QStringLiteral(".home"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return homeFromBytes(file.read(64 * 1024));
}

bool RecoveryFolder::isRunning(const QString &stamp) const
{
    if (stamp == mStamp)
        return true;
    const QString lockPath = mRunsPath + u'/' + stamp + QStringLiteral(".lock");
    const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
    if (lock < 0)
        return false;
    const bool held = ::flock(lock, LOCK_EX | LOCK_NB) != 0;
    ::close(lock);
    return held;
}

void RecoveryFolder::removeOldFiles()
{
    const QFileInfoList files = runFiles(mPath);
    QStringList keptStamps;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString stamp = stampOf(files[i].fileName());
        if (i >= KeptFiles && !isRunning(stamp))
            QFile::remove(files[i].filePath());
        else
            keptStamps << stamp;
    }
    // The lock of an ended run whose files are gone tells nothing any more.
    const QStringList locks = QDir(mRunsPath).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QString &lock : locks) {
        const QString stamp = lock.chopped(5);
        if (!keptStamps.contains(stamp) && !isRunning(stamp)) {
            QFile::remove(mRunsPath + u'/' + lock);
            QFile::remove(mRunsPath + u'/' + stamp + QStringLiteral(".home"));
        }
    }
}

int RecoveryFolder::endedRunFiles()
{
    const QFileInfoList files = runFiles(mPath);
    return int(std::count_if(files.cbegin(), files.cend(),
                             [this](const QFileInfo &file) { return !isRunning(stampOf(file.fileName())); }));
}

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Fixtures of folders on the real disk, for the folder reader and the panel's
// lists.

inline // Creates an empty file from its bytes as they go to the disk.
bool createRaw(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

// Builds entries below root from "d:name" (folder), "f:name" (file) and
// "l:name>target" (symbolic link).
inline bool build(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString what = entry.mid(2);
        const QString path = root + u'/' + what.section(u'>', 0, 0);
        bool made = false;
        switch (entry.at(0).unicode()) {
        case u'd':
            made = QDir().mkpath(path);
            break;
        case u'f':
            made = createRaw(QFile::encodeName(path));
            break;
        case u'l':
            made = QFile::link(what.section(u'>', 1), path);
            break;
        }
        if (!made)
            return false;
    }
    return true;
}

// Removes names that are not valid UTF-8, which QDir cannot name, before
// their QTemporaryDir goes.
class RawNames
{
public:
    explicit RawNames(const QByteArray &folder)
        : mFolder(folder)
    {
    }
    ~RawNames()
    {
        for (const QByteArray &name : mNames) {
            const QByteArray path = mFolder + name;
            if (::unlink(path.constData()) != 0)
                ::rmdir(path.constData());
        }
    }
    bool createFile(const QByteArray &name)
    {
        mNames << name;
        return createRaw(mFolder + name);
    }
    bool createFolder(const QByteArray &name)
    {
        mNames << name;
        return ::mkdir((mFolder + name).constData(), 0755) == 0;
    }

private:
    QByteArray mFolder;
    QList<QByteArray> mNames;
};

// Root passes every permission check; the folder then stays unreadable to an
// ordinary user only, so the check runs as one for the length of a call.
class UnreadableFolder
{
public:
    explicit UnreadableFolder(const QString &path)
        : mPath(QFile::encodeName(path))
    {
        ::chmod(mPath.constData(), 0);
        if (::geteuid() == 0 && ::seteuid(Nobody) == 0)
            mWasRoot = true;
    }
    ~UnreadableFolder()
    {
        if (mWasRoot && ::seteuid(0) != 0)
            qFatal("cannot return to root");
        ::chmod(mPath.constData(), 0755);
    }

private:
    static constexpr uid_t Nobody = 65534;
    QByteArray mPath;
    bool mWasRoot = false;
};

// Two bad names that show alike, a name holding a real U+FFFD, a plain name,
// and a folder with a bad name.
inline bool createUndecodableNames(RawNames &raw)
{
    return raw.createFile("bad\xff.lay") && raw.createFile("bad\xfe.lay") && raw.createFile("real\xef\xbf\xbd.lay")
        && raw.createFile("plain.lay") && raw.createFolder("dir\xc3");
}

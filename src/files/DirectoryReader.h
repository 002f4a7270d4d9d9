#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Reads one directory synchronously with the system's calls and keeps its
// subdirectory and file names, each list sorted by name. Every entry but "."
// and ".." counts, hidden ones included; a symbolic link counts as what it
// points to, and a broken one as a file. Nothing watches the directory.
class DirectoryReader
{
public:
    enum class Content { Directories, Files, All };

    // Reads the directory at path (absolute, "/" separated) and keeps the
    // names of the kind asked for. On failure returns false with the lists
    // empty and errorString() naming the path and the system's reason.
    bool read(const QString &path, Content content = Content::All);

    const QStringList &directories() const { return mDirectories; }
    // The folder read, with every symbolic link on its way resolved (empty
    // after a failed read): which drive holds the folder is decided by it,
    // without asking the disk again.
    const QString &resolvedPath() const { return mResolvedPath; }
    const QStringList &files() const { return mFiles; }

    // Names that are not valid UTF-8 are listed with U+FFFD in place of each
    // bad sequence; these map their positions in the lists to their bytes.
    const QHash<int, QByteArray> &undecodableDirectories() const { return mDirectoryBytes; }
    const QHash<int, QByteArray> &undecodableFiles() const { return mFileBytes; }
    int undecodableCount() const { return int(mDirectoryBytes.size() + mFileBytes.size()); }
    // The name of file index as its bytes on the disk.
    QByteArray fileBytes(int index) const;

    QString errorString() const { return mError; }

    // folder, a separator and name (a name's bytes on the disk), as a path
    // for the system.
    static QByteArray nativeFilePath(const QString &folder, const QByteArray &name);
    // The process's current folder, absolute.
    static QString currentFolder();
    // path made absolute (from the current directory) and cleaned, with "/"
    // separators and no "." or ".." parts; symbolic links are kept as named.
    static QString absolutePath(const QString &path);
    // The last part of a "/"-separated path: the file's own name.
    static QString nameOf(const QString &path);
    // The path that bytes name, as text; *nativePath gets the bytes
    // themselves where the text does not give them back (a name that is not
    // valid UTF-8), and is emptied otherwise.
    static QString pathOfBytes(const QByteArray &bytes, QByteArray *nativePath);

    // A name's bytes as text that shows every byte: valid UTF-8 as its
    // characters, any other byte as \xNN ("caf\xe9.lay").
    static QString escapedName(const QByteArray &bytes);

    // The order of both lists: case-insensitive, then by code point, so that
    // it is a total order and the same on every run.
    static bool lessThan(const QString &a, const QString &b);

private:
    void clear();

    QString mResolvedPath;
    QStringList mDirectories;
    QStringList mFiles;
    QHash<int, QByteArray> mDirectoryBytes;
    QHash<int, QByteArray> mFileBytes;
    QString mError;
};

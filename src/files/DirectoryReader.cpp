#include "files/DirectoryReader.h"

#include "files/SystemError.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Entry
{
    QString name;
    QByteArray bytes;   // set only for a name that is not valid UTF-8
};

enum class Kind { Gone, Directory, File };

Kind kindOf(int folder, const dirent *entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return Kind::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return Kind::File;
    }
    // Some file systems leave d_type unknown, and a link is what it points to.
    struct stat target;
    if (fstatat(folder, entry->d_name, &target, 0) == 0)
        return S_ISDIR(target.st_mode) ? Kind::Directory : Kind::File;
    // A link whose target is missing is still a name the user can see.
    if (fstatat(folder, entry->d_name, &target, AT_SYMLINK_NOFOLLOW) == 0)
        return Kind::File;
    return Kind::Gone;
}

Entry decoded(const char *name)
{
    const QByteArrayView bytes(name);
    // QFile::decodeName without its temporary byte array: the same decoding.
    Entry entry {QString::fromLocal8Bit(bytes), {}};
    // A replacement character may be a real one, spelt correctly in the name.
    if (entry.name.contains(QChar::ReplacementCharacter) && entry.name.toLocal8Bit() != bytes)
        entry.bytes = bytes.toByteArray();
    return entry;
}

bool entryLess(const Entry &a, const Entry &b)
{
    if (a.name != b.name)
        return DirectoryReader::lessThan(a.name, b.name);
    return a.bytes < b.bytes;
}

void takeSorted(std::vector<Entry> &entries, QStringList &names, QHash<int, QByteArray> &bytes)
{
    std::sort(entries.begin(), entries.end(), entryLess);
    names.reserve(qsizetype(entries.size()));
    for (Entry &entry : entries) {
        if (!entry.bytes.isNull())
            bytes.insert(int(names.size()), entry.bytes);
        names.append(std::move(entry.name));
    }
}

} // namespace

QString DirectoryReader::currentFolder()
{
    return QDir::currentPath();
}

QString DirectoryReader::absolutePath(const QString &path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
}

QString DirectoryReader::nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

namespace {

// The length of the valid UTF-8 sequence at bytes[at], or 0 where there is
// none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
int utf8SequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString DirectoryReader::escapedName(const QByteArray &bytes)
{
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const int length = utf8SequenceLength(bytes, at)) {
            text += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        } else {
            text += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(bytes[at]), 2, 16, QLatin1Char('0'));
            ++at;
        }
    }
    return text;
}

QString DirectoryReader::pathOfBytes(const QByteArray &bytes, QByteArray *nativePath)
{
    const QString path = QFile::decodeName(bytes);
    *nativePath = QFile::encodeName(path) == bytes ? QByteArray() : bytes;
    return path;
}

bool DirectoryReader::lessThan(const QString &a, const QString &b)
{
    // QString::compare with Qt::CaseInsensitive folds every character through
    // a table and doubles the time of a 100,000-name sort; names are mostly
    // ASCII, so fold that inline and only the first differing unit at all.
    const auto fold = [](char16_t c) -> char16_t {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        return QChar::toCaseFolded(c);
    };
    const QChar *left = a.constData();
    const QChar *right = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] == right[i])
            continue;
        const char16_t x = fold(left[i].unicode());
        const char16_t y = fold(right[i].unicode());
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

void DirectoryReader::clear()
{
    mResolvedPath.clear();
    mDirectories.clear();
    mFiles.clear();
    mDirectoryBytes.clear();
    mFileBytes.clear();
    mError.clear();
}

bool DirectoryReader::read(const QString &path, Content content)
{
    clear();
    // O_NONBLOCK: a FIFO given as a folder must fail at once, never wait.
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    DIR *stream = folder >= 0 ? ::fdopendir(folder) : nullptr;
    if (!stream) {
        const int error = errno;
        if (folder >= 0)
            ::close(folder);
        mError = QStringLiteral("The folder %1 cannot be opened: %2.").arg(path, systemErrorText(error));
        return false;
    }

    const bool wantDirectories = content != Content::Files;
    const bool wantFiles = content != Content::Directories;
    std::vector<Entry> directories;
    std::vector<Entry> files;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(stream);
        if (!entry) {
            error = errno;
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        const Kind kind = kindOf(folder, entry);
        if (kind == Kind::Directory && wantDirectories)
            directories.push_back(decoded(name));
        else if (kind == Kind::File && wantFiles)
            files.push_back(decoded(name));
    }
    ::closedir(stream);
    // A listing cut short would show a folder with names missing.
    if (error != 0) {
        mError = QStringLiteral("The folder %1 cannot be read: %2.").arg(path, systemErrorText(error));
        return false;
    }

    takeSorted(directories, mDirectories, mDirectoryBytes);
    takeSorted(files, mFiles, mFileBytes);
    // A link replaced meanwhile is not worth a failure: the path as named.
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    mResolvedPath = resolved ? QFile::decodeName(resolved) : path;
    std::free(resolved);
    return true;
}

QByteArray DirectoryReader::fileBytes(int index) const
{
    return mFileBytes.value(index, QFile::encodeName(mFiles.value(index)));
}

QByteArray DirectoryReader::nativeFilePath(const QString &folder, const QByteArray &name)
{
    return QFile::encodeName(folder + u'/') + name;
}

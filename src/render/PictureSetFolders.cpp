#include "render/PictureSetFolders.h"

#include "files/BaseDirectories.h"
#include "pictures/PictureSet.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

QStringList pictureSetFolders(const QString &currentFolder, const QString &programFolder)
{
    QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Qt 6.4 takes a relative XDG_DATA_HOME as it is; the base directory
    // rules, and the launcher, ignore it.
    if (!dataFolders.isEmpty())
        dataFolders.first() = userBaseDirectory("XDG_DATA_HOME", QStringLiteral(".local/share"));
    QStringList folders {currentFolder};
    for (const QString &data : std::as_const(dataFolders))
        folders.append(data + QLatin1String("/tessary/pictures"));
    folders.append(programFolder + u'/' + QLatin1String(TESSARY_PICTURES_FROM_BINDIR));
    // The program's own set is usually one of the data folders' already.
    for (QString &folder : folders)
        folder = QDir::cleanPath(QDir(folder).absolutePath());
    folders.removeDuplicates();
    return folders;
}

bool holdsPictureSet(const QString &folder)
{
    const QStringList names = PictureSet::fileNames();
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString &name) { return QFileInfo(folder + u'/' + name).isFile(); });
}

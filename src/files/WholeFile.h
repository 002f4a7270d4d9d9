#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path, all of them or nothing: they go to a new file beside
// path, synced to the disk, which then replaces path in one rename. When any
// step fails, nothing new is left at path and a file already there stays as
// it was. Returns false with *error, a sentence naming the path and the
// reason.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error);

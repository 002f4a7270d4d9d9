#pragma once

#include "layout/Layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A layout file read as the editor's Load reads it, with warnings on and no
// one at the boxes: each notice becomes one line of problems, each question
// is answered as Yes answers it (the value becomes 0) and told as done, and
// the read goes on. A file shorter or longer than a layout is a problem too. Unlike Load, nothing is created: a missing file is an
// error.
struct LayoutReport
{
    enum class Result {
        Clean,        // read, and every value was in range
        OutOfRange,   // read, with values repaired as problems says
        Unreadable,   // could not be opened or read; error says why
    };

    Result result = Result::Clean;
    // The layout as read, every value in range.
    Layout layout;
    // The text of each box the editor would show, its line breaks folded to
    // spaces, in the order shown.
    QStringList problems;
    // A sentence naming the path and the system's reason.
    QString error;
    // The file's length in bytes, once opened.
    qint64 size = 0;
};

// Reads the layout file at path; nativePath as LayoutFileHandle::open().
LayoutReport readLayoutReport(const QString &path, const QByteArray &nativePath = QByteArray());

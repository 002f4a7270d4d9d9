/*
 * Turns a document's change signals into lines of text, in the order they arrive, so that a test
 * can compare them as one list. The constructor connects each signal to a lambda that formats its
 * arguments and hands the text to add(), the one place where the logging switch is looked at.
 * Logging starts on, so changes count from construction until setLogging(false) or clear().
 */
#pragma once

#include "editor/LayoutDocument.h"

#include <QObject>
#include <QStringList>

// Every change a document tells its views, as "cell 37 4", "orientation 2",
// "column 5", "row 7", "perfect 300", while logging is on.
class DocumentLog : public QObject
{
public:
    explicit DocumentLog(LayoutDocument &document)
    {
        // Passing this as the context ends the connection when the log is destroyed, so the
        // document may outlive it.
        connect(&document, &LayoutDocument::cellChanged, this,
                [this](int index, CellCode code) { add(QStringLiteral("cell %1 %2").arg(index).arg(code)); });
        // A batch becomes one entry per index, in list order, and so reads like single changes:
        // indexes 3 and 4 with code 2 give "cell 3 2" and "cell 4 2".
        connect(&document, &LayoutDocument::cellsChanged, this, [this](const QList<int> &indexes, CellCode code) {
            for (int index : indexes)
                add(QStringLiteral("cell %1 %2").arg(index).arg(code));
        });
        connect(&document, &LayoutDocument::orientationChanged, this,
                [this](int index) { add(QStringLiteral("orientation %1").arg(index)); });
        connect(&document, &LayoutDocument::columnChanged, this,
                [this](int column) { add(QStringLiteral("column %1").arg(column)); });
        connect(&document, &LayoutDocument::rowChanged, this,
                [this](int row) { add(QStringLiteral("row %1").arg(row)); });
        connect(&document, &LayoutDocument::perfectCountChanged, this,
                [this](int count) { add(QStringLiteral("perfect %1").arg(count)); });
    }

    void setLogging(bool on) { mLogging = on; }
    const QStringList &entries() const { return mEntries; }
    void clear() { mEntries.clear(); }

private:
    void add(const QString &entry)
    {
        // Switching logging off keeps the entries already made.
        if (mLogging)
            mEntries << entry;
    }

    QStringList mEntries;
    bool mLogging = true;
};

/*
 * Shows folders in a DirectoryListModel and opens the entry that the user picks by key or
 * double-click. Opening, refreshing and both forms of setPath() lead to one read through the
 * FolderReadWaiter. A read that is ready goes straight to showRead(); a slow one first puts the
 * model into its reading state and reaches showRead() later, through readFinished().
 */
#include "window/filebrowser/DirectoryList.h"

#include "files/DirectoryReader.h"
#include "pictures/BuiltInPictures.h"
#include "window/filebrowser/DirectoryListModel.h"
#include "window/filebrowser/FolderReadWaiter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

DirectoryList::DirectoryList(QWidget *parent)
    : FocusTellingListView(parent)
    , mModel(new DirectoryListModel(this))
    , mReads(new FolderReadWaiter(this))
{
    connect(mReads, &FolderReadWaiter::finished, this, &DirectoryList::readFinished);
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    mModel->setIcons(builtInIcon(QStringLiteral("folder-open")), builtInIcon(QStringLiteral("folder-closed")),
                     QSize(extent, extent));
    setModel(mModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // A folder may hold as many subfolders as another holds files.
    setUniformItemSizes(true);
}

QString DirectoryList::path() const
{
    return mModel->path();
}

bool DirectoryList::setPath(const QString &path, QString *error)
{
    return setPath(FolderRead(DirectoryReader::absolutePath(path), DirectoryReader::Content::Directories), error);
}

bool DirectoryList::setPath(FolderRead started, QString *error)
{
    // Taken before the move below, after which started can no longer be relied on for its path.
    const QString target = started.path();
    std::optional<FolderRead> read = mReads->read(std::move(started));
    if (read)
        return showRead(*read, error);
    mModel->setReading(target);
    // The index must be made after setReading(), whose reset invalidates earlier ones and moves
    // currentRow(): for "/usr/share" it is 2, after "/" and "usr".
    const QModelIndex reading = mModel->index(mModel->currentRow());
    selectionModel()->setCurrentIndex(reading, QItemSelectionModel::ClearAndSelect);
    setCursor(Qt::BusyCursor);
    emit readingChanged(true);
    return true;
}

bool DirectoryList::isReading() const
{
    return mReads->isReading();
}

QString DirectoryList::readingPath() const
{
    return mReads->readingPath();
}

void DirectoryList::readFinished(FolderRead read)
{
    // The call to setPath() has long returned true, so a failure can only go out as a signal,
    // whoever asked for the folder.
    QString error;
    if (!showRead(read, &error))
        emit openFailed(error);
}

// Shows the folder read, or on failure the listing as it was; either ends
// the showing of a slow read.
bool DirectoryList::showRead(FolderRead &read, QString *error)
{
    // Asked first, because setListing() and clearReading() both end the model's reading state;
    // asked afterwards it would be false and the busy pointer would stay.
    const bool wasReading = mModel->isReading();
    const bool succeeded = read.succeeded();
    bool changed = false;
    if (succeeded) {
        const DirectoryReader &reader = read.reader();
        // Must be compared before setListing() replaces the model's path.
        changed = read.path() != mModel->path();
        mModel->setListing(read.path(), reader.directories());
        mResolvedPath = reader.resolvedPath();
        mUndecodable.clear();
        const auto &undecodable = reader.undecodableDirectories();
        // The reader counts subfolders from 0, while their rows follow the open folders. In
        // "/usr/share" currentRow() is 2, so subfolder 0 is row 3. This needs the new listing's
        // currentRow(), hence its place after setListing().
        for (auto bad = undecodable.keyBegin(); bad != undecodable.keyEnd(); ++bad)
            mUndecodable.insert(mModel->currentRow() + 1 + *bad);
    } else {
        if (error)
            *error = read.reader().errorString();
        // Does nothing unless a slow read was being shown, so a quick failure leaves the rows
        // untouched.
        mModel->clearReading();
    }
    // A model reset drops the selection, so the current folder is selected anew. A quick failure
    // also brings the selection back to it.
    const QModelIndex current = mModel->index(mModel->currentRow());
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
    if (wasReading) {
        unsetCursor();
        emit readingChanged(false);
    }
    // Emitted last, when rows, selection and pointer are settled, so a receiver may query the list
    // or set another path.
    if (changed)
        emit pathChanged(read.path());
    return succeeded;
}

bool DirectoryList::refresh(QString *error)
{
    // Without a current folder there is nothing to read, which counts as success.
    return path().isEmpty() || setPath(path(), error);
}

int DirectoryList::count() const
{
    return mModel->rowCount();
}

QString DirectoryList::entryText(int row) const
{
    return mModel->data(mModel->index(row)).toString();
}

QString DirectoryList::entryPath(int row) const
{
    return mModel->pathAt(row);
}

int DirectoryList::currentFolderRow() const
{
    return mModel->currentRow();
}

void DirectoryList::open(int row)
{
    const QString target = mModel->pathAt(row);
    // Empty for the entry that says a folder is being read and for a row outside the list.
    if (target.isEmpty())
        return;
    // The shown name lost bytes that no path text can give back.
    if (mUndecodable.contains(row)) {
        emit openFailed(QStringLiteral("The folder %1 cannot be opened: its name is not valid UTF-8.").arg(target));
        return;
    }
    QString error;
    if (!setPath(target, &error))
        emit openFailed(error);
    else if (target == path())
        emit currentFolderOpened();
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter are handled here and accepted, so they reach neither the base
    // view nor the parent widget. Without a current entry they take the usual way.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        open(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void DirectoryList::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base view never sees a double-click, so it emits no signal of its own for one. The event
    // is accepted even where nothing opens, which keeps it from the parent.
    if (event->button() == Qt::LeftButton && index.isValid())
        open(index.row());
    event->accept();
}

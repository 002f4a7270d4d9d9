#include "window/filebrowser/FileList.h"

#include "window/filebrowser/FolderReadWaiter.h"
#include "window/filebrowser/OneChoice.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringListModel>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

FileList::FileList(QWidget *parent)
    : FocusTellingListView(parent)
    , mModel(new QStringListModel(this))
    , mReads(new FolderReadWaiter(this))
{
    connect(mReads, &FolderReadWaiter::finished, this, [this](FolderRead read) {
        QString error;
        if (!showRead(read, &error))
            emit readFailed(error);
    });
    setModel(mModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // One row height for all and a model replaced in one go keep 100,000
    // names as quick to show as to read.
    setUniformItemSizes(true);
    // Only a left double-click reaches the view (below), and it reports
    // doubleClicked only on the entry that its first press selected.
    connect(this, &QAbstractItemView::doubleClicked, this, &FileList::fileDoubleClicked);
}

bool FileList::setPath(const QString &path, QString *error)
{
    return setPath(FolderRead(DirectoryReader::absolutePath(path), DirectoryReader::Content::Files), error);
}

bool FileList::setPath(FolderRead started, QString *error)
{
    std::optional<FolderRead> read = mReads->read(std::move(started));
    if (read)
        return showRead(*read, error);
    showReadingEntry();
    setCursor(Qt::BusyCursor);
    return true;
}

// Nothing to choose from until the folder has answered.
void FileList::showReadingEntry()
{
    clearSelection();
    mModel->setStringList({QStringLiteral("Reading\u2026")});
    mShowingReading = true;
}

void FileList::setFolderPending(bool pending)
{
    if (pending) {
        showReadingEntry();
    } else if (mShowingReading && !isReading()) {
        mModel->setStringList(mListing.files());
        mShowingReading = false;
    }
}

bool FileList::isReading() const
{
    return mReads->isReading();
}

// Shows the files read, or on failure the list as it was; either ends the
// showing of a slow read.
bool FileList::showRead(FolderRead &read, QString *error)
{
    const bool succeeded = read.succeeded();
    if (succeeded) {
        mPath = read.path();
        mListing = read.reader();
    } else if (error) {
        *error = read.reader().errorString();
    }
    if (succeeded || mShowingReading) {
        mModel->setStringList(mListing.files());
        scrollToTop();
    }
    mShowingReading = false;
    unsetCursor();
    if (succeeded)
        emit filesShown();
    return succeeded;
}

bool FileList::refresh(QString *error)
{
    const QString folder = isReading() ? mReads->readingPath() : mPath;
    return folder.isEmpty() || setPath(folder, error);
}

int FileList::count() const
{
    return mShowingReading ? 0 : int(mModel->rowCount());
}

QString FileList::name(int index) const
{
    return mListing.files().value(index);
}

QByteArray FileList::nameBytes(int index) const
{
    return mListing.fileBytes(index);
}

int FileList::undecodableCount() const
{
    return mListing.undecodableCount();
}

int FileList::selectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString FileList::selectedName() const
{
    return name(selectedIndex());
}

void FileList::setSelectedIndex(int index)
{
    if (index < 0 || index >= count()) {
        // The current entry goes too, so the keys start again from the top.
        selectionModel()->clear();
        return;
    }
    const QModelIndex entry = mModel->index(index);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
}

void FileList::asUser(const std::function<void()> &handle, bool pressOnEntry)
{
    const int before = selectedIndex();
    handle();
    if (pressOnEntry || selectedIndex() != before)
        emit fileChosen();
}

QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    // The entry that says the folder is being read is no file.
    if (mShowingReading)
        return QItemSelectionModel::NoUpdate;
    return oneChoice(QListView::selectionCommand(index, event), index);
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    asUser([&] { QListView::keyPressEvent(event); }, false);
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, as in the other lists of the window.
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    asUser([&] { QListView::mousePressEvent(event); }, true);
}

void FileList::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & ~Qt::MouseButtons(Qt::LeftButton)) {
        event->accept();
        return;
    }
    asUser([&] { QListView::mouseMoveEvent(event); }, false);
}

void FileList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    asUser([&] { QListView::mouseReleaseEvent(event); }, false);
}

void FileList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Below the last entry the double-click is the list's own.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        emit fileDoubleClicked();
        return;
    }
    // Emits doubleClicked on the entry pressed first, or, when the second
    // press fell on another entry, runs mousePressEvent as a plain press.
    QListView::mouseDoubleClickEvent(event);
}

bool FileList::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    QString tip;
    if (index.isValid() && !mShowingReading) {
        const int row = index.row();
        const QRect entry = visualRect(index);
        // As the item delegate lays the text out: a margin on either side.
        const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
        const int shownWidth = std::min(entry.right(), viewport()->width() - 1) - entry.left() + 1;
        if (mListing.undecodableFiles().contains(row))
            tip = DirectoryReader::escapedName(nameBytes(row));
        else if (fontMetrics().horizontalAdvance(name(row)) + margins > shownWidth)
            tip = name(row);
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, viewport(), entry);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

/*
 * Shows rows whose text is made from their index on demand, and filters keys and mouse so that the
 * selection moves but is not toggled away. The handlers mostly let the list view act first, with
 * selectionCommand() deciding what happens to the selection, and emit their signals afterwards.
 * Digits bypass the list view: typeDigit() gathers them in mTyped while mTypingPause runs, and
 * endTyping() closes the number. Other keys, mouse presses and the loss of focus call endTyping()
 * first, so the end of a typed number is told before the next change begins.
 */
#include "window/controls/NumberList.h"

#include "window/filebrowser/OneChoice.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <utility>

// The numbers 0 to count - 1, one per row.
class NumberListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setCount(int count)
    {
        // A reset makes the view drop its selection and current entry, so selectedIndex() gives -1
        // until an entry is selected again.
        beginResetModel();
        mCount = count;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : mCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= mCount || role != Qt::DisplayRole)
            return {};
        return QString::number(index.row());
    }

private:
    int mCount = 0;
};

NumberList::NumberList(QWidget *parent)
    : FocusTellingListView(parent)
    , mModel(new NumberListModel(this))
{
    setModel(mModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row and take the others to be alike, instead of asking for the
    // size of each in a long list.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // actionTriggered fires for the user's use of the scroll bar only, not
    // when the view scrolls itself to show an entry selected in code.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &NumberList::userInput);
    mTypingPause.setSingleShot(true);
    mTypingPause.setInterval(TypingPause);
    connect(&mTypingPause, &QTimer::timeout, this, &NumberList::endTyping);
}

void NumberList::setCount(int count)
{
    mModel->setCount(count);
}

int NumberList::count() const
{
    return mModel->rowCount();
}

int NumberList::selectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void NumberList::selectIndex(int index)
{
    const QModelIndex entry = mModel->index(index);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
}

QItemSelectionModel::SelectionFlags NumberList::selectionCommand(const QModelIndex &index,
                                                                const QEvent *event) const
{
    // A click below the last row has no entry; leaving the selection alone keeps it from being
    // cleared.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    if (event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            // A move event names no single button, so the buttons held down are read instead; a
            // press or release names the one that changed.
            const Qt::MouseButtons held = event->type() == QEvent::MouseMove ? mouse->buttons()
                                                                              : Qt::MouseButtons(mouse->button());
            if (held != Qt::LeftButton)
                return QItemSelectionModel::NoUpdate;
            // Never a toggle: Ctrl+click selects like a plain click.
            return event->type() == QEvent::MouseButtonRelease ? QItemSelectionModel::NoUpdate
                                                               : QItemSelectionModel::ClearAndSelect;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (key->modifiers() & Qt::ControlModifier)
                return key->key() == Qt::Key_Space ? QItemSelectionModel::NoUpdate
                                                   : QListView::selectionCommand(index, event);
            break;
        }
        default:
            break;
        }
    }
    return oneChoice(QListView::selectionCommand(index, event), index);
}

void NumberList::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Digits with Ctrl, Alt or Meta are left to the list view as shortcuts. Those of the keypad
    // pass, since its modifier is not among the three.
    if (text.size() == 1 && text[0].isDigit()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeDigit(text[0]);
        event->accept();
        return;
    }
    // After "42" and then Down, the end of the change to 42 is told first, then the key moves the
    // selection and its own change is told and ended.
    endTyping();
    QListView::keyPressEvent(event);
    emit userInput();
    emit userChangeEnded();
}

// Not the list's own type-ahead, which looks for the next entry that starts
// with the digits: from 148, "42" would find 420.
void NumberList::typeDigit(QChar digit)
{
    // In a list of 500, "4" selects 4, and "2" within the pause makes "42" and selects 42. A
    // further "7" gives 427, but "1" after that gives 4271, which beeps and leaves mTyped at
    // "427".
    const QString typed = (mTypingPause.isActive() ? mTyped : QString()) + digit;
    bool isNumber = false;
    const int number = typed.toInt(&isNumber);
    // Started before the check, so a refused digit also prolongs the pause and the number typed so
    // far stays open.
    mTypingPause.start();
    if (!isNumber || number >= count()) {
        QApplication::beep();
        return;
    }
    mTyped = typed;
    selectIndex(number);
    emit userInput();
}

void NumberList::endTyping()
{
    mTypingPause.stop();
    // mTyped is emptied before the signal goes out, so a slot that leads back here, say by taking
    // the focus, does not end the same number twice. With nothing typed, no end is told.
    if (std::exchange(mTyped, QString()).isEmpty())
        return;
    emit userChangeEnded();
}

void NumberList::focusOutEvent(QFocusEvent *event)
{
    endTyping();
    QListView::focusOutEvent(event);
}

void NumberList::keyReleaseEvent(QKeyEvent *event)
{
    QListView::keyReleaseEvent(event);
    // Sent for the release of digit keys too, though their press did not go through the list view.
    emit userInput();
}

void NumberList::mousePressEvent(QMouseEvent *event)
{
    // Must come before the list view moves the selection, so that listeners told of the end still
    // find the typed number selected.
    endTyping();
    if (event->button() != Qt::LeftButton) {
        // A right or middle click takes the focus but leaves the selection.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    emit userInput();
}

void NumberList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press of a double click, so other buttons must be kept
    // out here as well.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    emit userInput();
}

void NumberList::mouseMoveEvent(QMouseEvent *event)
{
    // Compared as a whole: a move with the left and another button held is dropped too.
    if (event->buttons() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
    emit userInput();
}

void NumberList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // The list view gets every release, but only that of the left button ends a change, even if
    // the press chose the entry already selected.
    if (event->button() == Qt::LeftButton)
        emit userChangeEnded();
}

void NumberList::wheelEvent(QWheelEvent *event)
{
    QListView::wheelEvent(event);
    emit userInput();
}

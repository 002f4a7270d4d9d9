/*
 * Gives the file name box its own accessible object and delays selecting its text on arrival by
 * keyboard. The constructor registers a factory with Qt, which calls it when an accessible object
 * is wanted for a widget. The object built there keeps no copy of the text: its calls read or
 * change the line edit directly, so the two cannot disagree. Selecting is split in two: the focus
 * event is handled first, and the selection follows from the event loop.
 */
#include "window/filebrowser/FileNameEdit.h"

#include <QAccessibleWidget>
#include <QFocusEvent>

namespace {

// A single line of plain text: Qt's own line edit interface, but for the
// attributes, which hold over the whole text.
class FileNameAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit FileNameAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    static QAccessibleInterface *create(const QString &, QObject *object)
    {
        // Qt offers the factory objects of other classes too; null leaves those to other factories
        // or to Qt's own. The class name is no help, since FileNameEdit has no Q_OBJECT and
        // reports itself as QLineEdit.
        if (auto *edit = dynamic_cast<FileNameEdit *>(object))
            return new FileNameAccessible(edit);
        return nullptr;
    }

    // The text interfaces are found only through this call; inheriting them is not enough.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text.
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selection, int *start, int *end) const override
    {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 exists; for other indexes, or
        // with nothing selected, both ends stay 0.
        if (selection != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int selection) override
    {
        if (selection == 0)
            edit()->deselect();
    }
    // The interface gives an end just past the last character, QLineEdit wants a length: 2 to 5
    // selects three characters.
    void setSelection(int selection, int start, int end) override
    {
        if (selection == 0)
            edit()->setSelection(start, end - start);
    }
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }
    // Where a character stands: measured from the caret, which knows how far
    // the text is scrolled.
    QRect characterRect(int offset) const override
    {
        const QString text = edit()->text();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // With the caret at 2 and offset 5, x is the caret's centre plus the width of the first
        // five characters less that of the first two. An offset before the caret gives a negative
        // difference.
        const int x = caret.center().x()
            + metrics.horizontalAdvance(text.left(offset)) - metrics.horizontalAdvance(text.left(cursorPosition()));
        // The position after the last character has no glyph, so it gets a width of 1.
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        return QRect(edit()->mapToGlobal(QPoint(x, caret.top())), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }

    // Editing it.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        // Deleting and inserting come through here too: deleting 1 to 5 of "a.txt" leaves "a".
        // setText() emits textChanged, so listeners hear of the edit.
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(object()); }
};

} // namespace

FileNameEdit::FileNameEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QAccessible::installFactory(&FileNameAccessible::create);
}

void FileNameEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // QLineEdit selects all its text for a Tab or shortcut reason; another reason keeps it from
    // doing so yet.
    QFocusEvent withoutSelecting(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    QMetaObject::invokeMethod(
            this,
            [this] {
                // By the time this runs the focus may have moved on, or something may have been
                // selected, which is then kept.
                if (hasFocus() && !hasSelectedText())
                    selectAll();
            },
            Qt::QueuedConnection);
}

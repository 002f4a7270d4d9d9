#pragma once

#include "window/filebrowser/FocusTellingListView.h"
#include <QString>
#include <QTimer>

#include <chrono>

class NumberListModel;

// A list of the numbers 0, 1, 2 and on, which always holds exactly one
// selected entry once it has any, and which only the user's keys and left
// button change: Ctrl+click and Ctrl+Space do not deselect it, and a right or
// middle click does not select. An entry selected in code reports nothing.
// Digits typed within TypingPause of one another form one number, and the
// list selects exactly that number (a number beyond the list beeps and is
// left out), as one change.
class NumberList : public FocusTellingListView
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds TypingPause {1000};

    explicit NumberList(QWidget *parent = nullptr);

    // Lists the numbers 0 to count - 1, each made into text only when shown.
    void setCount(int count);
    int count() const;

    // The position of the selected entry.
    int selectedIndex() const;
    // Selects entry index in code and scrolls it into view; emits nothing.
    void selectIndex(int index);

signals:
    // The user's own use of the list, after the list has handled it: a key
    // going down or up, a left press, a move with the left button held alone,
    // or scrolling. Never for a selection made in code.
    void userInput();
    // The user's change of the selection is over: after each key press but
    // a digit, when the left button goes up, and when a typed number ends
    // (TypingPause after its last digit, or at any other input or the loss
    // of the focus).
    void userChangeEnded();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typeDigit(QChar digit);
    void endTyping();

    NumberListModel *mModel = nullptr;
    // The digits of the number being typed, and the end of its pause.
    QString mTyped;
    QTimer mTypingPause;
};

#pragma once

#include <QLineEdit>

// The file name box, as a screen reader should hear it.
//
// Reached by Tab, a line edit selects its text before Qt tells a screen
// reader of the focus, and Orca, told of the selection first, takes the box
// for focused already and reads nothing on arrival: this box selects its
// text once the focus has been told.
//
// Qt 6.4 tells the text's attributes of each character as holding from it
// to itself, and Orca, which reads a line by its runs of attributes, then
// leaves out the last character ("stage.la"): the box's accessible text
// tells one run over the whole text.
class FileNameEdit : public QLineEdit
{
public:
    explicit FileNameEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

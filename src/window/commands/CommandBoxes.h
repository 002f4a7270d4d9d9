#pragma once

#include "layout/LayoutCodec.h"

class QWidget;

// The boxes of the commands, modal over the window.

// The reader's two boxes as QMessageBoxes, for a Load. A question stays
// until Yes or No is chosen; a notice closes on Esc as well. A notice has a
// check box "Show no more warnings for this file": ticked, the notices of
// the rest of the file are not shown (its questions are), until startFile().
class LoadDialogue : public LayoutReadDialogue
{
public:
    explicit LoadDialogue(QWidget *parent) : mParent(parent) {}

    void notice(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    // A new file is read: its notices show.
    void startFile() { mQuiet = false; }

private:
    QWidget *mParent;
    bool mQuiet = false;
};

// A plain message for the program's own reports (failures of files and
// pictures): warning icon and OK.
void reportProblem(QWidget *parent, const QString &text);

// The question at Exit while a save to path has not finished: whether the
// user chose to keep waiting (the default) rather than quit anyway.
bool askToKeepWaiting(QWidget *parent, const QString &path);

// A question whose No, the default and Esc, changes nothing: whether the
// user chose Yes.
bool askBeforeChange(QWidget *parent, const QString &text);

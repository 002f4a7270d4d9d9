/*
 * Builds a modal dialog with two lists of the cell codes, runs it, and turns the chosen rows back
 * into a pair of codes. Nothing is replaced here: the caller gets the pair, or nothing, and acts
 * on it.
 */
#include "window/commands/ReplaceCodeDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QComboBox *codeList(QWidget *parent, CellCode code, const QString &name)
{
    auto *list = new QComboBox(parent);
    // The rows are added in order from 0, so a row's index is its code: code 3 stands in row 3.
    // Both the preselection and the result rely on this.
    for (int k = 0; k <= MaxCellCode; ++k)
        list->addItem(QString::number(k));
    list->setCurrentIndex(code);
    list->setObjectName(name);
    return list;
}

} // namespace

std::optional<CodeReplacement> askCodeReplacement(QWidget *parent, bool inSelection, CodeReplacement proposed)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Replace Code"));
    auto *layout = new QFormLayout(&dialog);
    QComboBox *from = codeList(&dialog, proposed.from, QStringLiteral("replacedCode"));
    QComboBox *to = codeList(&dialog, proposed.to, QStringLiteral("replacingCode"));
    layout->addRow(QStringLiteral("&Replace code:"), from);
    layout->addRow(QStringLiteral("&With code:"), to);
    layout->addRow(new QLabel(inSelection ? QStringLiteral("In the selection.")
                                          : QStringLiteral("In the whole layout."),
                              &dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Replace"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    from->setFocus();
    // exec() returns only once the dialog is closed, but the lists belong to the dialog on the
    // stack and can still be read below.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CodeReplacement {CellCode(from->currentIndex()), CellCode(to->currentIndex())};
}

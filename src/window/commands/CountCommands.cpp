/*
 * Ties the code picked under Count for Perfect to the layout's perfect count. The constructor
 * takes the kept choice from the settings, and each new choice goes through choose, which stores
 * it, enables or disables the command and tells listeners. setPerfectFromCount then puts that
 * code's current count into the document.
 */
#include "window/commands/CountCommands.h"

#include "editor/LayoutDocument.h"
#include "files/EditorSettings.h"
#include "window/commands/EditorActions.h"

#include <QAction>
#include <QApplication>

CountCommands::CountCommands(const EditorActions &actions, LayoutDocument &document, QObject *parent)
    : QObject(parent)
    , mActions(actions)
    , mDocument(document)
{
    const int kept = EditorSettings::perfectCountCode();
    if (Layout::isCellCode(kept))
        mCountCode = CellCode(kept);
    // Entry 0 is None and entry k stands for code k - 1, so a kept code 2 checks entry 3. A kept
    // value that isCellCode refuses leaves no choice and checks entry 0.
    mActions.countForPerfect[mCountCode ? size_t(*mCountCode) + 1 : 0]->setChecked(true);
    for (size_t k = 0; k < actions.countForPerfect.size(); ++k) {
        connect(actions.countForPerfect[k], &QAction::triggered, this, [this, k] {
            choose(k == 0 ? std::nullopt : std::optional(CellCode(k - 1)));
        });
    }
    connect(actions.setPerfectFromCount, &QAction::triggered, this, &CountCommands::setPerfectFromCount);
    updateAction();
}

void CountCommands::choose(std::optional<CellCode> code)
{
    // triggered also comes when the entry already checked is picked again.
    if (code == mCountCode)
        return;
    mCountCode = code;
    EditorSettings::setPerfectCountCode(code ? int(*code) : -1);
    updateAction();
    emit countCodeChanged(code);
}

void CountCommands::updateAction()
{
    mActions.setPerfectFromCount->setEnabled(mCountCode.has_value());
}

void CountCommands::setPerfectFromCount()
{
    if (!mCountCode || mDocument.isInStroke())
        return;
    const int count = mDocument.codeCounts()[size_t(*mCountCode)];
    // A count the file cannot hold is refused rather than cut.
    if (!Layout::isPerfectCount(count)) {
        QApplication::beep();
        return;
    }
    mDocument.setPerfectCount(count);
    mDocument.recordStep(mActions.setPerfectFromCount->iconText());
}

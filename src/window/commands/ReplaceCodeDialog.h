#pragma once

#include "layout/Layout.h"

#include <optional>

class QWidget;

// The codes of Edit › Replace Code: every cell of from becomes to.
struct CodeReplacement
{
    CellCode from = 0;
    CellCode to = 0;
};

// Asks which code to make which, proposing proposed; nothing when the user
// cancels. Answered by keys: a digit or the arrow keys choose in each list,
// Tab goes from one to the other, Enter replaces, Esc cancels. inSelection
// says where: in the selection, or in the whole layout.
std::optional<CodeReplacement> askCodeReplacement(QWidget *parent, bool inSelection, CodeReplacement proposed);

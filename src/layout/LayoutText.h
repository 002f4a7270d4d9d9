#pragma once

#include "layout/CellBlock.h"
#include "layout/Layout.h"

#include <QString>

class QRect;

// The text forms a person or a script writes and reads: a whole layout, and
// a block of cells for the clipboard. Lines end with LF when written; a
// reader also takes CR LF, a last line without its end, and blank lines
// (empty or only spaces and tabs) at the end of the text, which it ignores.
// A blank line anywhere else is an error. Values out of range are errors,
// never repaired.

// What is wrong with a text: line is the 1-based number of the first bad
// line, 0 when the fault lies with the text as a whole (empty, or ending too
// early). message is meant for the user and names neither file nor line.
struct TextError
{
    int line = 0;
    QString message;
};

// The word of an orientation in the text form: "up", "left", "down" or
// "right".
QString orientationWord(int orientation);

// The whole layout: "orientation up|left|down|right", "start COLUMN ROW",
// "perfect COUNT", then 32 rows of 32 digits 0 to 5, row 0 first.
// layout must be valid.
QString layoutText(const Layout &layout);
// Reads the text of a whole layout into layout. Returns false and sets error
// when the text is not one; layout is then left as it was.
bool readLayoutText(const QString &text, Layout &layout, TextError &error);

// The block of the cells of layout inside cells: one line a row, one digit a
// cell. cells must be non-empty and lie inside the grid.
QString blockText(const Layout &layout, const QRect &cells);
// Reads a block: 1 to 32 lines of 1 to 32 digits 0 to 5, all equally long.
// Returns false and sets error when the text is not one; block is then left
// as it was.
bool readBlockText(const QString &text, CellBlock &block, TextError &error);

enum class TextKind { Layout, Block, Neither };

// What a pasted text holds: layout when kind is Layout, block when Block,
// error when Neither.
struct PastedText
{
    TextKind kind = TextKind::Neither;
    Layout layout;
    CellBlock block;
    TextError error;
};

// Reads a text as the one form it claims to be, by its first non-blank line:
// when that line's first word is "orientation" the text is read as a whole
// layout, when it starts with a digit as a block; anything else is neither.
// A text that claims a form but breaks its rules is Neither, with that
// reader's error.
PastedText readPastedText(const QString &text);

#pragma once

#include "layout/Layout.h"

#include <QString>

#include <optional>

class QWidget;

// The words by which a screen reader names the window's controls, and which
// their tooltips show, in one place, since they say what each control is for
// to anyone who cannot see its picture or its place.
//
// Buttons and check boxes have none here: they read their own captions, as
// Qt gives them without the "&" of the access key.

// The name of the control with form name formName ("List1", "Option2(6)"),
// or an empty string for a control that reads its own caption.
QString controlName(const QString &formName);

// Gives each control below area that has a name above that name, and, but
// for the palettes' frames, the same tooltip.
void nameControls(QWidget *area);

// The grid's own name, which its table (GridAccessible) gives itself.
QString gridName();

// What a tool of the palettes paints: "Code 3", "Start position".
QString toolName(int tool);

// The start orientation's word, capitalised as an option's name: "Up", "Left".
QString orientationName(int index);

// The grid's columns and rows: "Column 3", "Row 0".
QString columnName(int column);
QString rowName(int row);

// A cell of the grid as the screen reader reads it: "Column 3, row 0: code 5",
// with ", start, facing up" for the cell of the start position, given its
// orientation.
QString cellName(int column, int row, CellCode code, std::optional<int> startOrientation);

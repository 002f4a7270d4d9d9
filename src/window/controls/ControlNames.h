#pragma once

#include <QString>

class QWidget;

// The words by which a screen reader names the controls whose pictures or
// places say what they are for. Buttons and check boxes read their own
// captions, as Qt gives them without the "&" of the access key.

// What a tool of the palettes paints: "Code 3", "Start position".
QString toolName(int tool);

// The start orientation's word, capitalised as an option's name: "Up", "Left".
QString orientationName(int index);

// Gives control name as its accessible name and, but for a frame, whose
// options have their own, the same words as its tooltip.
void nameControl(QWidget *control, const QString &name);

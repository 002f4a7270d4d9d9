#pragma once

class QWidget;

// The Help menu's windows: every key and mouse gesture of the editor, and
// the program's version and licence.
void showKeysAndMouse(QWidget *parent);
void showAbout(QWidget *parent);

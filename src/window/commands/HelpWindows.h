#pragma once

class QMainWindow;
class QWidget;

// The Help menu's windows: every key and mouse gesture of the editor, and
// the program's version and licence. The keys are read from window itself:
// its commands' shortcuts, its buttons' access keys and its shortcuts.
void showKeysAndMouse(QMainWindow *window);
void showAbout(QWidget *parent);

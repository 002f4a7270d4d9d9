#pragma once

#include "layout/Layout.h"

#include <QGroupBox>

#include <array>

class QIcon;
class QToolButton;

// One mouse button's tool palette: a frame of seven picture options, the six
// cell codes and the start-position tool, with option 0 selected at first.
// The frame is named name + "Palette" ("leftToolPalette") and its options
// name + the tool ("leftToolCode3", "leftToolStartPosition"); a screen reader
// calls the frame accessibleName and the options by their tools.
class ToolPalette : public QGroupBox
{
    Q_OBJECT

public:
    ToolPalette(const QString &title, const QString &name, const QString &accessibleName, QWidget *parent = nullptr);

    // tool 0 to 6
    QToolButton *option(int tool) const { return mOptions[size_t(tool)]; }
    void setOptionIcon(int tool, const QIcon &icon);

signals:
    // The user selected tool's option (a click, or an arrow key in the group).
    void toolChosen(int tool);

private:
    std::array<QToolButton *, StartPositionTool + 1> mOptions {};
};

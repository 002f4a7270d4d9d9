#pragma once

#include "layout/Layout.h"

#include <QGroupBox>

#include <array>

class QIcon;
class QToolButton;

// One mouse button's tool palette: a frame of seven picture options, the six
// cell codes and the start-position tool, with option 0 selected at first.
// Options are named after the palette's form name and the tool
// ("Option1(3)").
class ToolPalette : public QGroupBox
{
    Q_OBJECT

public:
    ToolPalette(const QString &title, const QString &optionName, QWidget *parent = nullptr);

    // tool 0 to 6
    QToolButton *option(int tool) const { return mOptions[size_t(tool)]; }
    void setOptionIcon(int tool, const QIcon &icon);

signals:
    // The user selected tool's option (a click, or an arrow key in the group).
    void toolChosen(int tool);

private:
    std::array<QToolButton *, StartPositionTool + 1> mOptions {};
};

/*
 * Builds a row of picture buttons as one exclusive group and passes its selections on as
 * toolChosen. A tool's number is its place in the row, its index in mOptions and its id in the
 * group, so the id goes out unchanged.
 */
#include "window/controls/ToolPalette.h"

#include "window/controls/ControlNames.h"
#include "window/controls/PictureOptions.h"

#include <QButtonGroup>
#include <QToolButton>

ToolPalette::ToolPalette(const QString &title, const QString &name, const QString &accessibleName, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(name + QStringLiteral("Palette"));
    nameControl(this, accessibleName);
    for (int tool = 0; tool <= StartPositionTool; ++tool) {
        // Buttons 45 wide start every 48 pixels, which leaves gaps of 3: tool 6 starts at 4 + 288
        // = 292.
        const QRect geometry(4 + 48 * tool, 16, 45, 41);
        const QString tail = tool == StartPositionTool ? QStringLiteral("StartPosition") : QStringLiteral("Code%1").arg(tool);
        QToolButton *option = createPictureOption(this, geometry, name + tail);
        nameControl(option, toolName(tool));
        mOptions[size_t(tool)] = option;
    }
    QButtonGroup *group = groupPictureOptions(this, QList<QToolButton *>(mOptions.begin(), mOptions.end()));
    // Comes before the connection, so this first selection emits no toolChosen.
    mOptions[0]->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int tool, bool checked) {
        if (checked)
            emit toolChosen(tool);
    });
}

void ToolPalette::setOptionIcon(int tool, const QIcon &icon)
{
    mOptions[size_t(tool)]->setIcon(icon);
}

#include "window/controls/ToolPalette.h"

#include "window/controls/PictureOptions.h"

#include <QButtonGroup>
#include <QToolButton>

ToolPalette::ToolPalette(const QString &title, const QString &optionName, QWidget *parent)
    : QGroupBox(title, parent)
{
    for (int tool = 0; tool <= StartPositionTool; ++tool) {
        const QRect geometry(4 + 48 * tool, 16, 45, 41);
        mOptions[size_t(tool)] = createPictureOption(this, geometry, QStringLiteral("%1(%2)").arg(optionName).arg(tool));
    }
    QButtonGroup *group = groupPictureOptions(this, QList<QToolButton *>(mOptions.begin(), mOptions.end()));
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

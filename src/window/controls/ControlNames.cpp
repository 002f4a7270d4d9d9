/*
 * Makes the spoken names of tools and orientations and puts a name on a control.
 */
#include "window/controls/ControlNames.h"

#include "layout/Layout.h"
#include "layout/LayoutText.h"

#include <QGroupBox>

QString toolName(int tool)
{
    if (tool == StartPositionTool)
        return QStringLiteral("Start position");
    return QStringLiteral("Code %1").arg(tool);
}

QString orientationName(int index)
{
    QString word = orientationWord(index);
    // Changes the first letter in place, so the word must not be empty.
    word[0] = word[0].toUpper();
    return word;
}

void nameControl(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    if (!qobject_cast<QGroupBox *>(control))
        control->setToolTip(name);
}

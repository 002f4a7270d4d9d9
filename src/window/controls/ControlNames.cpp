#include "window/controls/ControlNames.h"

#include "layout/LayoutText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <array>
#include <utility>

namespace {

// The controls of one kind each, by form name.
constexpr std::array<std::pair<const char *, const char *>, 10> SingleControls {{
    {"List1", "Start column"},
    {"List2", "Start row"},
    {"List3", "Rings for a perfect"},
    {"Drive1", "Drives"},
    {"Dir1", "Folders"},
    {"File1", "Files"},
    {"Text1", "File name"},
    {"Frame1", "Left button tool"},
    {"Frame2", "Wheel tool"},
    {"Frame3", "Right button tool"},
}};

} // namespace

QString toolName(int tool)
{
    if (tool == StartPositionTool)
        return QStringLiteral("Start position");
    return QStringLiteral("Code %1").arg(tool);
}

QString orientationName(int index)
{
    QString word = orientationWord(index);
    word[0] = word[0].toUpper();
    return word;
}

QString controlName(const QString &formName)
{
    for (const auto &[form, name] : SingleControls) {
        if (formName == QLatin1String(form))
            return QLatin1String(name);
    }
    // The option arrays, "OptionA(I)": A 1 to 3 the palettes' tools, 4 the
    // orientations; I one digit.
    const QLatin1String prefix("Option");
    if (formName.size() != prefix.size() + 4 || !formName.startsWith(prefix))
        return {};
    const QChar array = formName[prefix.size()];
    const QChar digit = formName[prefix.size() + 2];
    if (array < u'1' || array > u'4' || formName[prefix.size() + 1] != u'(' || digit < u'0' || digit > u'9'
        || formName.back() != u')')
        return {};
    const int index = digit.unicode() - u'0';
    if (array == u'4')
        return index < OrientationCount ? orientationName(index) : QString();
    return index <= StartPositionTool ? toolName(index) : QString();
}

void nameControls(QWidget *area)
{
    const QList<QWidget *> controls = area->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = controlName(control->objectName());
        if (name.isEmpty())
            continue;
        control->setAccessibleName(name);
        // The same words as a tooltip, for those who see the control but
        // not what it is for; a frame's options have their own.
        if (!qobject_cast<QGroupBox *>(control))
            control->setToolTip(name);
        // On Linux Qt gives a combo box its current entry as its name, and
        // a screen reader names it by the label it is the buddy of. The
        // form shows no label there, so this one stays hidden.
        if (auto *comboBox = qobject_cast<QComboBox *>(control)) {
            auto *label = new QLabel(name, comboBox->parentWidget());
            label->setObjectName(comboBox->objectName() + QStringLiteral("Name"));
            label->setBuddy(comboBox);
            label->hide();
        }
    }
}

QString gridName()
{
    return QStringLiteral("Layout grid");
}

QString columnName(int column)
{
    return QStringLiteral("Column %1").arg(column);
}

QString rowName(int row)
{
    return QStringLiteral("Row %1").arg(row);
}

QString cellName(int column, int row, CellCode code, std::optional<int> startOrientation)
{
    QString name = QStringLiteral("Column %1, row %2: code %3").arg(column).arg(row).arg(code);
    if (startOrientation)
        name += QStringLiteral(", start, facing %1").arg(orientationWord(*startOrientation));
    return name;
}

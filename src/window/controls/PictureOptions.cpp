#include "window/controls/PictureOptions.h"

#include "editor/GridGeometry.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace {

// The style's own shade of a pressed button hardly shows in some palettes,
// dark ones above all: the chosen option also gets a frame of the palette's
// highlight, which every palette sets apart from its buttons.
class PictureOption : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        if (!isChecked())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), ChosenFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = ChosenFrameWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

// A screen reader hears an option as what it is, one choice of its group
// (a radio button), not the check box that Qt makes of a checkable tool
// button, which reads "not checked" at every other option.
class PictureOptionAccessible : public QAccessibleWidget
{
public:
    explicit PictureOptionAccessible(QToolButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    // The tooltip says the name again, which a screen reader would read twice.
    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Description && text == QAccessibleWidget::text(QAccessible::Name) ? QString() : text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            option()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QToolButton *option() const { return static_cast<QToolButton *>(widget()); }
};

const char *const OptionProperty = "pictureOption";

QAccessibleInterface *optionAccessible(const QString &, QObject *object)
{
    if (object->isWidgetType() && object->property(OptionProperty).toBool())
        return new PictureOptionAccessible(static_cast<QToolButton *>(object));
    return nullptr;
}

} // namespace

QToolButton *createPictureOption(QWidget *frame, const QRect &geometry, const QString &name)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(optionAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto *option = new PictureOption(frame);
    option->setProperty(OptionProperty, true);
    option->setObjectName(name);
    option->setGeometry(geometry);
    option->setCheckable(true);
    option->setAutoRaise(false);
    option->setIconSize(QSize(CellPixels, CellPixels));
    option->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return option;
}

QButtonGroup *groupPictureOptions(QWidget *owner, const QList<QToolButton *> &options)
{
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (int i = 0; i < options.size(); ++i) {
        group->addButton(options[i], i);
        options[i]->setFocusPolicy(Qt::ClickFocus);
    }
    QObject::connect(group, &QButtonGroup::idToggled, owner, [group](int id, bool checked) {
        group->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
    return group;
}

// The icon holds the picture at the device's own size for it, stretched
// without smoothing: an icon of another size would be scaled smoothly, and
// blurred, where it is drawn.
QIcon optionIcon(const QImage &picture, qreal devicePixelRatio)
{
    const int side = int(std::lround(CellPixels * devicePixelRatio));
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(side / qreal(CellPixels));
    return QIcon(pixmap);
}

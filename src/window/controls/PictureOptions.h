#pragma once

#include <QList>

class QButtonGroup;
class QIcon;
class QImage;
class QRect;
class QString;
class QToolButton;
class QWidget;

// The picture option buttons of the tool palettes and the start orientation:
// a button that shows a picture and stays pressed while selected, one of an
// exclusive group.

// The width of the highlight's frame around the chosen option.
constexpr int ChosenFrameWidth = 2;

// A new option named name at geometry within frame.
QToolButton *createPictureOption(QWidget *frame, const QRect &geometry, const QString &name);

// Makes options one exclusive group, whose ids are their positions in the
// list. Only the selected option takes the focus by Tab; the arrow keys move
// the selection within the group.
QButtonGroup *groupPictureOptions(QWidget *owner, const QList<QToolButton *> &options);

// picture as an option's icon on a screen of devicePixelRatio, scaled by
// whole pixels without smoothing so that it stays crisp on a high-density
// screen.
QIcon optionIcon(const QImage &picture, qreal devicePixelRatio);

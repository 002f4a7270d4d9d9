#pragma once

#include <QLatin1String>
#include <QRect>

// Gives a new control its object name, by which tests find it, and its place
// in its parent.
template <typename Control>
Control *placed(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

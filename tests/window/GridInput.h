#pragma once

#include "window/grid/GridView.h"

#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QPoint>

// Mouse input on the grid widget, as Qt's events.

inline QPoint cellCentre(int column, int row)
{
    return QPoint(column * 24 + 12, row * 24 + 12);
}

// Sends one mouse event to the grid, as the window system would deliver it
// under the implicit grab of a held button.
inline void send(GridView *grid, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, grid->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(grid, &event);
}

inline void press(GridView *grid, QPoint at, Qt::MouseButton button, Qt::MouseButtons held = {},
                  Qt::KeyboardModifiers modifiers = {})
{
    send(grid, QEvent::MouseButtonPress, at, button, held | button, modifiers);
}

inline void move(GridView *grid, QPoint at, Qt::MouseButtons held)
{
    send(grid, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void release(GridView *grid, QPoint at, Qt::MouseButton button, Qt::MouseButtons stillHeld = {})
{
    send(grid, QEvent::MouseButtonRelease, at, button, stillHeld);
}

// A stroke with the left button through the given cells, pressed on the first
// and released on the last.
inline void stroke(GridView *grid, const QList<QPoint> &cells)
{
    press(grid, cellCentre(cells.first().x(), cells.first().y()), Qt::LeftButton);
    for (const QPoint &cell : cells.mid(1))
        move(grid, cellCentre(cell.x(), cell.y()), Qt::LeftButton);
    release(grid, cellCentre(cells.last().x(), cells.last().y()), Qt::LeftButton);
}

#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

// Sees a window's repaints through. Widgets ask for a repaint with one
// UpdateRequest to their window; once the event loop has delivered it, every
// changed widget is painted and the window flushed.
class Settle : public QObject
{
public:
    explicit Settle(QWidget *window)
    {
        window->installEventFilter(this);
    }

    // Runs the event loop until the window has repainted. Returns false when
    // no repaint came within two seconds.
    bool repainted()
    {
        const int before = mRequests;
        QElapsedTimer waited;
        waited.start();
        while (mRequests == before) {
            QCoreApplication::processEvents();
            if (waited.elapsed() > 2000)
                return false;
        }
        return true;
    }

    // Runs whatever is pending, repaints included, without waiting for them.
    static void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++mRequests;
        return QObject::eventFilter(watched, event);
    }

private:
    int mRequests = 0;
};

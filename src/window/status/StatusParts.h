#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QString>
#include <QTimer>

#include <functional>

// What the status bar's two rows share: their parts are labels of plain
// text, and a part whose text changes as the user paints keeps its size, so
// that a new text lays nothing out anew.
namespace StatusParts {

// Room between two parts.
inline constexpr int Between = 12;

QLabel *label(QWidget *parent, const QString &objectName);
// Sets text when it is not the label's already.
void setChangedText(QLabel *part, const QString &text);
// Sets text shortened in its middle to at most maxWidth pixels; the whole of
// it is the part's tooltip and its accessible name.
void setShortenedText(QLabel *part, const QString &text, int maxWidth);
// The width of a part that shows at most widest, shortened to maxWidth.
int partWidth(const QLabel *part, const QString &widest, int maxWidth);

// Shows what changed at most once a frame. Asked after a quiet while, it
// shows before the next paint, with the change that asked; asked again
// within a frame of that (a stroke's moves, a Load's 1024 cells), it shows
// once the frame is over, all that changed meanwhile at once.
class FrameRefresh : public QObject
{
public:
    static constexpr int FrameMilliseconds = 16;

    FrameRefresh(std::function<void()> show, QObject *parent);
    void request();

private:
    void run();

    std::function<void()> mShow;
    QTimer mLater;
    bool mSoon = false;
    QElapsedTimer mSinceShown;
};

} // namespace StatusParts

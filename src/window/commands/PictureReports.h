#pragma once

#include <QObject>
#include <QStringList>

class LayoutDocument;
class PictureSet;

// The reports of pictures that could not be used, each once a run. At
// start-up the names are gathered into one message, told once the window is
// on the screen; while a stroke runs a message waits for the release, since
// a box would take the pointer away in mid-stroke.
class PictureReports : public QObject
{
    Q_OBJECT

public:
    // The messages wait while the document is in a stroke.
    PictureReports(PictureSet *pictures, const LayoutDocument &document, QObject *parent = nullptr);

    // Ends the gathering of start-up; later failures are told as they come.
    void endStartup() { mStarting = false; }
    // Tells the gathered start-up message, if any.
    void reportStartupFailures();

signals:
    void report(const QString &text);

private:
    void pictureFailed(const QString &fileName, const QString &reason);
    // While holding, messages wait; they are told when the holding ends.
    void setHolding(bool holding);
    void reportHeld();

    PictureSet *mPictures;
    bool mStarting = true;
    bool mHolding = false;
    QStringList mStartupFailures;
    QStringList mHeld;
};

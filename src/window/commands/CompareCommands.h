#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FilePanel;
class GridView;
class LayoutComparison;
class QWidget;
struct EditorActions;

// View › Compare With…, Stop Comparing, Next and Previous Difference: the
// layout compared with another layout file, which is read once, as it is
// when chosen, and never changed.
class CompareCommands : public QObject
{
    Q_OBJECT

public:
    // Asks for the file to compare with; an empty path for none.
    using FileChooser = std::function<QString(const QString &startPath)>;

    // panel gives the folder and the file that the file dialog starts at.
    CompareCommands(QWidget *window, const EditorActions &actions, LayoutComparison &comparison, GridView *grid,
                    FilePanel *panel, std::function<void(const QString &text)> report);

    // Replaces the file dialog, so that tests choose from a script; an empty
    // function puts the dialog back.
    void setFileChooser(FileChooser chooser);

    void compareWith();
    // Compares with the layout file at path; a file that cannot be read, or
    // is no layout, is reported and the comparison stays as it was.
    void compareWithFile(const QString &path);
    // The cell cursor, and the keyboard, to the next or previous differing
    // cell in reading order, round the grid.
    void goToDifference(bool backwards);

signals:
    // A result to show for a moment ("No cell differs").
    void done(const QString &result);

private:
    void updateActions();

    QWidget *mWindow;
    const EditorActions &mActions;
    LayoutComparison &mComparison;
    GridView *mGrid;
    FilePanel *mPanel;
    std::function<void(const QString &text)> mReport;
    FileChooser mChooser;
    bool mWaiting = false;
};

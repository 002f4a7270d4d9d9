/*
 * Builds one editor window on first use and keeps it for all benchmarks that ask through
 * readySetup, which skips a benchmark when the building failed. clearLayout and loadLayout bring
 * that window to a known state, and timeUntilRepainted times a single action on it. Since the
 * window is shared, a benchmark has to put back the palette, mirror and zoom it changes.
 */
#include "EditorSetup.h"

#include "Benchmarks.h"

#include "window/grid/GridView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QLineEdit>

namespace {

std::unique_ptr<EditorSetup> theSetup;

bool makeFolder(EditorSetup &made)
{
    if (!copyPictureSet(made.folder.path()))
        return false;
    QFile file(made.folder.filePath(LayoutName));
    const QByteArray bytes = layoutFileBytes(made.layout);
    // The flush brings a failed write to light here, rather than when the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

EditorSetup &setup()
{
    // A setup that failed is returned as well, with its error, and is not tried again.
    if (theSetup)
        return *theSetup;
    theSetup = std::make_unique<EditorSetup>();
    EditorSetup &made = *theSetup;
    // The folder must be filled and current before the window is made, as the window starts in it.
    if (!made.folder.isValid() || !makeFolder(made) || !QDir::setCurrent(made.folder.path())) {
        made.error = "cannot make the folder with the pictures and the layout";
        return made;
    }
    made.window = std::make_unique<EditorWindow>();
    made.ui = std::make_unique<WindowControls>(*made.window);
    // The reference stays good because reports is declared before window and so outlives it.
    made.window->setReporter([&made](const QString &text) { made.reports << text; });
    made.window->fileCommands().setMessageBoxes(&made.boxes);
    made.settle = std::make_unique<Settle>(made.window.get());
    made.window->show();
    if (!made.settle->repainted())
        made.error = "the window was never painted";
    for (int index = 0; index < CellCount; ++index) {
        // Code 5 gives 5.gif. The folder is joined without a separator, so it must end in one.
        const QString picture = QStringLiteral("%1.gif").arg(made.layout.cells[size_t(index)]);
        made.loadFiles.push_back(QFile::encodeName(made.window->pictureFolder() + picture));
        made.clearFiles.push_back(QFile::encodeName(made.window->pictureFolder() + QStringLiteral("0.gif")));
    }
    return made;
}

} // namespace

EditorSetup *readySetup(benchmark::State &state)
{
    EditorSetup &made = setup();
    if (!made.error.empty()) {
        state.SkipWithError(made.error.c_str());
        return nullptr;
    }
    return &made;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void clearLayout(EditorSetup &made)
{
    made.ui->clearButton->click();
    made.settle->repainted();
}

void loadLayout(EditorSetup &made)
{
    made.ui->nameEdit->setText(LayoutName);
    Settle::drain();
    made.ui->loadButton->click();
    made.settle->repainted();
}

bool timeUntilRepainted(benchmark::State &state, EditorSetup &made, const std::function<void()> &action,
                        double share)
{
    const auto start = Clock::now();
    action();
    const bool painted = made.settle->repainted();
    // With a share of 32, 320 µs for a whole row count as 10 µs.
    state.SetIterationTime(seconds(start, Clock::now()) / share);
    return painted;
}

void releaseEditorSetup()
{
    theSetup.reset();
}

void sendToGrid(GridView *grid, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, grid->mapToGlobal(at), button, held, modifiers);
    // sendEvent returns after the grid has handled the event, so a local event will do.
    QApplication::sendEvent(grid, &event);
}

QPointF cellCentre(int column, int row)
{
    return QPointF(column * CellPixels + CellPixels / 2, row * CellPixels + CellPixels / 2);
}

// The least a Qt Widgets program does to show a window of the editor's size:
// the floor against which the editor's start-up is measured. With --label it
// shows one line of text too, and so loads the fonts, as any window with
// text must before it is shown.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal 1.02"));
    window.setFixedSize(1117, 769);
    if (argc > 1 && QByteArrayView(argv[1]) == "--label")
        (new QLabel(QStringLiteral("Minimal"), &window))->move(8, 8);
    window.show();
    return app.exec();
}

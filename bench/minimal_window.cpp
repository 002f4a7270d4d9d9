// The least a Qt Widgets program does to show a window of the editor's size:
// the floor against which the editor's start-up is measured.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal 1.02"));
    window.setFixedSize(1117, 769);
    window.show();
    return app.exec();
}

#include "window/EditorWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EditorWindow window;
    window.show();
    window.reportStartupProblems();
    return app.exec();
}

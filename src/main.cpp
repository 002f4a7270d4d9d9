#include "window/EditorWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EditorWindow window;
    window.endOnTerminationSignals();
    window.show();
    window.reportStartupProblems();
    return app.exec();
}

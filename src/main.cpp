#include "window/EditorWindow.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char *argv[])
{
    // Before the first text is measured, fontconfig reads its configuration
    // and the caches of the installed fonts, a sixth of the work of a start.
    // It runs here beside the connection to the display; Qt's own FcInit()
    // then finds it done.
    std::thread fontconfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontconfig.join();

    EditorWindow window;
    window.endOnTerminationSignals();
    window.show();
    window.reportStartupProblems();
    return app.exec();
}

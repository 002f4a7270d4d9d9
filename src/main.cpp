#include "window/EditorWindow.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

const char Usage[] = "usage: tessary [FILE]\n"
                     "Opens the editor; with FILE, loads that layout.\n";

// --help and --version, answered before anything is started: they need no
// display.
void answerInformationOptions(int argc, char *argv[])
{
    for (int k = 1; k < argc && std::strcmp(argv[k], "--") != 0; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(Usage, stdout);
            std::exit(0);
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::puts("Tessary " TESSARY_VERSION);
            std::exit(0);
        }
    }
}

// The layout file named on the command line, as the bytes given; empty for
// none. Anything else prints the usage and gives nothing.
std::optional<QByteArray> layoutArgument(int argc, char *argv[])
{
    QByteArray file;
    bool options = true;
    for (int k = 1; k < argc; ++k) {
        const char *argument = argv[k];
        if (options && std::strcmp(argument, "--") == 0) {
            options = false;
            continue;
        }
        const bool option = options && argument[0] == '-' && argument[1] != '\0';
        if (option || !file.isEmpty() || argument[0] == '\0') {
            std::fputs(Usage, stderr);
            return std::nullopt;
        }
        file = argument;
    }
    return file;
}

} // namespace

int main(int argc, char *argv[])
{
    answerInformationOptions(argc, argv);
    // Before the first text is measured, fontconfig reads its configuration
    // and the caches of the installed fonts, a sixth of the work of a start.
    // It runs here beside the connection to the display; Qt's own FcInit()
    // then finds it done.
    std::thread fontconfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontconfig.join();
    // QApplication has taken its own options (-platform and the like) out.
    const std::optional<QByteArray> file = layoutArgument(argc, argv);
    if (!file)
        return 2;

    EditorWindow window;
    window.endOnTerminationSignals();
    window.show();
    window.reportStartupProblems();
    if (!file->isEmpty())
        window.openFile(*file);
    return app.exec();
}

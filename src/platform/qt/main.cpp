#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "ui/start/application.h"

namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display Qt ends the program with an abort and a message about its platform plugins;
// a user started it from a terminal or a service without a desktop session, and is told so.
bool displayNamed(int argc, char** argv) {
    if (environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") || environmentSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0 || std::strncmp(argv[i], "--platform=", 11) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayNamed(argc, argv)) {
        std::fputs("qx410-setup: no display: start it from a desktop session (or set DISPLAY).\n", stderr);
        return 1;
    }
    // Qt takes its own options (-platform, -style ...) from the command line; the tool has none.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qx410-setup"));
    // No window can be closed: only Escape ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    qx::qt::QtPlatform platform;
    qx::Application tool(platform);
    tool.start();
    return QApplication::exec();
}

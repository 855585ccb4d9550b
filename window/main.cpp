#include "appearance.h"
#include "form1.h"
#include "headroom.h"
#include "identity.h"
#include "outside_close.h"
#include "startup_guard.h"
#include "stop_signals.h"
#include "taskbar.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int, char **)
{
    using namespace pippanook;
    // The game takes no command line, not even Qt's own options.
    int argc = 1;
    char name[] = "pippanook";
    char *argv[] = {name, nullptr};

    // The window's frame and its place off the taskbar are X11 window-manager
    // hints; a Wayland compositor honours neither, so prefer its X11
    // compatibility server where one runs and fall back to Wayland itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    requireHeadroom();
    StopSignals stopSignals;
    std::optional<QApplication> app;
    {
        StartupGuard guard;
        app.emplace(argc, argv);
    }
    nameApplication();
    applyAppearance(*app);
    stopSignals.listen();

    Form1 form1{EntropyRandom{}};
    keepOffTaskbar(form1);
    const OutsideClose outsideClose(form1);
    form1.show();
    const int status = app->exec();
    // Qt 6.4's Wayland backend can deadlock joining its event thread as it
    // is torn down; the game keeps nothing, so a Wayland run ends here.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

#include "appearance.h"
#include "form1.h"
#include "headroom.h"
#include "identity.h"
#include "outside_close.h"
#include "startup_guard.h"
#include "stop_signals.h"
#include "taskbar.h"

#include <QApplication>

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
    return app->exec();
}

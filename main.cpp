// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "accessibility_bus.h"
#include "appearance.h"
#include "form1.h"
#include "game_fonts.h"
#include "held_keys.h"
#include "identity.h"
#include "outside_close.h"
#include "resource_limits.h"
#include "session_bus.h"
#include "standard_descriptors.h"
#include "start_settings.h"
#include "startup_guard.h"
#include "stop_signals.h"
#include "taskbar.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int, char **)
{
    using namespace pippanook;
    openStandardDescriptors();
    stopOnSignals();
    // The game takes no command line, not even Qt's own options.
    int argc = 1;
    char name[] = "pippanook";
    char *argv[] = {name, nullptr};

    // The frame and the place off the taskbar are X11 window-manager hints, which
    // a Wayland compositor ignores: its X11 server first, where one runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // Nothing takes text: no input method, so none that hangs can hold the start.
    qputenv("QT_IM_MODULE", "none");

    refuseTightResourceLimits();
    // Before the guard: reading the font files would make its stall watch's first second busy.
    showOnlyGameFonts();
    std::optional<QApplication> app;
    std::optional<Form1> form1;
    {
        StartupGuard guard;
        skipSilentSessionBus();
        app.emplace(argc, argv);
        skipSilentAccessibilityBus(displayAccessibilityBus);
        // Below 15-bit colour Qt draws the window black and warns at every tick.
        if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->depth() < 15)
            guard.refuse("it has " + QByteArray::number(screen->depth()) +
                         "-bit colour; the game needs at least 15-bit colour");
        nameApplication();
        installAccessibleRoles();
        setApplicationAppearance(*app);
        reportHeldKeysAsHeld();
        form1.emplace(EntropyRandom{});
        form1->winId(); // makes the window the X11 hints are set on before it shows
        keepOffTaskbar(*form1->windowHandle());
        form1->show();
    }
    StartupGuard::watchWarnings(OutsideClose::onQtWarning);
    const OutsideClose outsideClose(*form1->windowHandle());
    const StartSettings startSettings;
    const int status = app->exec();
    // Qt 6.4's Wayland backend can deadlock joining its event thread at teardown.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

#include <memory>

class QString;

namespace pippanook {

struct HeldStart; // what the guard holds, inside startup_guard.cpp

// While the program starts: Qt aborts with a core dump when it cannot open a
// display, and the X libraries print their own lines first. The guard turns
// that into one line that names the display and keeps the reason given, with
// status 1; holds the other messages of the start back and passes on those
// of the platform that started (not those of one that failed before it); and
// ends a start that stalls (a display that never answers) the same way.
// Its message handler stays for the whole run, installed once.
class StartupGuard {
public:
    StartupGuard();
    // The start succeeded: passes on what was held.
    ~StartupGuard();

    StartupGuard(const StartupGuard &) = delete;
    StartupGuard &operator=(const StartupGuard &) = delete;

    // Ends the start with "cannot use the display …: REASON" and status 1,
    // dropping what was held.
    [[noreturn]] void refuse(const QByteArray &reason);

    // After the start, shows `watch` each warning of the toolkit before it is
    // passed on; `watch` may end the program.
    static void watchWarnings(void (*watch)(const QString &text));

private:
    std::unique_ptr<HeldStart> held_;
};

} // namespace pippanook

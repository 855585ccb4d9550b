// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

#include <memory>

class QString;

namespace pippanook {

struct HeldStart; // what the guard holds, inside startup_guard.cpp

// Qt aborts with a core dump when it cannot open a display, after the X
// libraries' own lines: while the program starts, that and a stalled start
// become one line naming the display and the reason, with status 1.
class StartupGuard {
public:
    StartupGuard();
    // The start succeeded: passes on what was held.
    ~StartupGuard();

    StartupGuard(const StartupGuard &) = delete;
    StartupGuard &operator=(const StartupGuard &) = delete;

    // "cannot use the display …: REASON", status 1.
    [[noreturn]] void refuse(const QByteArray &reason);

    // After the start, `watch` sees each Qt warning first and may end the program.
    static void watchWarnings(void (*watch)(const QString &text));

private:
    std::unique_ptr<HeldStart> held_;
};

} // namespace pippanook

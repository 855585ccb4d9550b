// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace pippanook {

// Descriptor 2 as a pipe while it lives, for what libraries (the X libraries,
// libpng) print straight to stderr, past Qt's messages. A pipe, not a file: it
// leaves nothing behind. Where none can be made, nothing is held.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture() { release(); }

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // What was written since the last call.
    QByteArray take();

    // Puts stderr back and hands over what was held, passing nothing on.
    QByteArray release();

    // Where stderr really goes while one is held; another thread or a signal
    // handler may write there.
    static int realStderr();

private:
    int readEnd_ = -1;
};

} // namespace pippanook

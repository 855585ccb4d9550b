#pragma once

#include <QByteArray>

namespace pippanook {

// Holds what the process writes straight to descriptor 2 while it lives: the
// X libraries print a server's reason for refusing the login there, past
// Qt's messages. Where no pipe can be made, nothing is held.
class StderrCapture {
public:
    StderrCapture();
    // Puts stderr back and passes on what was held.
    ~StderrCapture();

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Hands over what was written since the last call, keeping stderr held.
    QByteArray take();
    // Puts stderr back and hands over what was held, passing nothing on.
    QByteArray release();
    // Where stderr really goes: the descriptor to write a last line to, from
    // signal handlers too, while a capture holds descriptor 2.
    static int original();

private:
    int readEnd_ = -1;
};

} // namespace pippanook

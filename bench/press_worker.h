// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "x_connection.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pippanook {

class ChildProcess;

// The player's mouse for the in-process rounds, on a thread and an X
// connection of its own, so the game's event loop never waits on the bench.
class PressWorker {
public:
    PressWorker(xcb_window_t window, std::string tickReference);
    ~PressWorker();

    // Starts the reference timers to run beside the round, then presses the start button.
    void pressStart(const PixelRect &button, int interval);
    // Presses the squirrel once `notBefore` has come, as a player a little after it shows.
    void pressSquirrel(const PixelRect &squirrel, std::int64_t notBefore);
    // Waits for the reference timers to end and keeps what they printed.
    void collectReferences();
    // Runs what is queued, then stops the thread; the results are final after it.
    void finish();

    std::vector<std::int64_t> startToScreen;
    std::vector<std::int64_t> squirrelToScreen;
    int unseenPresses = 0;
    std::vector<std::string> referenceLines;

private:
    using Job = std::function<void(XConnection &)>;
    void post(Job job);
    void run();

    xcb_window_t window_;
    std::string tickReference_;
    std::vector<std::unique_ptr<ChildProcess>> references_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace pippanook

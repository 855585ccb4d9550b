// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "press_worker.h"

#include "child_process.h"
#include "game.h"
#include "monotonic_clock.h"
#include "press_probe.h"

#include <sstream>

namespace pippanook {

namespace {

// Each press waits at most 500 ms for its redraw before counting as unseen.
constexpr std::int64_t PressTimeout = 500 * NanosPerMilli;

} // namespace

PressWorker::PressWorker(xcb_window_t window, std::string tickReference)
    : window_(window), tickReference_(std::move(tickReference)), thread_([this] { run(); })
{
}

PressWorker::~PressWorker()
{
    finish();
}

// The job is queued under the lock and the worker woken after the lock is released.
void PressWorker::post(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PressWorker::run()
{
    // The worker's own X connection, so all X traffic of the jobs happens on this one thread.
    XConnection x;
    x.watchDrawing(window_);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The worker returns only when stopping and the queue is empty, so jobs posted before
            // finish() still run.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs without the lock, so post() never waits for a press in progress.
        job(x);
    }
}

void PressWorker::pressStart(const PixelRect &button, int interval)
{
    // One reference child per timer kind, each told the interval and the tick count, its stdout
    // captured and its stderr inherited.
    post([this, button, interval](XConnection &x) {
        // Started first, so that their own start-up is over before the click.
        for (const char *kind : {"coarse", "precise", "timerfd"})
            references_.push_back(
                std::make_unique<ChildProcess>(std::vector<std::string>{tickReference_, kind, std::to_string(interval),
                                                                        std::to_string(Game::TicksPerRound)},
                                               true, -1));
        // 300 ms lets the references and the program settle before the clock starts.
        x.idleUntil(nowNanos() + 300 * NanosPerMilli);
        const PressOutcome outcome = pressUntilRedrawn(x, window_, button, PressTimeout);
        if (outcome.toScreen)
            startToScreen.push_back(*outcome.toScreen);
        else
            ++unseenPresses;
    });
}

void PressWorker::pressSquirrel(const PixelRect &squirrel, std::int64_t notBefore)
{
    post([this, squirrel, notBefore](XConnection &x) {
        // The press waits until notBefore, so a press posted early still lands at its time.
        x.idleUntil(notBefore);
        const PressOutcome outcome = pressUntilRedrawn(x, window_, squirrel, PressTimeout);
        if (outcome.toScreen)
            squirrelToScreen.push_back(*outcome.toScreen);
        else
            ++unseenPresses;
    });
}

void PressWorker::collectReferences()
{
    // Runs after every earlier job; each read blocks until that reference closes its output, then
    // its exit is awaited for up to 5 s.
    post([this](XConnection &) {
        for (const auto &reference : references_) {
            std::istringstream lines(reference->readOutput());
            for (std::string line; std::getline(lines, line);)
                referenceLines.push_back(line);
            reference->waitExit(nowNanos() + 5000 * NanosPerMilli);
        }
        references_.clear();
    });
}

// Calling this again is harmless: once joined, the thread is no longer joinable. The result
// vectors are only safe to read after it returns.
void PressWorker::finish()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

} // namespace pippanook

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Runs every benchmark of the game in the X server on DISPLAY (with a window
// manager running) and prints one table. Usage: pippanook_bench LOGFILE
// [start-up], where LOGFILE takes the programs' own output and the bench's
// notes, and "start-up" leaves out the rounds and the 10-second waits.

#include "child_process.h"
#include "cpu_hog.h"
#include "game.h"
#include "instruction_count.h"
#include "monotonic_clock.h"
#include "program_session.h"
#include "results_table.h"
#include "stats.h"
#include "tick_rounds.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pippanook {

namespace {

// Each run starts both programs once, so each program gets 41 start-ups; the order flips with the
// run's parity (see the loop), so neither program always starts second on a warmer machine.
constexpr int Runs = 41;       // start-ups of each program, in pairs
// Worked from the loop's test run % IdleSpacing == 0 && run / IdleSpacing < IdleRuns: runs 0, 8
// and 16 are the idle ones, and none are in start-up mode.
constexpr int IdleRuns = 3;    // of which these also wait 10 s, play 10 ticks, and give CPU and memory,
constexpr int IdleSpacing = 8; // one in every eight, spread over the runs
constexpr int CountedRuns = 3; // start-ups of each under callgrind, which repeat to within 0.1 %

// One vector per figure, gathered over every run of one program; the vectors can differ in length
// because a run may lack some figures.
struct Samples {
    std::vector<double> startup, startupCpu, startPress, waitingCpu, roundCpu, peak;

    void add(const SessionFigures &f)
    {
        // Only figures the session actually gave are kept, so a failed measure shortens one vector
        // rather than adding a zero; this is why every table row prints its own n.
        for (auto [from, to] : {std::pair{&f.startupMs, &startup}, std::pair{&f.startupCpuMs, &startupCpu},
                                std::pair{&f.startPressMs, &startPress}, std::pair{&f.waitingCpuMs, &waitingCpu},
                                std::pair{&f.roundCpuMs, &roundCpu}, std::pair{&f.peakMiB, &peak}})
            if (*from)
                to->push_back(**from);
    }
};

// Takes its argument by value and returns the magnitudes, so the caller's signed errors stay as
// they were for the drift row.
std::vector<double> absolute(std::vector<double> values)
{
    for (double &v : values)
        v = std::fabs(v);
    return values;
}

double last(const std::vector<double> &values)
{
    // NaN on empty rather than calling back() on an empty vector; any comparison with NaN is
    // false, so a verdict built on it fails.
    return values.empty() ? NAN : values.back();
}

// Passes when game / bare is at most the goal, e.g. 60 / 100 = 0.60 passes a goal of 0.65; a zero
// bare gives inf or NaN, and both fail.
std::string ratioVerdict(double game, double bare, double goal)
{
    const double ratio = game / bare;
    return fixed(ratio, 2) + " × " + verdict(ratio <= goal);
}

// Each pair ran back to back, so a pair's ratio has seen one load.
std::vector<double> pairRatios(const std::vector<std::pair<double, double>> &pairs)
{
    // Ratios are taken per pair before any median, so a load that slowed both programs of one pair
    // cancels out within that pair.
    std::vector<double> ratios;
    ratios.reserve(pairs.size());
    for (const auto &[game, bare] : pairs)
        ratios.push_back(game / bare);
    return ratios;
}

// Four rows for one interval, all from the errors keyed by (interval, source); a source missing
// from the map yields an empty vector, not an exception.
void addTickRows(ResultsTable &table, const RoundFigures &rounds, int interval)
{
    const auto errors = [&](const char *source) {
        const auto found = rounds.tickErrors.find({interval, source});
        return found == rounds.tickErrors.end() ? std::vector<double>{} : found->second;
    };
    const std::vector<double> game = errors("game");
    const std::string every = std::to_string(interval) + " ms";
    // The references in one cell: Qt's two timer types and the kernel's floor.
    const auto beside = [&](const std::function<std::string(const std::vector<double> &)> &figure) {
        return "Qt coarse " + figure(errors("coarse")) + ", Qt precise " + figure(errors("precise")) + ", timerfd " +
               figure(errors("timerfd"));
    };

    // Mean of the magnitudes, shown beside the references with no goal.
    table.add("Tick error, mean of |e|, " + every, milliseconds(mean(absolute(game))),
              beside([](const auto &e) { return milliseconds(mean(absolute(e))); }), "", "");
    // The worst single tick must be within 2 ms; the values are in the same milliseconds as that
    // goal.
    const double worst = maximum(absolute(game));
    table.add("Tick error, max of |e|, " + every, milliseconds(worst),
              beside([](const auto &e) { return milliseconds(maximum(absolute(e))); }), "≤ 2 ms", verdict(worst <= 2));
    // The signed error of the final tick, which sums every earlier lateness; it passes only when
    // all TicksPerRound ticks came and |drift| ≤ 2.
    const double drift = last(game);
    table.add("Drift at tick " + std::to_string(game.size()) + ", " + every, signedMilliseconds(drift),
              beside([](const auto &e) { return signedMilliseconds(last(e)); }), "≤ 2 ms",
              verdict(game.size() == Game::TicksPerRound && std::fabs(drift) <= 2));
    // NaN when the round recorded no click for this interval.
    const auto click = rounds.clickToTimer.find(interval);
    table.add("Click to Timer1 started, " + every,
              milliseconds(click == rounds.clickToTimer.end() ? NAN : click->second),
              "every tick above counts from the click", "", "");
}

// The game's ticks beside the kernel timer's, taken in the same period under the
// same load, each from its own start: the click's handler, slow under load, would shift every tick.
void addPrecisionRows(ResultsTable &table, const RoundFigures &rounds, const std::string &load)
{
    // Both intervals pooled into one sample per source; the game's errors count from the click, so
    // the click-to-Timer1 time is subtracted, e.g. an error of 3.2 ms after a 2.9 ms start gives
    // 0.3 ms, while the references already count from their own start.
    const auto pooled = [&](const char *source) {
        std::vector<double> errors;
        for (const int interval : {1000, 550}) {
            const auto found = rounds.tickErrors.find({interval, source});
            const auto click = rounds.clickToTimer.find(interval);
            if (found == rounds.tickErrors.end() || click == rounds.clickToTimer.end())
                continue;
            const double started = std::string_view(source) == "game" ? click->second : 0;
            for (const double e : found->second)
                errors.push_back(std::fabs(e - started));
        }
        return errors;
    };
    const std::vector<double> game = pooled("game"), floor = pooled("timerfd"), precise = pooled("precise");
    // Complete only if both rounds gave every tick: 2 × TicksPerRound pooled errors.
    const bool complete = game.size() == std::size_t{2} * Game::TicksPerRound;
    const std::string of = " of |e|, " + load + " (n=" + std::to_string(game.size()) + ")";
    // Passes when the game's figure stays within 0.5 ms of the kernel timer's figure taken under
    // the same load, and only for a complete sample.
    const auto row = [&](const std::string &figure, const std::function<double(const std::vector<double> &)> &take) {
        const double ours = take(game), kernel = take(floor);
        table.add("Tick error, " + figure + of, milliseconds(ours),
                  "timerfd " + milliseconds(kernel) + ", Qt precise " + milliseconds(take(precise)),
                  "≤ timerfd + 0.5 ms", verdict(complete && ours <= kernel + 0.5));
    };
    row("99th percentile", [](const std::vector<double> &e) { return quantile(e, 0.99); });
    row("max", [](const std::vector<double> &e) { return maximum(e); });
    const auto click = [&](int interval) {
        const auto found = rounds.clickToTimer.find(interval);
        return milliseconds(found == rounds.clickToTimer.end() ? NAN : found->second);
    };
    table.add("Click to Timer1 started, 1000 / 550 ms, " + load, click(1000) + " / " + click(550),
              "the two rows above count from Timer1's start", "", "");
}

// NaN until the soak output supplies the lines, so a missing line makes the growth NaN and its
// verdict fail.
struct SoakFigures {
    bool complete = false;
    double settledKiB = NAN, lastKiB = NAN;
};

// The whole captured stdout is read to its end first, which ends when the program closes it, and
// only then is the exit awaited for up to 5 s; a program still running then is killed by the
// ChildProcess destructor.
SoakFigures runSoakRounds(const std::string &program, int logFd)
{
    SoakFigures figures;
    ChildProcess child({program}, true, logFd);
    std::istringstream lines(child.readOutput());
    const auto exit = child.waitExit(nowNanos() + 5000 * NanosPerMilli);
    int lastRound = 0;
    // Among Qt Test's own lines: "resident ROUND KIB" after round 10 and after the last.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what;
        int round = 0;
        long kib = 0;
        // Round 10 goes to settledKiB and any other round to lastKiB; lastRound keeps the latest
        // line's round, so with lines for 10 and 1000 the result is settled, last and 1000.
        if (words >> what >> round >> kib && what == "resident") {
            (round == 10 ? figures.settledKiB : figures.lastKiB) = static_cast<double>(kib);
            lastRound = round;
        }
    }
    // Complete needs a normal exit with status 0 and the last resident line at round 1000; a
    // timed-out wait gives no exit and fails.
    figures.complete = exit && WIFEXITED(exit->status) && WEXITSTATUS(exit->status) == 0 && lastRound == 1000;
    return figures;
}

void progress(const char *text)
{
    std::fprintf(stderr, "bench: %s\n", text);
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    using namespace pippanook;
    // Usage errors return 2; failures during the bench return 1 (see the catch).
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "start-up") != 0)) {
        std::fprintf(stderr, "usage: pippanook_bench LOGFILE [start-up]\n");
        return 2;
    }
    // Appending keeps earlier runs' logs; O_CLOEXEC keeps the descriptor out of children except
    // where ChildProcess duplicates it onto their stdout or stderr, since a dup2 target does not
    // carry the flag.
    const int log = open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
        std::perror(argv[1]);
        return 2;
    }

    const bool startupOnly = argc == 3 && std::strcmp(argv[2], "start-up") == 0;

    try {
        RoundFigures rounds, loadedRounds;
        if (!startupOnly) {
            progress("tick precision and presses: a round at 1000 ms and one at 550 ms (about 90 s)");
            rounds = runTickRounds(TICK_ROUND, log);
            progress("the same rounds with a busy loop on every core (about 90 s)");
            {
                // The busy loops live only inside this block, so the soak, the start-ups and the
                // instruction counts run without them.
                const CpuHog hog;
                loadedRounds = runTickRounds(TICK_ROUND, log);
            }
            if (!rounds.complete || !loadedRounds.complete)
                progress("the rounds did not complete; see the log");
        }

        SoakFigures soak;
        if (!startupOnly) {
            progress("memory over the soak test's thousand rounds in one window (up to a minute)");
            soak = runSoakRounds(SOAK_ROUNDS, log);
        }

        progress("start-up, memory and CPU: the game and the bare window by turns (about 3 min)");
        // These two sessions' figures are discarded.
        runSession(GAME_PROGRAM, false, log); // warm-up: the first start pays for cold caches
        runSession(BARE_PROGRAM, false, log);
        Samples game, bare;
        std::vector<std::pair<double, double>> startupPairs, cpuPairs;
        for (int run = 0; run < Runs; ++run) {
            const bool idle = !startupOnly && run % IdleSpacing == 0 && run / IdleSpacing < IdleRuns;
            SessionFigures gameRun, bareRun;
            // Even runs start the game first, odd runs start the bare window first.
            if (run % 2 == 0) {
                gameRun = runSession(GAME_PROGRAM, idle, log);
                bareRun = runSession(BARE_PROGRAM, idle, log);
            } else {
                bareRun = runSession(BARE_PROGRAM, idle, log);
                gameRun = runSession(GAME_PROGRAM, idle, log);
            }
            game.add(gameRun);
            bare.add(bareRun);
            // A pair is kept only when both sides gave the figure, so one failed start drops its
            // pair without pairing unrelated runs.
            if (gameRun.startupMs && bareRun.startupMs)
                startupPairs.emplace_back(*gameRun.startupMs, *bareRun.startupMs);
            if (gameRun.startupCpuMs && bareRun.startupCpuMs)
                cpuPairs.emplace_back(*gameRun.startupCpuMs, *bareRun.startupCpuMs);
        }

        progress("instructions to the first complete frame: each program under callgrind by turns (about 1 min)");
        std::vector<double> gameCount, bareCount;
        // The counts alternate between the two programs, like the timed runs.
        for (int run = 0; run < CountedRuns; ++run) {
            if (const auto count = countStartupInstructions(GAME_PROGRAM, log))
                gameCount.push_back(*count);
            if (const auto count = countStartupInstructions(BARE_PROGRAM, log))
                bareCount.push_back(*count);
        }

        // The start button was also pressed to begin each in-process round.
        std::vector<double> startPresses = game.startPress;
        // Pooled with the start presses of every session above, so the median covers both kinds of
        // start.
        startPresses.insert(startPresses.end(), rounds.startToScreen.begin(), rounds.startToScreen.end());

        ResultsTable table;
        if (!startupOnly) {
            addTickRows(table, rounds, 1000);
            addTickRows(table, rounds, 550);
            addPrecisionRows(table, rounds, "quiet");
            addPrecisionRows(table, loadedRounds, "a busy loop on every core");
        }

        const auto count = [](const std::vector<double> &v) { return " (n=" + std::to_string(v.size()) + ")"; };
        if (!startupOnly) {
            // The squirrel row passes only with a median of at most 2 ms and no press that failed
            // to redraw.
            const double squirrel = median(rounds.squirrelToScreen);
            table.add("Press to screen, squirrel, median" + count(rounds.squirrelToScreen), milliseconds(squirrel), "",
                      "≤ 2 ms", verdict(squirrel <= 2 && rounds.unseenPresses == 0));
            table.add("Press to screen, squirrel, max", milliseconds(maximum(rounds.squirrelToScreen)),
                      "presses that never showed: " + std::to_string(rounds.unseenPresses), "", "");
        }
        table.add("Press to screen, start button, median" + count(startPresses), milliseconds(median(startPresses)),
                  "bare Qt button " + milliseconds(median(bare.startPress)) + count(bare.startPress), "", "");
        table.add("Press to screen, start button, max", milliseconds(maximum(startPresses)),
                  "bare Qt button " + milliseconds(maximum(bare.startPress)), "", "");

        // Shown in millions; passes when the game needs at most 65 % of the bare window's
        // instructions.
        const double instructions = median(gameCount), bareInstructions = median(bareCount);
        table.add("Instructions to first complete frame, median" + count(gameCount),
                  fixed(instructions / 1e6, 1) + " M",
                  "bare Qt " + fixed(bareInstructions / 1e6, 1) + " M" + count(bareCount), "≤ 0.65 × bare",
                  ratioVerdict(instructions, bareInstructions, 0.65));

        // Held to the pairs' ratios: each pair saw one load.
        const double startup = median(game.startup), bareStartup = median(bare.startup);
        // The verdict is given the median of the paired ratios over 1, so it prints and judges
        // that median, e.g. ratios 0.8, 0.9 and 0.7 give 0.8, which passes 0.85; the ratio of the
        // medians is shown only for comparison.
        table.add("Start-up to first complete frame, median" + count(game.startup), milliseconds(startup, 1),
                  "bare Qt " + milliseconds(bareStartup, 1) + count(bare.startup) + "; ratio of the medians " +
                      fixed(startup / bareStartup, 2),
                  "≤ 0.85 × bare, median of paired ratios", ratioVerdict(median(pairRatios(startupPairs)), 1, 0.85));

        // CPU time is shown with its paired ratio but has no goal.
        table.add("CPU time to first complete frame, median" + count(game.startupCpu),
                  milliseconds(median(game.startupCpu), 1),
                  "bare Qt " + milliseconds(median(bare.startupCpu), 1) + count(bare.startupCpu) +
                      "; median of paired ratios " + fixed(median(pairRatios(cpuPairs)), 2),
                  "", "");

        if (!startupOnly) {
            const double peak = median(game.peak), barePeak = median(bare.peak);
            table.add("Peak resident memory (VmHWM), median" + count(game.peak), fixed(peak, 2) + " MiB",
                      "bare Qt " + fixed(barePeak, 2) + " MiB" + count(bare.peak), "≤ 1.00 × bare",
                      ratioVerdict(peak, barePeak, 1.00));

            // Growth from the settled round 10 to the last round; 1024 KiB allows at most 1 MiB.
            const double growth = soak.lastKiB - soak.settledKiB;
            table.add("Resident growth, rounds 10 to 1000 in one window", fixed(growth, 0) + " KiB",
                      soak.complete ? "" : "the rounds did not complete; see the log", "≤ 1024 KiB",
                      verdict(soak.complete && growth <= 1024));

            // Only the game's waiting CPU is judged, against 1 ms per 10 s.
            const double waiting = median(game.waitingCpu);
            table.add("CPU per 10 s waiting for a press, median" + count(game.waitingCpu), milliseconds(waiting),
                      "bare Qt " + milliseconds(median(bare.waitingCpu)) + count(bare.waitingCpu), "≤ 1 ms",
                      verdict(waiting <= 1));

            // The bare window's figure comes from its own running 1000 ms timer; the game passes
            // at up to 1.2 times that.
            const double round = median(game.roundCpu), bareRound = median(bare.roundCpu);
            table.add("CPU per 10 s of a round, median" + count(game.roundCpu), milliseconds(round),
                      "bare Qt, timer running " + milliseconds(bareRound) + count(bare.roundCpu), "≤ 1.2 × bare",
                      ratioVerdict(round, bareRound, 1.2));
        }

        table.print();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return 1;
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "form1.h"
#include "form1_driver.h"
#include "identity.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

// The game's window, with a way past its ten rounds for the screen-reader
// test: the first SIGUSR1 ends the round with no hit, the second plays every
// round after it with every hit, up to the final panel.
int main(int argc, char **argv)
{
    using namespace pippanook;
    // Blocked before any thread starts, so only the descriptor hears it.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    const int usr1Fd = signalfd(-1, &usr1, SFD_CLOEXEC);
    if (usr1Fd < 0) {
        std::perror("signalfd");
        return 1;
    }

    QApplication app(argc, argv);
    nameApplication();
    installAccessibleRoles();
    setApplicationAppearance(app);
    Form1 form{EntropyRandom{}};
    Form1Driver driver(form);

    int heard = 0;
    QSocketNotifier notifier(usr1Fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        signalfd_siginfo info{};
        if (read(usr1Fd, &info, sizeof info) != sizeof info)
            return;
        bool played = true;
        if (++heard == 1) {
            played = driver.finishRound();
        } else {
            // Ten levels to pass; a panel that never shows must not loop.
            for (int round = 1; played && round <= 10 && driver.finalPanel()->isHidden(); ++round)
                played = driver.playRound(Game::RoundSize);
        }
        if (!played) {
            std::fputs("accessible_game: a round did not end as played\n", stderr);
            QCoreApplication::exit(1);
        }
    });

    form.show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Saves pictures of the real window at three moments of a game: at the
// start, in the middle of a round with the squirrel up, and on the final
// panel. The handlers are run directly, so ten full rounds take no time.
// Usage: pippanook_screenshots OUTPUT_DIR

#include "appearance.h"
#include "form1.h"
#include "form1_driver.h"
#include "game.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace pippanook {

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "pippanook_screenshots: %s\n", what);
    std::exit(1);
}

void save(Form1 &form, const QDir &dir, const char *name)
{
    QApplication::processEvents();
    if (!form.grab().save(dir.filePath(QString::fromUtf8(name)), "PNG"))
        fail("could not write a picture");
}

} // namespace

} // namespace pippanook

int main(int argc, char **argv)
{
    using namespace pippanook;
    if (argc != 2)
        fail("usage: pippanook_screenshots OUTPUT_DIR");
    QApplication app(argc, argv);
    setApplicationAppearance(app);
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    // The squirrel walks the holes in a fixed order, so every run takes the
    // same pictures.
    int draw = 0;
    Form1 form([&draw] { return (static_cast<float>(draw++ * 4 % 9) + 0.5f) / 9.0f; });
    // Never focused, so no picture depends on whether the window manager
    // has handed the window the focus by the time it is taken.
    form.setAttribute(Qt::WA_ShowWithoutActivating);
    form.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    form.show();
    save(form, dir, "start.png");

    // Level 1, twelve pop-ups in with all but two hit; the thirteenth is up.
    Form1Driver driver{form};
    driver.Command1_Click();
    for (int tick = 1; tick <= 13; ++tick) {
        driver.Timer1_Timer();
        if (tick != 4 && tick != 9 && tick != 13 && !driver.Image10_Click())
            fail("no squirrel to hit in the middle of the round");
    }
    if (driver.squirrel()->isHidden())
        fail("the squirrel is not up in the middle of the round");
    save(form, dir, "round.png");

    // The rest of this round and nine more, every pop-up hit.
    bool played = driver.finishRound([&](int) { (void)driver.Image10_Click(); });
    while (played && driver.state().Level <= 10)
        played = driver.playRound(Game::RoundSize);
    QLabel *panel = driver.finalPanel();
    if (!played || panel->isHidden() || panel->text() != QString::fromUtf8(ZenMessage))
        fail("the final panel is not showing after ten rounds");
    save(form, dir, "zen.png");
    return 0;
}

// Saves pictures of the real window at three moments of a game: at the
// start, in the middle of a round with the squirrel up, and on the final
// panel. The slots are called directly, so ten full rounds take no time.
// Usage: pippanook_screenshots OUTPUT_DIR

#include "appearance.h"
#include "form1.h"
#include "game.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "pippanook_screenshots: %s\n", what);
    std::exit(1);
}

void call(Form1 &form, const char *slot)
{
    if (!QMetaObject::invokeMethod(&form, slot, Qt::DirectConnection))
        fail("the window has no such slot");
}

void save(Form1 &form, const QDir &dir, const char *name)
{
    QApplication::processEvents();
    if (!form.grab().save(dir.filePath(QString::fromUtf8(name)), "PNG"))
        fail("could not write a picture");
}

bool visibleChild(Form1 &form, const char *name)
{
    auto *child = form.findChild<QWidget *>(QString::fromUtf8(name));
    return child && child->isVisible();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: pippanook_screenshots OUTPUT_DIR");
    QApplication app(argc, argv);
    applyAppearance(app);
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    // The squirrel walks the holes in a fixed order, so every run takes the
    // same pictures.
    int draw = 0;
    Form1 form([&draw] { return (static_cast<float>(draw++ * 4 % 9) + 0.5f) / 9.0f; });
    form.show();
    save(form, dir, "start.png");

    // Level 1, twelve pop-ups in with all but two hit; the thirteenth is up.
    call(form, "Command1_Click");
    for (int tick = 1; tick <= 13; ++tick) {
        call(form, "Timer1_Timer");
        if (tick != 4 && tick != 9 && tick != 13)
            call(form, "Image10_Click");
    }
    if (!visibleChild(form, "Image10"))
        fail("the squirrel is not up in the middle of the round");
    save(form, dir, "round.png");

    // The rest of this round and nine more, every pop-up hit: a round ends
    // on the tick after its 50th pop-up.
    for (int round = 1, firstTick = 14; round <= 10; ++round, firstTick = 1) {
        if (round > 1)
            call(form, "Command1_Click");
        for (int tick = firstTick; tick <= Game::RoundSize; ++tick) {
            call(form, "Timer1_Timer");
            call(form, "Image10_Click");
        }
        call(form, "Timer1_Timer");
    }
    auto *panel = form.findChild<QLabel *>(QStringLiteral("Label5"));
    if (!panel || !panel->isVisible() || panel->text() != QString::fromUtf8(ZenMessage))
        fail("the final panel is not showing after ten rounds");
    save(form, dir, "zen.png");
    return 0;
}

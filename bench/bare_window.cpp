// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Qt's own baseline: the game's window size with one push button, one label and
// a precise 1000 ms timer the button starts; the button redraws on activation, as the game's does.

#include "layout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    using namespace pippanook;
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    const PixelRect client = ClientArea.inPixels();
    window.setFixedSize(client.width, client.height);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);

    // The button and the label stand where the game has its start button and first label.
    const auto place = [](QWidget &widget, const TwipRect &twips) {
        const PixelRect r = twips.inPixels();
        widget.setGeometry(r.x, r.y, r.width, r.height);
    };
    QPushButton button(QStringLiteral("Start"), &window);
    place(button, Command1Place);
    button.setAutoDefault(true);
    QLabel label(QStringLiteral("0"), &window);
    place(label, LabelPlaces[0].place);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    int ticks = 0;
    QObject::connect(&button, &QPushButton::clicked, &timer, qOverload<>(&QTimer::start));
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.setNum(++ticks); });

    window.show();
    return app.exec();
}

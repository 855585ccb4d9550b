// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Every control paints every screen pixel it covers and lands on whole screen
// pixels, at any scale: run with QT_SCALE_FACTOR set. The window is drawn
// onto magenta, which nothing in it shows, so that a pixel left unpainted
// stands out; outside the discs of the holes, the labels, the button
// and the squirrel, every pixel is white.

#include "appearance.h"
#include "form1_harness.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace pippanook {

namespace {

constexpr QRgb Unpainted = 0xFF00FF;
constexpr QRgb White = 0xFFFFFF;
// The black disc in hole.bmp: columns 4 to 27, rows 5 to 28.
constexpr QRect DiscInPicture{4, 5, 24, 24};

QRect onScreen(const QRect &logical, qreal scale)
{
    return QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale).toAlignedRect();
}

// The smallest rectangle holding every pixel of `area` that is not white.
QRect inked(const QImage &image, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != White)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class ScalePixelsTest : public QObject {
    Q_OBJECT

    static QImage drawn(Form1 &form)
    {
        const qreal scale = form.devicePixelRatioF();
        QImage image((QSizeF(form.size()) * scale).toSize(), QImage::Format_RGB32);
        image.fill(Unpainted);
        image.setDevicePixelRatio(scale);
        form.render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }

private slots:
    void initTestCase() { applyAppearance(*qApp); }

    void everyPixelIsPaintedAndInPlace_data()
    {
        QTest::addColumn<bool>("squirrelUp");
        QTest::newRow("at the start") << false;
        QTest::newRow("with the squirrel up") << true;
    }

    void everyPixelIsPaintedAndInPlace()
    {
        QFETCH(bool, squirrelUp);
        Form1Harness h;
        QVERIFY(squirrelUp ? h.showFirstPopUp() : h.show());
        const qreal scale = h.form.devicePixelRatioF();
        const QImage image = drawn(h.form);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2((image.pixel(x, y) & 0xFFFFFF) != Unpainted,
                         qPrintable(QStringLiteral("no control paints %1,%2").arg(x).arg(y)));

        // What may show other than white: the controls that draw something.
        QRegion inkAllowed;
        for (QLabel *label : h.driver.fieldLabels())
            if (label->isVisible())
                inkAllowed += onScreen(label->geometry(), scale);
        for (const QWidget *control : {static_cast<QWidget *>(h.driver.startButton()), h.driver.squirrel()})
            if (control->isVisible())
                inkAllowed += onScreen(control->geometry(), scale);

        // Each hole that shows: its disc alone, the same at every hole, where
        // the picture puts it give or take a pixel and a half (a picture starts
        // on the whole pixel its place falls in, and an enlarged edge rounds).
        QImage firstDisc;
        for (int k = 1; k <= HoleCount; ++k) {
            const QRect hole = h.driver.hole(k)->geometry();
            if (h.driver.squirrel()->isVisible() && h.driver.squirrel()->geometry().intersects(hole))
                continue;
            const QRect disc = inked(image, onScreen(hole, scale));
            const QPointF expected = QPointF(hole.topLeft() + DiscInPicture.topLeft()) * scale;
            const QString where = QStringLiteral("hole %1: disc at %2,%3 %4x%5, expected near %6,%7 %8x%8")
                                      .arg(k)
                                      .arg(disc.x())
                                      .arg(disc.y())
                                      .arg(disc.width())
                                      .arg(disc.height())
                                      .arg(expected.x())
                                      .arg(expected.y())
                                      .arg(DiscInPicture.width() * scale);
            QVERIFY2(std::abs(disc.width() - DiscInPicture.width() * scale) <= 1 &&
                         std::abs(disc.height() - DiscInPicture.height() * scale) <= 1 &&
                         std::abs(disc.x() - expected.x()) <= 1.5 && std::abs(disc.y() - expected.y()) <= 1.5,
                     qPrintable(where));
            const QImage pixels = image.copy(disc);
            if (firstDisc.isNull())
                firstDisc = pixels;
            QVERIFY2(pixels == firstDisc, qPrintable(QStringLiteral("hole %1 differs from the first").arg(k)));
            inkAllowed += disc;
        }

        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(pixel == White || inkAllowed.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("stray pixel %1 at %2,%3").arg(pixel, 6, 16).arg(x).arg(y)));
            }
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::ScalePixelsTest)
#include "scale_pixels_test.moc"

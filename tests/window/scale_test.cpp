// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// The window at each QT_SCALE_FACTOR: the layout scales as a whole, pictures
// by whole screen pixels, never smoothed into grey, and every control lands
// on whole screen pixels and paints every one it covers.

#include "appearance.h"
#include "scripted_form1.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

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

class ScaleTest : public QObject {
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
    void initTestCase() { setApplicationAppearance(*qApp); }

    void theWholeWindowScales()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        QCOMPARE(h.form.size(), QSize(171, 218));
        const QImage shot = h.form.grab().toImage();
        QCOMPARE(shot.size(), (QSizeF(171, 218) * scale).toSize());
    }

    void holesStayCrispBlackOnWhite()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        const QImage shot = h.form.grab().toImage();
        for (int k = 1; k <= HoleCount; ++k) {
            const QRect hole = h.driver.hole(k)->geometry();
            const QRect device((QPointF(hole.topLeft()) * scale).toPoint(), (QSizeF(hole.size()) * scale).toSize());
            int black = 0;
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x) {
                    const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
                    QVERIFY2(pixel == 0 || pixel == White, qPrintable(QStringLiteral("grey at %1,%2").arg(x).arg(y)));
                    black += pixel == 0;
                }
            // 456 black pixels at scale 1, give or take the rows and columns
            // a fractional scale rounds one way or the other.
            QVERIFY(std::abs(black - 456 * scale * scale) <= 48 * scale);
        }
    }

    void atAWholeScaleEachPixelLandsOnWholeScreenPixels()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        if (scale != std::floor(scale))
            QSKIP("only a whole scale maps picture pixels onto whole squares");
        h.pressStart();
        h.tick();
        const QImage shot = h.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto devicePart = [&](QRect logical) {
            QImage part = shot.copy(QRect(logical.topLeft() * scale, logical.size() * scale));
            part.setDevicePixelRatio(1);
            return part;
        };
        const auto squares = [&](const QString &resource) {
            const QImage picture = QImage(resource).convertToFormat(QImage::Format_RGB32);
            return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        };
        QCOMPARE(devicePart(h.driver.hole(1)->geometry()), squares(QStringLiteral(ASSETS_DIR "/hole.bmp")));
        // Above scale 1 the squirrel comes from its drawing rendered for that scale.
        QImage squirrel(scale == 1 ? QStringLiteral(ASSETS_DIR "/squirrel.jpg")
                                   : QStringLiteral(ASSETS_DIR "/squirrel@%1x.png").arg(int(scale)));
        squirrel = squirrel.convertToFormat(QImage::Format_RGB32);
        squirrel.setDevicePixelRatio(1);
        QCOMPARE(devicePart(h.driver.squirrel()->geometry()), squirrel);
    }

    // Above scale 1 the squirrel is drawn from the drawing made for the next
    // whole scale up, at most 3 (at 1.25 squirrel@2x, at 2.25 squirrel@3x),
    // shrunk smoothly: never a coarser one enlarged. Told by which version,
    // drawn at the squirrel's size, the window's squirrel is nearest to,
    // wherever in its screen pixels it starts.
    void theSquirrelIsDrawnFromTheNextDrawingUp()
    {
        ScriptedForm1 h;
        QVERIFY(h.showFirstPopUp());
        const qreal scale = h.form.devicePixelRatioF();
        if (scale == 1)
            QSKIP("at scale 1 the squirrel is its own picture, compared pixel for pixel above");
        const QImage image = drawn(h.form);
        const QRect area = onScreen(h.driver.squirrel()->geometry(), scale);
        const QSize side = (QSizeF(h.driver.squirrel()->size()) * scale).toSize();
        const auto distance = [&](const QString &file, int madeFor) {
            QImage version(side, QImage::Format_RGB32);
            QPainter painter(&version);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, madeFor > scale);
            painter.drawImage(version.rect(), QImage(file));
            painter.end();
            qint64 nearest = std::numeric_limits<qint64>::max();
            for (int dy = 0; dy + side.height() <= area.height(); ++dy)
                for (int dx = 0; dx + side.width() <= area.width(); ++dx) {
                    qint64 sum = 0;
                    for (int y = 0; y < side.height(); ++y)
                        for (int x = 0; x < side.width(); ++x) {
                            const QRgb want = version.pixel(x, y);
                            const QRgb got = image.pixel(area.x() + dx + x, area.y() + dy + y);
                            sum += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                                   std::abs(qBlue(want) - qBlue(got));
                        }
                    nearest = std::min(nearest, sum);
                }
            return nearest;
        };
        const QList<qint64> distances{distance(QStringLiteral(ASSETS_DIR "/squirrel.jpg"), 1),
                                      distance(QStringLiteral(ASSETS_DIR "/squirrel@2x.png"), 2),
                                      distance(QStringLiteral(ASSETS_DIR "/squirrel@3x.png"), 3)};
        const qsizetype drawnFrom = std::min_element(distances.begin(), distances.end()) - distances.begin() + 1;
        QVERIFY2(drawnFrom == std::min(3, int(std::ceil(scale))),
                 qPrintable(QStringLiteral("nearest the %1x drawing; distances from 1x, 2x, 3x: %2, %3, %4")
                                .arg(drawnFrom)
                                .arg(distances[0])
                                .arg(distances[1])
                                .arg(distances[2])));
    }

    // The start button's face as painted: its caption in two lines of ink,
    // clear of the frame.
    void theStartCaptionIsPaintedOnTwoLines()
    {
        ScriptedForm1 h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        QImage face = h.driver.startButton()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        face.setDevicePixelRatio(1);
        // Inside the frame and its bevel, only the caption is dark, its
        // smoothed edges included, so that a descender stays with its line.
        const int frame = int(std::ceil(3 * scale));
        const QRect inside = face.rect().adjusted(frame, frame, -frame, -frame);
        QRect ink;
        int lines = 0;
        bool inLine = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            bool inked = false;
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(face.pixel(x, y)) < 160) {
                    inked = true;
                    ink |= QRect(x, y, 1, 1);
                }
            lines += inked && !inLine;
            inLine = inked;
        }
        QCOMPARE(lines, 2);
        // A third line cut off at the bottom would still show its top.
        QVERIFY2(ink.top() > inside.top() && ink.bottom() < inside.bottom(),
                 qPrintable(QStringLiteral("caption ink from row %1 to %2, inside %3 to %4")
                                .arg(ink.top())
                                .arg(ink.bottom())
                                .arg(inside.top())
                                .arg(inside.bottom())));
    }

    void everyPixelIsPaintedAndInPlace_data()
    {
        QTest::addColumn<bool>("squirrelUp");
        QTest::newRow("at the start") << false;
        QTest::newRow("with the squirrel up") << true;
    }

    void everyPixelIsPaintedAndInPlace()
    {
        QFETCH(bool, squirrelUp);
        ScriptedForm1 h;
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

QTEST_MAIN(pippanook::ScaleTest)
#include "scale_test.moc"

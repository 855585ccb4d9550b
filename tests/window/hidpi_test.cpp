// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "caption_fit.h"
#include "form1_harness.h"

#include <QApplication>

namespace pippanook {

// The window on a denser screen: run with QT_SCALE_FACTOR set. The layout
// scales as a whole, and the pictures are scaled by whole screen pixels,
// never smoothed into grey.
class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        applyAppearance(*qApp);
        // Fails rather than skips when the scale is 1 or less, so a run without QT_SCALE_FACTOR
        // cannot pass unnoticed.
        QVERIFY2(qApp->devicePixelRatio() > 1.0, "run this test with QT_SCALE_FACTOR above 1");
    }

    void theWholeWindowScales()
    {
        Form1Harness h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        QCOMPARE(h.form.size(), QSize(171, 218));
        const QImage shot = h.form.grab().toImage();
        // The grab is in device pixels. At scale 1.5, 171 × 1.5 = 256.5 rounds to 257, giving 257
        // by 327.
        QCOMPARE(shot.size(), (QSizeF(171, 218) * scale).toSize());
    }

    void holesStayCrispBlackOnWhite()
    {
        Form1Harness h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        const QImage shot = h.form.grab().toImage();
        for (int k = 1; k <= 9; ++k) {
            const QRect hole = h.driver.hole(k)->geometry();
            // Maps the hole's logical rectangle to device pixels. At scale 2, for example, hole
            // 1's 6,6,32,33 becomes 12,12,64,66.
            const QRect device((QPointF(hole.topLeft()) * scale).toPoint(), (QSizeF(hole.size()) * scale).toSize());
            int black = 0;
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x) {
                    // The mask drops the alpha byte. Any value other than pure black or pure white
                    // means smoothing.
                    const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
                    QVERIFY2(pixel == 0 || pixel == 0xFFFFFF,
                             qPrintable(QStringLiteral("grey at %1,%2").arg(x).arg(y)));
                    black += pixel == 0;
                }
            // 456 black pixels at scale 1, give or take the rows and columns
            // a fractional scale rounds one way or the other.
            QVERIFY(std::abs(black - 456 * scale * scale) <= 48 * scale);
        }
    }

    void atAWholeScaleEachPixelLandsOnWholeScreenPixels()
    {
        Form1Harness h;
        QVERIFY(h.show());
        const qreal scale = h.form.devicePixelRatioF();
        // A fractional scale cannot map each picture pixel to a whole square, so the test is
        // skipped.
        if (scale != std::floor(scale))
            QSKIP("only a whole scale maps picture pixels onto whole squares");
        h.pressStart();
        h.tick();
        const QImage shot = h.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto devicePart = [&](QRect logical) {
            QImage part = shot.copy(QRect(logical.topLeft() * scale, logical.size() * scale));
            // The part's ratio is set to 1 to match the expected images, whose ratio is 1 as well.
            part.setDevicePixelRatio(1);
            return part;
        };
        const auto squares = [&](const QString &resource) {
            const QImage picture = QImage(resource).convertToFormat(QImage::Format_RGB32);
            // FastTransformation turns each picture pixel into a scale-by-scale square with no
            // blending.
            return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        };
        QCOMPARE(devicePart(h.driver.hole(1)->geometry()), squares(QStringLiteral(":/pictures/hole.bmp")));
        // The squirrel comes from its drawing rendered for this scale.
        QImage sharper(QStringLiteral(":/pictures/squirrel@%1x.png").arg(int(scale)));
        sharper = sharper.convertToFormat(QImage::Format_RGB32);
        sharper.setDevicePixelRatio(1);
        QCOMPARE(devicePart(h.driver.squirrel()->geometry()), sharper);
    }

    void captionsStillFit_data() { addCaptionRows(); }

    void captionsStillFit()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, maxLines);
        Form1Harness h;
        // The window is shown first, so the measurement uses the font as it stands on the scaled
        // screen.
        QVERIFY(h.show());
        const QString misfit = captionMisfit(h.form.findChild<QWidget *>(name), caption, maxLines);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::HiDpiTest)
#include "hidpi_test.moc"

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pippanook {

namespace {

constexpr std::uint8_t Soi = 0xD8, Eoi = 0xD9, App0 = 0xE0, Sof0 = 0xC0, Dht = 0xC4, Sos = 0xDA, Dri = 0xDD, Com = 0xFE;

struct Segment {
    std::uint8_t marker;
    QByteArray body; // after the length field
};

struct Walk {
    std::vector<Segment> segments; // in file order, SOI first
    qsizetype end = 0;             // just past EOI
    QString error;
};

bool standalone(std::uint8_t marker)
{
    return marker == Soi || marker == Eoi || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walked by hand so the file's layout is checked without trusting a decoder,
// which would accept far more than the game means to ship.
Walk walkMarkers(const QByteArray &bytes)
{
    Walk walk;
    qsizetype at = 0;
    const auto byte = [&](qsizetype i) { return std::uint8_t(bytes.at(i)); };
    const auto fail = [&](const char *why) {
        walk.error = QStringLiteral("%1 at byte %2").arg(QLatin1String(why)).arg(at);
        return walk;
    };
    while (at < bytes.size()) {
        if (byte(at) != 0xFF)
            return fail("no marker");
        while (at < bytes.size() && byte(at) == 0xFF)
            ++at;
        if (at == bytes.size())
            return fail("fill bytes at the end");
        const std::uint8_t marker = byte(at++);
        if (standalone(marker)) {
            walk.segments.push_back({marker, {}});
            if (marker == Eoi) {
                walk.end = at;
                return walk;
            }
            continue;
        }
        if (at + 2 > bytes.size())
            return fail("no room for a length");
        const qsizetype length = qFromBigEndian<quint16>(bytes.constData() + at);
        if (length < 2 || at + length > bytes.size())
            return fail("bad length");
        walk.segments.push_back({marker, bytes.mid(at + 2, length - 2)});
        at += length;
        if (marker == Sos) {
            // Entropy-coded data: 0xFF is followed by 0x00 (a stuffed byte) or a
            // restart marker, until the marker that ends the scan.
            while (at + 1 < bytes.size() &&
                   !(byte(at) == 0xFF && byte(at + 1) != 0x00 && !(byte(at + 1) >= 0xD0 && byte(at + 1) <= 0xD7)))
                ++at;
            if (at + 1 >= bytes.size())
                return fail("scan runs off the end");
        }
    }
    return fail("no EOI");
}

std::vector<std::uint8_t> markersOf(const Walk &walk)
{
    std::vector<std::uint8_t> markers;
    for (const Segment &segment : walk.segments)
        markers.push_back(segment.marker);
    return markers;
}

const Segment *findSegment(const Walk &walk, std::uint8_t marker)
{
    for (const Segment &segment : walk.segments)
        if (segment.marker == marker)
            return &segment;
    return nullptr;
}

// SOF markers other than baseline: extended, progressive, lossless, arithmetic.
bool otherFrame(std::uint8_t marker)
{
    return marker >= 0xC1 && marker <= 0xCF && marker != Dht && marker != 0xC8 && marker != 0xCC;
}

// Pixels further than this from white count as the figure; JPEG's ringing
// leaves the white background a few levels off near the figure's edge.
constexpr int WhiteTolerance = 12;

bool isFigure(QRgb pixel)
{
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 255 - WhiteTolerance;
}

QString boxText(const QRect &box)
{
    return QStringLiteral("columns %1..%2, rows %3..%4")
        .arg(box.left())
        .arg(box.right())
        .arg(box.top())
        .arg(box.bottom());
}

// The squirrel as each scale's picture holds it: the JPEG at 1x and the
// renders of its drawing at 2x and 3x, each decoded as the game decodes it.
void addPictureRows()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("figure"); // the box of its non-white pixels
    QTest::addColumn<int>("red");        // the figure's average colour
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("Jpeg1x") << "squirrel.jpg" << 36 << "columns 2..29, rows 2..28" << 109 << 92 << 77;
    QTest::newRow("Png2x") << "squirrel@2x.png" << 72 << "columns 5..59, rows 4..57" << 102 << 84 << 68;
    QTest::newRow("Png3x") << "squirrel@3x.png" << 108 << "columns 7..88, rows 6..85" << 98 << 79 << 63;
}

QImage rowPicture()
{
    QFETCH(QString, file);
    return QImage(QStringLiteral(ASSETS_DIR "/") + file);
}

} // namespace

// The squirrel's JPEG as a file, and each scale's squirrel as Qt decodes it.
class SquirrelJpegTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile file(QStringLiteral(ASSETS_DIR "/squirrel.jpg"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        bytes_ = file.readAll();
        QVERIFY(!bytes_.isEmpty());
        walk_ = walkMarkers(bytes_);
        QCOMPARE(walk_.error, QString());
    }

    void isOneBaselineScanFromSoiToEoiWithNothingAfter()
    {
        const std::vector<std::uint8_t> markers = markersOf(walk_);
        QVERIFY(markers.size() >= 2);
        QCOMPARE(markers[0], Soi);
        QCOMPARE(markers[1], App0);
        QCOMPARE(markers.back(), Eoi);
        QVERIFY2(walk_.end == bytes_.size(), "bytes after EOI");
        QCOMPARE(std::count(markers.begin(), markers.end(), Sof0), 1);
        QCOMPARE(std::count(markers.begin(), markers.end(), Sos), 1);
        QCOMPARE(std::count_if(markers.begin(), markers.end(), otherFrame), 0);
        QCOMPARE(std::count(markers.begin(), markers.end(), Dri), 0);
        QCOMPARE(std::count(markers.begin(), markers.end(), Com), 0);
    }

    void jfif101At72DotsPerInch()
    {
        // "JFIF\0", version 1.01, units 1 (dots per inch), 72 x 72, no thumbnail.
        const char expected[] = {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 72, 0, 72, 0, 0};
        QVERIFY(walk_.segments.size() >= 2);
        QCOMPARE(walk_.segments[1].body, QByteArray(expected, sizeof expected));
    }

    void frameAndScanAre36By36YCbCr420()
    {
        const Segment *frame = findSegment(walk_, Sof0);
        const Segment *scan = findSegment(walk_, Sos);
        QVERIFY(frame);
        QVERIFY(scan);

        const QByteArray &f = frame->body;
        const auto at = [](const QByteArray &body, qsizetype i) { return std::uint8_t(body.at(i)); };
        QCOMPARE(f.size(), 6 + 3 * 3);
        QCOMPARE(at(f, 0), 8);                                    // precision
        QCOMPARE(qFromBigEndian<quint16>(f.constData() + 1), 36); // height
        QCOMPARE(qFromBigEndian<quint16>(f.constData() + 3), 36); // width
        QCOMPARE(at(f, 5), 3);                                    // components
        // JFIF's component ids 1, 2, 3 are Y, Cb, Cr; sampling is 0xHV.
        const std::uint8_t ids[3] = {1, 2, 3}, sampling[3] = {0x22, 0x11, 0x11};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(at(f, 6 + 3 * i), ids[i]);
            QCOMPARE(at(f, 7 + 3 * i), sampling[i]);
        }

        const QByteArray &s = scan->body;
        QCOMPARE(s.size(), 1 + 3 * 2 + 3);
        QCOMPARE(at(s, 0), 3); // scan components
        for (int i = 0; i < 3; ++i)
            QCOMPARE(at(s, 1 + 2 * i), ids[i]);
        // Whole spectrum in one pass: start 0, end 63, no successive approximation.
        QCOMPARE(at(s, 7), 0);
        QCOMPARE(at(s, 8), 63);
        QCOMPARE(at(s, 9), 0);
    }

    void decodeOpaqueAtTheirSize_data() { addPictureRows(); }
    void decodeOpaqueAtTheirSize()
    {
        QFETCH(int, side);
        const QImage image = rowPicture();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(!image.hasAlphaChannel());
    }

    // Anything off white in the margin, a stray dot included, moves the box.
    void figureFillsItsBoxOnWhite_data() { addPictureRows(); }
    void figureFillsItsBoxOnWhite()
    {
        QFETCH(QString, figure);
        const QImage image = rowPicture();
        QVERIFY(!image.isNull());
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isFigure(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        QCOMPARE(boxText(box), figure);
    }

    void figureAveragesGreyBrown_data() { addPictureRows(); }
    void figureAveragesGreyBrown()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const QImage image = rowPicture();
        QVERIFY(!image.isNull());
        long sumRed = 0, sumGreen = 0, sumBlue = 0, count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb pixel = image.pixel(x, y); isFigure(pixel)) {
                    sumRed += qRed(pixel);
                    sumGreen += qGreen(pixel);
                    sumBlue += qBlue(pixel);
                    ++count;
                }
        QVERIFY(count > 0);
        constexpr double Near = 12;
        QVERIFY2(qAbs(double(sumRed) / count - red) <= Near, qPrintable(QString::number(double(sumRed) / count)));
        QVERIFY2(qAbs(double(sumGreen) / count - green) <= Near, qPrintable(QString::number(double(sumGreen) / count)));
        QVERIFY2(qAbs(double(sumBlue) / count - blue) <= Near, qPrintable(QString::number(double(sumBlue) / count)));
    }

private:
    QByteArray bytes_;
    Walk walk_;
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::SquirrelJpegTest)
#include "squirrel_jpeg_test.moc"

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cstddef>

namespace pippanook {

namespace {

constexpr char HolePath[] = ASSETS_DIR "/hole.bmp";

constexpr int Width = 32;
constexpr int Height = 33;
// The 14-byte file header plus the 40-byte info header, so pixels start right after them with no
// palette.
constexpr qsizetype PixelOffset = 54;
// Three bytes per pixel gives 96 bytes a row, already a multiple of four, so rows carry no
// padding.
constexpr qsizetype RowBytes = qsizetype{Width} * 3;

struct Run {
    int first;
    int last; // first > last: the row is all white
};

// The black run of each row, counted from the top.
constexpr std::array<Run, Height> BlackRuns{{
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {12, 19}, {10, 21}, {9, 22}, {8, 23}, {7, 24}, {6, 25},
    {5, 26}, {5, 26}, {4, 27}, {4, 27}, {4, 27}, {4, 27},  {4, 27},  {4, 27}, {4, 27}, {4, 27}, {5, 26},
    {5, 26}, {6, 25}, {7, 24}, {8, 23}, {9, 22}, {10, 21}, {12, 19}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
}};

// Adds up the length of each non-empty run, last - first + 1, and adds nothing for rows whose
// first is past their last.
constexpr int blackCount()
{
    int count = 0;
    for (const Run &run : BlackRuns)
        count += run.last >= run.first ? run.last - run.first + 1 : 0;
    return count;
}
static_assert(blackCount() == 456, "the run table must describe the 456 black pixels");

// A row as text, '#' black, '.' white, '?' anything else, so a failure shows the shape.
QByteArray rowText(const QByteArray &bytes, int rowFromTop)
{
    // Rows are stored bottom-up, so row 0 from the top is stored row 32: start = 54 + 32 * 96 =
    // 3126, and its last pixel ends at byte 3221, the file's last.
    const qsizetype start = PixelOffset + qsizetype(Height - 1 - rowFromTop) * RowBytes;
    QByteArray text;
    for (int column = 0; column < Width; ++column) {
        const qsizetype at = start + qsizetype(column) * 3;
        // Each pixel is stored blue, green, red.
        const auto b = uchar(bytes.at(at)), g = uchar(bytes.at(at + 1)), r = uchar(bytes.at(at + 2));
        // Only all three channels at 0 count as black and only all three at 255 as white; any
        // other value shows as '?' and fails the comparison.
        text += (r | g | b) == 0 ? '#' : (r & g & b) == 255 ? '.' : '?';
    }
    return text;
}

QByteArray expectedRowText(int rowFromTop)
{
    const Run run = BlackRuns.at(std::size_t(rowFromTop));
    QByteArray text;
    for (int column = 0; column < Width; ++column)
        text += column >= run.first && column <= run.last ? '#' : '.';
    return text;
}

} // namespace

// The hole as a file: a 24-bit bottom-up bitmap with nothing extra.
class HoleBitmapTest : public QObject {
    Q_OBJECT

private slots:
    // Reads the whole file once; every other test compares against these bytes.
    void initTestCase()
    {
        QFile file(QString::fromUtf8(HolePath));
        QVERIFY2(file.open(QIODevice::ReadOnly), HolePath);
        bytes_ = file.readAll();
        // 54 + 96 * 33 = 3222 bytes exactly, so nothing trails the pixels and every row offset
        // used later lies inside the data.
        QCOMPARE(bytes_.size(), PixelOffset + RowBytes * Height);
    }

    // Every header field, at its offset; the height is positive so rows run bottom-up.
    void headerField_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("expected");
        // The two bytes "BM" read as a little-endian 16-bit value.
        QTest::newRow("signature \"BM\"") << 0 << 2 << uint('B' | ('M' << 8));
        // The header plus 3168 pixel bytes.
        QTest::newRow("file size") << 2 << 4 << 3222u;
        QTest::newRow("reserved 1") << 6 << 2 << 0u;
        QTest::newRow("reserved 2") << 8 << 2 << 0u;
        QTest::newRow("pixel offset") << 10 << 4 << uint(PixelOffset);
        QTest::newRow("info header size") << 14 << 4 << 40u;
        QTest::newRow("width") << 18 << 4 << uint(Width);
        QTest::newRow("height") << 22 << 4 << uint(Height);
        QTest::newRow("planes") << 26 << 2 << 1u;
        QTest::newRow("bits per pixel") << 28 << 2 << 24u;
        QTest::newRow("compression") << 30 << 4 << 0u;
        QTest::newRow("pixel array size") << 34 << 4 << uint(RowBytes * Height);
        QTest::newRow("horizontal resolution") << 38 << 4 << 0u;
        QTest::newRow("vertical resolution") << 42 << 4 << 0u;
        QTest::newRow("colours used") << 46 << 4 << 0u;
        QTest::newRow("important colours") << 50 << 4 << 0u;
    }

    void headerField()
    {
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(uint, expected);
        const char *at = bytes_.constData() + offset;
        // The row's size picks the reading width, two bytes or four, both little-endian.
        QCOMPARE(size == 2 ? qFromLittleEndian<quint16>(at) : qFromLittleEndian<quint32>(at), expected);
    }

    void blackOnlyInsideTheRunTable_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < Height; ++row)
            QTest::addRow("row %d from the top", row) << row;
    }

    void blackOnlyInsideTheRunTable()
    {
        QFETCH(int, row);
        // Comparing whole rows as text makes a failure print the expected and actual shape of that
        // row.
        QCOMPARE(rowText(bytes_, row), expectedRowText(row));
    }

private:
    QByteArray bytes_;
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::HoleBitmapTest)
#include "hole_bitmap_test.moc"

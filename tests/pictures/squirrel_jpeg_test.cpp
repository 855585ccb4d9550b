// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "file_bytes.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pippanook {

namespace {

const std::string kSquirrelPath = ASSETS_DIR "/squirrel.jpg";

constexpr std::uint8_t kSoi = 0xD8, kEoi = 0xD9, kApp0 = 0xE0, kSof0 = 0xC0, kDht = 0xC4, kSos = 0xDA, kDri = 0xDD,
                       kCom = 0xFE;

struct Segment {
    std::uint8_t marker;
    std::vector<std::uint8_t> body; // after the length field
};

struct Walk {
    std::vector<Segment> segments; // in file order, SOI first
    std::size_t end = 0;           // just past EOI
    std::string error;
};

bool standalone(std::uint8_t marker)
{
    return marker == kSoi || marker == kEoi || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walked by hand so the file's layout is checked without trusting a decoder,
// which would accept far more than the game means to ship.
Walk walkMarkers(const std::vector<std::uint8_t> &bytes)
{
    Walk walk;
    std::size_t at = 0;
    const auto fail = [&](const char *why) {
        walk.error = std::string(why) + " at byte " + std::to_string(at);
        return walk;
    };
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF)
            return fail("no marker");
        while (at < bytes.size() && bytes[at] == 0xFF)
            ++at;
        if (at == bytes.size())
            return fail("fill bytes at the end");
        const std::uint8_t marker = bytes[at++];
        if (standalone(marker)) {
            walk.segments.push_back({marker, {}});
            if (marker == kEoi) {
                walk.end = at;
                return walk;
            }
            continue;
        }
        if (at + 2 > bytes.size())
            return fail("no room for a length");
        const std::size_t length = bigEndian16(bytes, at);
        if (length < 2 || at + length > bytes.size())
            return fail("bad length");
        walk.segments.push_back(
            {marker, {bytes.begin() + std::ptrdiff_t(at + 2), bytes.begin() + std::ptrdiff_t(at + length)}});
        at += length;
        if (marker == kSos) {
            // Entropy-coded data: 0xFF is followed by 0x00 (a stuffed byte) or a
            // restart marker, until the marker that ends the scan.
            while (at + 1 < bytes.size() &&
                   !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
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
    return marker >= 0xC1 && marker <= 0xCF && marker != kDht && marker != 0xC8 && marker != 0xCC;
}

class SquirrelJpegFile : public testing::Test {
protected:
    void SetUp() override
    {
        bytes = fileBytes(kSquirrelPath);
        ASSERT_FALSE(bytes.empty()) << kSquirrelPath;
        walk = walkMarkers(bytes);
        ASSERT_EQ(walk.error, "");
    }
    std::vector<std::uint8_t> bytes;
    Walk walk;
};

TEST_F(SquirrelJpegFile, IsOneBaselineScanFromSoiToEoiWithNothingAfter)
{
    const std::vector<std::uint8_t> markers = markersOf(walk);
    ASSERT_GE(markers.size(), 2u);
    EXPECT_EQ(markers[0], kSoi);
    EXPECT_EQ(markers[1], kApp0);
    EXPECT_EQ(markers.back(), kEoi);
    EXPECT_EQ(walk.end, bytes.size()) << "bytes after EOI";
    EXPECT_EQ(std::count(markers.begin(), markers.end(), kSof0), 1);
    EXPECT_EQ(std::count(markers.begin(), markers.end(), kSos), 1);
    EXPECT_EQ(std::count_if(markers.begin(), markers.end(), otherFrame), 0);
    EXPECT_EQ(std::count(markers.begin(), markers.end(), kDri), 0);
    EXPECT_EQ(std::count(markers.begin(), markers.end(), kCom), 0);
}

TEST_F(SquirrelJpegFile, Jfif101At72DotsPerInch)
{
    // "JFIF\0", version 1.01, units 1 (dots per inch), 72 x 72, no thumbnail.
    const std::vector<std::uint8_t> expected{'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 72, 0, 72, 0, 0};
    ASSERT_GE(walk.segments.size(), 2u);
    EXPECT_EQ(walk.segments[1].body, expected);
}

TEST_F(SquirrelJpegFile, FrameAndScanAre36By36YCbCr420)
{
    const Segment *frame = findSegment(walk, kSof0);
    const Segment *scan = findSegment(walk, kSos);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(scan, nullptr);

    const std::vector<std::uint8_t> &f = frame->body;
    ASSERT_EQ(f.size(), 6u + 3 * 3);
    EXPECT_EQ(f[0], 8) << "precision";
    EXPECT_EQ(bigEndian16(f, 1), 36u) << "height";
    EXPECT_EQ(bigEndian16(f, 3), 36u) << "width";
    EXPECT_EQ(f[5], 3) << "components";
    // JFIF's component ids 1, 2, 3 are Y, Cb, Cr; sampling is 0xHV.
    const std::uint8_t ids[3] = {1, 2, 3}, sampling[3] = {0x22, 0x11, 0x11};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f[6 + 3 * i], ids[i]) << "frame component " << i;
        EXPECT_EQ(f[7 + 3 * i], sampling[i]) << "sampling of component " << i;
    }

    const std::vector<std::uint8_t> &s = scan->body;
    ASSERT_EQ(s.size(), 1u + 3 * 2 + 3);
    EXPECT_EQ(s[0], 3) << "scan components";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s[1 + 2 * i], ids[i]) << "scan component " << i;
    // Whole spectrum in one pass: start 0, end 63, no successive approximation.
    EXPECT_EQ(s[7], 0);
    EXPECT_EQ(s[8], 63);
    EXPECT_EQ(s[9], 0);
}

// Pixels further than this from white count as the figure; JPEG's ringing
// leaves the white background a few levels off near the figure's edge.
constexpr int kWhiteTolerance = 12;

bool isFigure(QRgb pixel)
{
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 255 - kWhiteTolerance;
}

std::string boxText(const QRect &box)
{
    return "columns " + std::to_string(box.left()) + ".." + std::to_string(box.right()) + ", rows " +
           std::to_string(box.top()) + ".." + std::to_string(box.bottom());
}

class SquirrelJpegPixels : public testing::Test {
protected:
    void SetUp() override
    {
        image = QImage(QString::fromStdString(kSquirrelPath));
        ASSERT_FALSE(image.isNull()) << "Qt could not decode " << kSquirrelPath;
    }
    QImage image;
};

TEST_F(SquirrelJpegPixels, DecodeOpaqueAt36By36)
{
    EXPECT_EQ(image.size(), QSize(36, 36));
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST_F(SquirrelJpegPixels, FigureFillsColumns2To29AndRows2To28OnWhite)
{
    QRect figure;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isFigure(image.pixel(x, y)))
                figure |= QRect(x, y, 1, 1);
    EXPECT_EQ(boxText(figure), "columns 2..29, rows 2..28");
}

TEST_F(SquirrelJpegPixels, FigureAveragesGreyBrown)
{
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y); isFigure(pixel)) {
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
                ++count;
            }
    ASSERT_GT(count, 0);
    constexpr int kNear = 12;
    EXPECT_NEAR(double(red) / count, 109, kNear);
    EXPECT_NEAR(double(green) / count, 92, kNear);
    EXPECT_NEAR(double(blue) / count, 77, kNear);
}

} // namespace

} // namespace pippanook

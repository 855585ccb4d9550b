// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "file_bytes.h"
#include "picture.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pippanook {

namespace {

struct Asset {
    const char *name;
    const char *file;
};

const Asset Assets[] = {{"hole", "hole.bmp"},
                        {"squirrel", "squirrel.jpg"},
                        {"squirrel_2x", "squirrel@2x.png"},
                        {"squirrel_3x", "squirrel@3x.png"},
                        {"squirrel_icon", "squirrel-icon.png"}};

void PrintTo(const Asset &asset, std::ostream *out)
{
    *out << asset.file;
}

class BakedPicture : public testing::TestWithParam<Asset> {};

// The game shows what Qt's own reader makes of the file, byte for byte.
TEST_P(BakedPicture, IsWhatQtReadsFromItsFile)
{
    const QString file = QString::fromLatin1(GetParam().file);
    const QImage read(QStringLiteral(ASSETS_DIR "/") + file);
    ASSERT_FALSE(read.isNull()) << "Qt cannot read " << GetParam().file;
    const QImage baked = builtInPicture(file.section(QLatin1Char('.'), 0, 0));
    ASSERT_FALSE(baked.isNull());
    const QImage expected = read.convertToFormat(baked.format());
    EXPECT_EQ(baked.hasAlphaChannel(), read.hasAlphaChannel());
    ASSERT_EQ(baked.size(), expected.size());
    for (int y = 0; y < baked.height(); ++y)
        ASSERT_EQ(
            std::memcmp(baked.constScanLine(y), expected.constScanLine(y), static_cast<std::size_t>(baked.width()) * 4),
            0)
            << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Assets, BakedPicture, testing::ValuesIn(Assets),
                         [](const testing::TestParamInfo<Asset> &info) { return info.param.name; });

QByteArray assetBytes(const char *file)
{
    const std::vector<std::uint8_t> bytes = fileBytes(std::string(ASSETS_DIR "/") + file);
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray setByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

constexpr qsizetype FrameAt = 158; // the FF C0 of the squirrel's SOF0

struct Damage {
    const char *name;
    const char *file; // as the baker is given it: the suffix names the format
    std::function<QByteArray()> bytes;
    const char *reason; // the reader's, or its library's
};

const Damage Damages[] = {
    {"Empty", "squirrel.jpg", [] { return QByteArray(); }, "Unable to read image data"},
    {"ABitmap", "squirrel.jpg", [] { return assetBytes("hole.bmp"); }, "Unable to read image data"},
    {"CutInTheHeaders", "squirrel.jpg", [] { return assetBytes("squirrel.jpg").first(100); },
     "JPEG datastream contains no image"},
    // libjpeg fills the missing lines in grey and only warns.
    {"CutInTheScan", "squirrel.jpg", [] { return assetBytes("squirrel.jpg").first(700); },
     "Corrupt JPEG data: premature end of data segment"},
    {"TwelveBitSamples", "squirrel.jpg", [] { return setByte(assetBytes("squirrel.jpg"), FrameAt + 4, 12); },
     "Unsupported JPEG data precision 12"},
    {"NoWidth", "squirrel.jpg",
     [] { return setByte(setByte(assetBytes("squirrel.jpg"), FrameAt + 7, 0), FrameAt + 8, 0); }, "Empty JPEG image"},
    {"NoQuantizationTables", "squirrel.jpg",
     [] {
         QByteArray bytes = assetBytes("squirrel.jpg");
         for (const qsizetype at : {20, 89})
             bytes[at + 1] = static_cast<char>(0xFE); // each DQT becomes a comment
         return bytes;
     },
     "Quantization table 0x00 was not defined"},
    {"PngCut", "squirrel@2x.png", [] { return assetBytes("squirrel@2x.png").first(2000); }, "libpng error: Read Error"},
    {"PngBadChunk", "squirrel@2x.png",
     [] {
         QByteArray bytes = assetBytes("squirrel@2x.png");
         bytes[40] = static_cast<char>(bytes[40] ^ 0xff);
         return bytes;
     },
     "invalid chunk type"},
};

void PrintTo(const Damage &damage, std::ostream *out)
{
    *out << damage.name;
}

class DamagedPicture : public testing::TestWithParam<Damage> {};

// A damaged picture stops the build with one line in the reader's words,
// and writes no source that would build a game showing grey or nothing.
TEST_P(DamagedPicture, StopsTheBuildWithOneLine)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QLatin1String(GetParam().file));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes());
    file.close();
    const QString output = dir.filePath(QStringLiteral("baked.cpp"));

    QProcess baker;
    baker.start(QStringLiteral(BAKE_PICTURES), {output, picture});
    ASSERT_TRUE(baker.waitForFinished(10'000));
    const QString said = QString::fromLocal8Bit(baker.readAllStandardError());
    EXPECT_EQ(baker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(baker.exitCode(), 1);
    EXPECT_TRUE(said.startsWith(QStringLiteral("bake_pictures: ") + picture + QStringLiteral(": ")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains(QLatin1String(GetParam().reason))) << qPrintable(said);
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << qPrintable(said);
    EXPECT_FALSE(QFile::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPicture, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage> &info) { return info.param.name; });

} // namespace

} // namespace pippanook

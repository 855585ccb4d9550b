// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "file_bytes.h"
#include "jpeg_image.h"
#include "picture.h"
#include "test_application.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace pippanook {

namespace {

// Reads the named file from the assets directory and copies its bytes into a QByteArray, so each
// test starts from its own unaltered copy.
QByteArray assetBytes(const char *name)
{
    const std::vector<std::uint8_t> bytes = fileBytes(std::string(ASSETS_DIR "/") + name);
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// What the game shows must stay what Qt's own reader made of the file.
TEST(DecodeJpeg, GivesQtsOwnReadersPixelsByteForByte)
{
    QString error;
    const QImage ours = decodeJpeg(assetBytes("squirrel.jpg"), error);
    const QImage qts(QStringLiteral(ASSETS_DIR "/squirrel.jpg"), "JPG");
    ASSERT_FALSE(qts.isNull()) << "Qt's JPEG plugin is missing";
    ASSERT_FALSE(ours.isNull()) << qPrintable(error);
    EXPECT_EQ(ours.format(), qts.format());
    EXPECT_EQ(ours.size(), qts.size());
    // An assertion rather than an expectation: if the byte counts differed, the memcmp below would
    // read past the end of Qt's smaller buffer.
    ASSERT_EQ(ours.sizeInBytes(), qts.sizeInBytes());
    EXPECT_EQ(std::memcmp(ours.constBits(), qts.constBits(), static_cast<std::size_t>(ours.sizeInBytes())), 0);
}

// One way of spoiling the squirrel's bytes. It has a name for the test, a function that turns the
// good file into the bad one, and a piece of the text the error must contain.
struct Damage {
    const char *name;
    std::function<QByteArray(QByteArray)> apply;
    const char *reason; // a part of libjpeg's message
};

// Takes the bytes by value, so a case changes only its own copy and can nest calls to change two
// bytes.
QByteArray setByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

// After the two marker bytes and the two length bytes, FrameAt + 4 is the sample precision,
// FrameAt + 5..6 the height and FrameAt + 7..8 the width.
constexpr qsizetype FrameAt = 158; // the FF C0 of the squirrel's SOF0

// The cases run from no input at all, through another format and files cut short in the headers or
// in the scan, to single header fields that libjpeg must reject by name.
const Damage Damages[] = {
    {"Empty", [](const QByteArray &) { return QByteArray(); }, "Empty input file"},
    {"ABitmap", [](const QByteArray &) { return assetBytes("hole.bmp"); }, "Not a JPEG file"},
    {"CutInTheHeaders", [](const QByteArray &b) { return b.first(100); }, "Premature end of JPEG file"},
    {"CutInTheScan", [](const QByteArray &b) { return b.first(700); }, "Premature end of JPEG file"},
    {"TwelveBitSamples", [](const QByteArray &b) { return setByte(b, FrameAt + 4, 12); }, "precision 12"},
    {"NoWidth", [](const QByteArray &b) { return setByte(setByte(b, FrameAt + 7, 0), FrameAt + 8, 0); },
     "Empty JPEG image"},
    {"NoQuantizationTables",
     [](const QByteArray &b) {
         QByteArray cut = b;
         // Writing 0xFE into the byte after each segment's leading 0xFF turns its marker into COM,
         // so libjpeg skips the tables as text and meets the scan with none defined.
         for (const qsizetype at : {20, 89})
             cut[at + 1] = static_cast<char>(0xFE); // each DQT becomes a comment
         return cut;
     },
     "Quantization table"},
};

// GoogleTest calls this to print a case; without it, it would dump the struct's raw bytes,
// function object included.
void PrintTo(const Damage &damage, std::ostream *out)
{
    *out << damage.name;
}

class DamagedJpeg : public testing::TestWithParam<Damage> {};

// The pictures are built in, so only a broken build can meet these; it must
// still get one true line rather than a crash or libjpeg ending the process.
TEST_P(DamagedJpeg, GivesNoImageAndOneLineWithLibjpegsReason)
{
    QString error;
    // Every case starts from the same good file, so the only fault is the one its apply function
    // puts in.
    const QImage image = decodeJpeg(GetParam().apply(assetBytes("squirrel.jpg")), error);
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << qPrintable(error);
    // The error must stay a single line, because it ends up inside one line of the game's own
    // message.
    EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << qPrintable(error);
}

// The generator names each case after Damage::name, which must therefore be a valid identifier,
// for example DamagedJpeg/Cases.CutInTheScan.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedJpeg, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage> &info) { return info.param.name; });

// Everything written to stderr while `work` runs.
std::string stderrOf(const std::function<void()> &work)
{
    // Flushing first keeps output already buffered from earlier code out of the capture.
    std::fflush(stderr);
    std::FILE *capture = std::tmpfile();
    // Keeps a duplicate of the real stderr so it can be put back once `work` returns.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    work();
    // Flushes again so that whatever `work` buffered reaches the temporary file before stderr is
    // restored.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The write position is shared with the descriptor that stood in for stderr, so it equals the
    // number of bytes captured.
    std::string text(static_cast<std::size_t>(std::ftell(capture)), '\0');
    std::rewind(capture);
    // Trims the string to what fread actually returned, in case the read came up short.
    text.resize(std::fread(text.data(), 1, text.size(), capture));
    std::fclose(capture);
    return text;
}

TEST(DamagedPicture, SaysSoInOneLineAndShowsNothing)
{
    // Gives the test a QApplication that lasts as long as the test, made before the Picture below.
    const TestApplication app;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("squirrel.jpg"));
    // The same 700-byte cut as the CutInTheScan case, so libjpeg reports a premature end.
    const QByteArray cut = assetBytes("squirrel.jpg").first(700);
    std::FILE *file = std::fopen(qPrintable(path), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(cut.constData(), 1, static_cast<std::size_t>(cut.size()), file);
    std::fclose(file);

    QSize shown;
    const std::string said = stderrOf([&] { shown = Picture(path, nullptr).size(); });
    // The message names only the file, not the temporary directory, and ends in exactly one
    // newline.
    EXPECT_EQ(said, "Pippanook: the built-in picture squirrel.jpg cannot be shown: Premature end of JPEG file.\n");
    // Expects a valid but empty size: a default QSize would be (-1, -1).
    EXPECT_EQ(shown, QSize(0, 0));
}

} // namespace

} // namespace pippanook

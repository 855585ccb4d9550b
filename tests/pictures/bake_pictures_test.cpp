// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "picture.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace pippanook {

namespace {

QByteArray assetBytes(const char *file)
{
    QFile asset(QLatin1String(ASSETS_DIR "/") + QLatin1String(file));
    return asset.open(QIODevice::ReadOnly) ? asset.readAll() : QByteArray();
}

QByteArray setByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

constexpr qsizetype FrameAt = 158; // the FF C0 of the squirrel's SOF0

} // namespace

// Each picture as the build bakes it into the game.
class BakePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void isWhatQtReadsFromItsFile_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"hole.bmp", "squirrel.jpg", "squirrel@2x.png", "squirrel@3x.png", "squirrel-icon.png"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    // The game shows what Qt's own reader makes of the file, byte for byte.
    void isWhatQtReadsFromItsFile()
    {
        QFETCH(QString, file);
        const QImage read(QStringLiteral(ASSETS_DIR "/") + file);
        QVERIFY2(!read.isNull(), "Qt cannot read the file");
        const QImage baked = builtInPicture(file.section(QLatin1Char('.'), 0, 0));
        QVERIFY(!baked.isNull());
        const QImage expected = read.convertToFormat(baked.format());
        QCOMPARE(baked.hasAlphaChannel(), read.hasAlphaChannel());
        QCOMPARE(baked.size(), expected.size());
        for (int y = 0; y < baked.height(); ++y)
            QVERIFY2(std::memcmp(baked.constScanLine(y), expected.constScanLine(y),
                                 static_cast<std::size_t>(baked.width()) * 4) == 0,
                     qPrintable(QStringLiteral("row %1").arg(y)));
    }

    void damagedPictureStopsTheBuildWithOneLine_data()
    {
        QTest::addColumn<QString>("file"); // as the baker is given it: the suffix names the format
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // the reader's, or its library's
        const QByteArray jpeg = assetBytes("squirrel.jpg");
        const QByteArray png = assetBytes("squirrel@2x.png");
        QVERIFY(!jpeg.isEmpty() && !png.isEmpty());
        QTest::newRow("Empty") << "squirrel.jpg" << QByteArray() << "Unable to read image data";
        QTest::newRow("ABitmap") << "squirrel.jpg" << assetBytes("hole.bmp") << "Unable to read image data";
        QTest::newRow("CutInTheHeaders") << "squirrel.jpg" << jpeg.first(100) << "JPEG datastream contains no image";
        // libjpeg fills the missing lines in grey and only warns.
        QTest::newRow("CutInTheScan") << "squirrel.jpg" << jpeg.first(700)
                                      << "Corrupt JPEG data: premature end of data segment";
        QTest::newRow("TwelveBitSamples")
            << "squirrel.jpg" << setByte(jpeg, FrameAt + 4, 12) << "Unsupported JPEG data precision 12";
        QTest::newRow("NoWidth") << "squirrel.jpg" << setByte(setByte(jpeg, FrameAt + 7, 0), FrameAt + 8, 0)
                                 << "Empty JPEG image";
        QByteArray noTables = jpeg;
        for (const qsizetype at : {20, 89})
            noTables[at + 1] = static_cast<char>(0xFE); // each DQT becomes a comment
        QTest::newRow("NoQuantizationTables")
            << "squirrel.jpg" << noTables << "Quantization table 0x00 was not defined";
        QTest::newRow("PngCut") << "squirrel@2x.png" << png.first(2000) << "libpng error: Read Error";
        QByteArray badChunk = png;
        badChunk[40] = static_cast<char>(badChunk[40] ^ 0xff);
        QTest::newRow("PngBadChunk") << "squirrel@2x.png" << badChunk << "invalid chunk type";
    }

    // A damaged picture stops the build with one line in the reader's words,
    // and writes no source that would build a game showing grey or nothing.
    void damagedPictureStopsTheBuildWithOneLine()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picture = dir.filePath(file);
        QFile written(picture);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(bytes);
        written.close();
        const QString output = dir.filePath(QStringLiteral("baked.cpp"));

        QProcess baker;
        baker.start(QStringLiteral(BAKE_PICTURES), {output, picture});
        QVERIFY(baker.waitForFinished(10'000));
        const QString said = QString::fromLocal8Bit(baker.readAllStandardError());
        QCOMPARE(baker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(baker.exitCode(), 1);
        QVERIFY2(said.startsWith(QStringLiteral("bake_pictures: ") + picture + QStringLiteral(": ")), qPrintable(said));
        QVERIFY2(said.contains(reason), qPrintable(said));
        QVERIFY2(said.count(QLatin1Char('\n')) == 1, qPrintable(said));
        QVERIFY(!QFile::exists(output));
    }
};

} // namespace pippanook

QTEST_GUILESS_MAIN(pippanook::BakePicturesTest)
#include "bake_pictures_test.moc"

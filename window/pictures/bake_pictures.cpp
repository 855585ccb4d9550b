// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Writes the pictures' pixels, decoded by Qt as the game is built, as C++: the
// game decodes nothing as it starts, and loads no image plugin, libjpeg or libpng.
// Usage: bake_pictures OUTPUT.cpp FILE...

#include "stderr_capture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// What a reader said while reading: a damaged file can decode "successfully"
// with only a warning, its missing part filled in grey.
QString readerSaid;

void keepFirstWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && readerSaid.isEmpty())
        readerSaid = text;
}

[[noreturn]] void fail(const QString &line)
{
    std::fprintf(stderr, "bake_pictures: %s\n", qPrintable(line));
    std::exit(1);
}

QImage decode(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    readerSaid.clear();
    // libpng prints its errors straight to stderr, ahead of Qt's plainer
    // reason: held meanwhile, they make the reason, and the failure stays one line.
    pippanook::StderrCapture held;
    const QImage image = reader.read();
    const QString printed = QString::fromLocal8Bit(held.release().split('\n').first()).trimmed();
    if (image.isNull() || !readerSaid.isEmpty()) {
        const QString reason = !readerSaid.isEmpty() ? readerSaid : !printed.isEmpty() ? printed : reader.errorString();
        fail(path + ": " + reason.simplified());
    }
    // The forms the game's painting takes without converting them.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        fail(QStringLiteral("usage: bake_pictures OUTPUT.cpp FILE..."));
    qInstallMessageHandler(keepFirstWarning);
    QString table;
    QString arrays;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage image = decode(path);
        const QString array = QStringLiteral("Picture%1").arg(i - 1);
        arrays += QStringLiteral("alignas(16) const std::uint32_t %1[] = {").arg(array);
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            arrays += QStringLiteral("\n   ");
            for (int x = 0; x < image.width(); ++x)
                arrays += QStringLiteral(" 0x%1,").arg(row[x], 8, 16, QLatin1Char('0'));
        }
        arrays += QStringLiteral("\n};\n");
        table += QStringLiteral("    {\"%1\", %2, %3, %4, %5},\n")
                     .arg(QFileInfo(path).completeBaseName())
                     .arg(image.width())
                     .arg(image.height())
                     .arg(image.hasAlphaChannel() ? QStringLiteral("true") : QStringLiteral("false"), array);
    }

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(out.fileName() + ": " + out.errorString());
    QTextStream(&out) << "// Written by bake_pictures from the pictures in assets/ as the game is built.\n"
                         "#include \"baked_pictures.h\"\n\nnamespace pippanook {\n\n"
                         "namespace {\n\n"
                      << arrays << "\nconst BakedPicture Pictures[] = {\n"
                      << table
                      << "};\n\n} // namespace\n\n"
                         "std::span<const BakedPicture> bakedPictures()\n{\n    return Pictures;\n}\n\n"
                         "} // namespace pippanook\n";
    if (!out.flush() || out.error() != QFileDevice::NoError)
        fail(out.fileName() + ": " + out.errorString());
    return 0;
}

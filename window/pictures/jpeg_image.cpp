// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "jpeg_image.h"

#include <QByteArray>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace pippanook {

namespace {

// libjpeg reports a failure by calling error_exit, whose default ends the
// process; ours jumps back to the step that was running instead.
struct Decoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf escape{};
    char message[JMSG_LENGTH_MAX] = {};

    Decoder()
    {
        info.err = jpeg_std_error(&errors);
        info.client_data = this;
        errors.error_exit = fail;
        errors.emit_message = warn;
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    [[noreturn]] static void fail(j_common_ptr common)
    {
        auto *self = static_cast<Decoder *>(common->client_data);
        (*common->err->format_message)(common, self->message);
        std::longjmp(self->escape, 1);
    }

    static void warn(j_common_ptr common, int level)
    {
        if (level < 0)
            fail(common);
    }
};

// Each step is a function of its own with nothing but plain data on its
// frame, so that the jump back leaves no destructor unrun.
bool start(Decoder &d, const QByteArray &bytes)
{
    if (setjmp(d.escape) != 0)
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // Straight into QImage's RGB32 layout, which Qt's reader also asks for.
    d.info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&d.info);
    return true;
}

bool readLines(Decoder &d, uchar *pixels, qsizetype bytesPerLine)
{
    if (setjmp(d.escape) != 0)
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = pixels + bytesPerLine * d.info.output_scanline;
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) {
            std::snprintf(d.message, sizeof d.message, "line %u could not be read", d.info.output_scanline);
            return false;
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &bytes, QString &error)
{
    Decoder d;
    if (!start(d, bytes)) {
        error = QString::fromLocal8Bit(d.message);
        return {};
    }
    QImage image(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("no memory for %1 by %2 pixels").arg(d.info.output_width).arg(d.info.output_height);
        return {};
    }
    if (!readLines(d, image.bits(), image.bytesPerLine())) {
        error = QString::fromLocal8Bit(d.message);
        return {};
    }
    return image;
}

} // namespace pippanook

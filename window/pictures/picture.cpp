// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "picture.h"

#include "jpeg_image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pippanook {

// Qt's reader, whenever it may guess, first asks every image plugin
// installed whether it knows the format, loading them all; named and not
// to be guessed, a format Qt reads itself loads none.
QImage readPicture(const QString &path, QString &error)
{
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    if (format == "jpg") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return {};
        }
        return decodeJpeg(file.readAll(), error);
    }
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        error = reader.errorString();
    return image;
}

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), resource_(resource)
{
    // The nine holes share one decoding of their picture.
    if (!QPixmapCache::find(resource, &picture_)) {
        QString error;
        const QImage image = readPicture(resource, error);
        if (image.isNull()) // only a broken build can get here: the pictures are built in
            std::fprintf(stderr, "Pippanook: the built-in picture %s cannot be shown: %s.\n",
                         qPrintable(QFileInfo(resource).fileName()), qPrintable(error));
        else
            QPixmapCache::insert(resource, picture_ = QPixmap::fromImage(image));
    }
    setFixedSize(picture_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal screenScale = devicePixelRatioF();
    const QPixmap &shown = screenScale > 1 ? sharpestFor(screenScale) : picture_;

    // At a fractional scale the control may start and end part way into a
    // screen pixel. It paints every pixel it touches, and its picture starts
    // on a whole one at one size wherever it stands, so that the nine holes
    // come out alike.
    const QPointF place = mapTo(window(), QPoint());
    const QPointF origin = place * screenScale;
    const QSizeF extent = QSizeF(size()) * screenScale;
    const QRect touched = QRectF(origin, extent).toAlignedRect();
    const QRect picture(QPoint(qFloor(origin.x()), qFloor(origin.y())), extent.toSize());
    const auto inPixels = [&](const QRect &screen) {
        return QRectF(QPointF(screen.topLeft()) / screenScale - place, QSizeF(screen.size()) / screenScale);
    };

    QPainter painter(this);
    if (touched != picture)
        painter.fillRect(inPixels(touched), Qt::white); // as around the pictures
    // Smoothing only ever shrinks a sharper version; a picture enlarged
    // keeps hard pixel edges instead of a grey blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.devicePixelRatio() > screenScale);
    painter.drawPixmap(inPixels(picture), shown, shown.rect());
}

// Looked up on the first paint on a denser screen, so that a start at
// scale 1 decodes nothing it does not show.
const QPixmap &Picture::sharpestFor(qreal screenScale)
{
    const int wanted = std::clamp(static_cast<int>(std::ceil(screenScale)), 2, 3);
    if (sharperScale_ != wanted) {
        sharperScale_ = wanted;
        const QFileInfo file(resource_);
        sharper_ = QPixmap();
        QString missing;
        for (int scale = wanted; scale >= 2 && sharper_.isNull(); --scale)
            sharper_ = QPixmap::fromImage(readPicture(
                QStringLiteral("%1/%2@%3x.png").arg(file.path(), file.completeBaseName()).arg(scale), missing));
    }
    return sharper_.isNull() ? picture_ : sharper_;
}

// A hit counts on the press: the release may come after the next tick has
// moved the squirrel away.
void Picture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isVisible()) {
        emit pressed();
        event->accept();
    } else {
        event->ignore();
    }
}

// Qt reports the second of two quick presses as a double click; to the
// player it is just another press.
void Picture::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

} // namespace pippanook

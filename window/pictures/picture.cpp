// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "picture.h"

#include "baked_pictures.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pippanook {

QImage builtInPicture(QStringView name)
{
    for (const BakedPicture &baked : bakedPictures())
        if (name == QLatin1String(baked.name))
            return {reinterpret_cast<const uchar *>(baked.pixels), baked.width, baked.height,
                    baked.hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32};
    return {};
}

Picture::Picture(const QString &name, QWidget *parent) : QWidget(parent), name_(name)
{
    // The nine holes share one pixmap.
    if (!QPixmapCache::find(name, &picture_))
        QPixmapCache::insert(name, picture_ = QPixmap::fromImage(builtInPicture(name)));
    setFixedSize(picture_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal screenScale = devicePixelRatioF();
    const QPixmap &shown = screenScale > 1 ? sharpestFor(screenScale) : picture_;

    // At a fractional scale the control may start part way into a screen pixel:
    // it paints every pixel it touches, the picture from a whole one, so that the
    // nine holes come out alike.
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
        sharper_ = QPixmap();
        for (int scale = wanted; scale >= 2 && sharper_.isNull(); --scale) {
            QImage image = builtInPicture(QStringLiteral("%1@%2x").arg(name_).arg(scale));
            image.setDevicePixelRatio(scale);
            sharper_ = QPixmap::fromImage(image);
        }
    }
    return sharper_.isNull() ? picture_ : sharper_;
}

} // namespace pippanook

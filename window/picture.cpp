#include "picture.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pippanook {

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent), resource_(resource), picture_(resource)
{
    setFixedSize(picture_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal screenScale = devicePixelRatioF();
    const QPixmap &shown = screenScale > 1 ? sharpestFor(screenScale) : picture_;
    QPainter painter(this);
    // Smoothing only ever shrinks a sharper version; a picture enlarged
    // keeps hard pixel edges instead of a grey blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.devicePixelRatio() > screenScale);
    painter.drawPixmap(rect(), shown);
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
        for (int scale = wanted; scale >= 2 && sharper_.isNull(); --scale)
            sharper_.load(QStringLiteral("%1/%2@%3x.png").arg(file.path(), file.completeBaseName()).arg(scale));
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

#include "picture.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

Picture::Picture(const QString &resource, QWidget *parent) : QWidget(parent)
{
    versions_.emplace_back(resource);
    const QFileInfo file(resource);
    for (int scale : {2, 3}) {
        QPixmap sharper(QStringLiteral("%1/%2@%3x.png").arg(file.path(), file.completeBaseName()).arg(scale));
        if (sharper.isNull())
            continue;
        sharper.setDevicePixelRatio(scale);
        versions_.push_back(sharper);
    }
    setFixedSize(versions_.front().size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent *)
{
    const qreal screenScale = devicePixelRatioF();
    const QPixmap *best = &versions_.front();
    for (const QPixmap &version : versions_) {
        best = &version;
        if (version.devicePixelRatio() >= screenScale)
            break;
    }
    QPainter painter(this);
    // Smoothing only ever shrinks a sharper version; a picture enlarged
    // keeps hard pixel edges instead of a grey blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, best->devicePixelRatio() > screenScale);
    painter.drawPixmap(rect(), *best);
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

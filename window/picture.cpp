#include "picture.h"

#include <QMouseEvent>
#include <QPainter>

Picture::Picture(const QPixmap &picture, QWidget *parent) : QWidget(parent), picture_(picture)
{
    // Sized in device-independent pixels, so a denser screen scales the
    // picture instead of shrinking it.
    setFixedSize(picture_.deviceIndependentSize().toSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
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

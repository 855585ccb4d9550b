// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace pippanook {

// A picture read with its format named after its suffix ("bmp", "png", or
// "jpg", which libjpeg decodes); a name ending "@2x" sets its pixel ratio.
// A null image when it cannot be read, with the reason in `error`.
QImage readPicture(const QString &path, QString &error);

// A picture control: the picture at one screen pixel per picture pixel, the
// control exactly its size, and a signal on every press of the left button.
// On a denser screen it draws the sharpest version built in beside it
// ("name@2x.png", "name@3x.png"), else the picture scaled by whole pixels.
class Picture : public QWidget {
    Q_OBJECT

public:
    Picture(const QString &resource, QWidget *parent);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const QPixmap &sharpestFor(qreal screenScale);

    QString resource_;
    QPixmap picture_;
    int sharperScale_ = 0; // what sharper_ was looked up for; 0 before any
    QPixmap sharper_;
};

} // namespace pippanook

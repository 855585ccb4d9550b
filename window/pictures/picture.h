// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace pippanook {

// A picture of assets/ as the build decoded it, named after its file less
// the extension ("hole", "squirrel@2x"); its pixels stay where they are
// built in. A null image for a name not built in.
QImage builtInPicture(QStringView name);

// A picture control: the picture at one screen pixel per picture pixel, the
// control exactly its size. On a denser screen it draws the sharpest version
// built in beside it ("name@2x", "name@3x"), else the picture scaled by whole pixels.
class Picture : public QWidget {
    Q_OBJECT

public:
    Picture(const QString &name, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &sharpestFor(qreal screenScale);

    QString name_;
    QPixmap picture_;
    int sharperScale_ = 0; // what sharper_ was looked up for; 0 before any
    QPixmap sharper_;
};

} // namespace pippanook

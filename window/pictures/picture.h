// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace pippanook {

// A picture of assets/ as the build decoded it, by file name less extension;
// its pixels stay where they are built in. Null for a name not built in.
QImage builtInPicture(QStringView name);

// A picture control exactly the picture's size; on a denser screen it draws the
// sharpest version built in ("name@2x", "name@3x"), else scales by whole pixels.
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

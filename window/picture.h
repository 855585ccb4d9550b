#pragma once

#include <QPixmap>
#include <QWidget>

// A picture control: the picture at one screen pixel per picture pixel, the
// control exactly its size, and a signal on every press of the left button.
class Picture : public QWidget {
    Q_OBJECT

public:
    Picture(const QPixmap &picture, QWidget *parent);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
};

#pragma once

#include "game.h"
#include "layout.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class Picture;
class Ticker;

// The game's one window: builds its controls, hands each event to the rules
// and puts what the rules set on the screen.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(RandomSource random, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void Command1_Click();
    void Timer1_Timer();
    void Image10_Click();

private:
    void showControls();

    Game game_;
    QPushButton *command1_;
    std::array<QLabel *, std::size(LabelPlaces)> labels_{}; // in the order of LabelPlaces
    Picture *image10_;
    Ticker *timer1_;
};

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game.h"
#include "hole_grid.h"
#include "key_gate.h"
#include "layout.h"
#include "reader_cues.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace pippanook {
class Picture;
class Ticker;

// The game's one window: hands each event to the rules and shows what they set.
class Form1 : public QWidget {
    Q_OBJECT
    // Tests, benchmarks and tools run the handlers and read the controls through it.
    friend class Form1Driver;

public:
    explicit Form1(RandomSource random, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();
    void Timer1_Timer();
    void Image10_Click();

    void showControls();
    QLabel *label(LabelRole role) const;

    Game game_;
    QPushButton *command1_;
    std::array<QLabel *, std::size(LabelPlaces)> labels_{}; // in the order of LabelPlaces
    std::array<Picture *, HoleCount> holes_{};              // Image1 to Image9
    Picture *image10_;
    Ticker *timer1_;
    std::optional<ReaderCues> cues_;
    std::optional<KeyGate> keys_;
};

} // namespace pippanook

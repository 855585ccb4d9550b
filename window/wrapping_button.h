// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

namespace pippanook {

// A push button whose caption breaks at spaces onto further lines, centred
// across and down, as QPushButton itself never wraps.
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    WrappingButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace pippanook

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace pippanook {

// Words for screen readers that no control holds: Orca 43 speaks a notification
// (identity's role) as it shows. With no size, it is never drawn nor clicked.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    void say(const QString &words);
};

} // namespace pippanook

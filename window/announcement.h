// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace pippanook {

// Words for screen readers that no control of the window holds. Orca 43
// speaks an object of the notification role as it becomes shown (the role
// is identity's); this one has no size, so it is never drawn and takes no
// click.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    void say(const QString &words);
};

} // namespace pippanook

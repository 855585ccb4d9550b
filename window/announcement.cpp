// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "announcement.h"

namespace pippanook {

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Shown again, it is heard again, even with the same words.
void Announcement::say(const QString &words)
{
    hide();
    if (accessibleName() != words)
        setAccessibleName(words);
    show();
}

} // namespace pippanook

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace pippanook {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so the style draws only the frame and state; the kept caption is drawn over it
    // below, wrapped and centred.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The style's content area inside the frame, so wrapped lines keep off the border; the text
    // greys while the button is disabled.
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace pippanook

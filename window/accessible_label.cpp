// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "accessible_label.h"

#include <QLabel>

namespace pippanook {

AccessibleLabel::AccessibleLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QString AccessibleLabel::caption() const
{
    return static_cast<const QLabel *>(widget())->text();
}

void *AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Qt would name a label after the heading whose buddy it is.
QString AccessibleLabel::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? caption() : QAccessibleWidget::text(kind);
}

// ReaderCues focuses labels, and screen readers doubt a focus on a control that says it cannot take one.
QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = state.focusable || state.focused;
    return state;
}

void AccessibleLabel::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleLabel::text(int startOffset, int endOffset) const
{
    return caption().mid(startOffset, endOffset - startOffset);
}

int AccessibleLabel::characterCount() const
{
    return static_cast<int>(caption().size());
}

// Where each character stands is QLabel's secret; a reader of the text needs none.
QRect AccessibleLabel::characterRect(int) const
{
    return {};
}

int AccessibleLabel::offsetAtPoint(const QPoint &) const
{
    return -1;
}

// Plain text in one font: no attributes, over the whole caption.
QString AccessibleLabel::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace pippanook

// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game.h"

#include <QPushButton>
#include <QTest>

namespace pippanook {

// The captions the layout was drawn for, as a Qt Test data table: each must
// fit its control within so many lines, in the font the control draws with.
inline void addCaptionRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("squirrels heading on one line") << "Label1" << QStringLiteral("Squirrels left:") << 1;
    QTest::newRow("button on two lines") << "Command1" << QStringLiteral("Let the Squirrel-killing BEGIN!") << 2;
    QTest::newRow("level-up message in three lines") << "Label4" << QString::fromUtf8(LevelUpMessage) << 3;
    QTest::newRow("final message") << "Label5" << QString::fromUtf8(ZenMessage) << 3;
}

// Empty when the caption fits; otherwise what overflows.
inline QString captionMisfit(const QWidget *control, const QString &caption, int maxLines)
{
    const QFontMetrics metrics = control->fontMetrics();
    // The button's own frame and padding take a few pixels of each side.
    const int width = control->contentsRect().width() - (qobject_cast<const QPushButton *>(control) ? 8 : 0);
    const QRect text = metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, caption);
    if (text.width() > width)
        return QStringLiteral("%1 px wide in %2").arg(text.width()).arg(width);
    if (text.height() >= (maxLines + 1) * metrics.lineSpacing())
        return QStringLiteral("more than %1 lines").arg(maxLines);
    if (text.height() > control->contentsRect().height())
        return QStringLiteral("%1 px high in %2").arg(text.height()).arg(control->contentsRect().height());
    return {};
}

} // namespace pippanook

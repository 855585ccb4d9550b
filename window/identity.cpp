// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "identity.h"

#include "form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWidget>

namespace pippanook {

namespace {

// Qt gives a plain QWidget window the role of a client area, which screen
// readers do not announce as a window; the game's one window is a frame.
QAccessibleInterface *windowAsFrame(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void nameApplication()
{
    // Without it the name is the program file's, "pippanook".
    QGuiApplication::setApplicationName(QStringLiteral("Pippanook"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pippanook.Pippanook"));
    QAccessible::installFactory(windowAsFrame);
}

} // namespace pippanook

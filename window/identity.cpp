// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "identity.h"

#include "accessible_label.h"
#include "announcement.h"
#include "form1.h"
#include "picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

namespace pippanook {

namespace {

// Qt gives a plain QWidget the role of a client area, which screen readers do
// not announce: the window is a frame, the holes and the squirrel pictures.
QAccessibleInterface *gameRoles(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget && className == QLatin1String(Picture::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget && className == QLatin1String(Announcement::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (auto *label = qobject_cast<QLabel *>(object); label && className == QLatin1String("QLabel"))
        return new AccessibleLabel(label);
    return nullptr;
}

} // namespace

void nameApplication()
{
    // Without it the name is the program file's, "pippanook".
    QGuiApplication::setApplicationName(QStringLiteral("Pippanook"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pippanook.pippanook"));
}

void installAccessibleRoles()
{
    QAccessible::installFactory(gameRoles);
}

} // namespace pippanook

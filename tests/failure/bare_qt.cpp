// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// Qt alone, started as the game starts it and nothing more: what it
// does here, the game cannot help doing.

#include <QGuiApplication>

int main(int argc, char **argv)
{
    const QGuiApplication app(argc, argv);
    return 0;
}

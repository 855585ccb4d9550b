// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {
// What desktops and screen readers call the program: its name on the
// accessibility bus, its window class and its desktop entry.
void nameApplication();

// The roles screen readers give the window, its pictures and its labels.
void installAccessibleRoles();

} // namespace pippanook

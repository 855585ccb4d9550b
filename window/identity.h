// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {
// The program's name on the accessibility bus, its window class and desktop entry.
void nameApplication();

// The roles screen readers give the window, its pictures and its labels.
void installAccessibleRoles();

} // namespace pippanook

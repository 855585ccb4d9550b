// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {
// Has the X server report a held key as one press, its repeats as further
// presses and only its real release as a release. By default the server
// sends a release before every repeat, and the toolkit takes some of them for
// real ones, so a held key would look like many presses. Does nothing off X11:
// Wayland's repeats are made and flagged by the toolkit itself.
void reportHeldKeysAsHeld();

} // namespace pippanook

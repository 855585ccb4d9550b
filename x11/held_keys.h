// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {
// Has the X server report only a held key's real release as a release: by
// default it sends one before every repeat, and Qt takes some for real ones,
// so a held key would look like many presses. Wayland's repeats are Qt's own.
void reportHeldKeysAsHeld();

} // namespace pippanook

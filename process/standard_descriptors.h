// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

namespace pippanook {

// Opens /dev/null on each of descriptors 0-2 a launcher left closed, so that
// nothing opened later lands there and receives what goes to stdout or stderr.
void openStandardDescriptors();

} // namespace pippanook

// The element names the editor knows: the paired elements and the void
// ones. The selector dialog offers them; the hint window lists them too.
#pragma once

#include <span>

namespace marlune {

// The 117 paired element names.
std::span<const char *const> znaczniki_zamykane();
// The 23 void element names.
std::span<const char *const> znaczniki_puste();

} // namespace marlune

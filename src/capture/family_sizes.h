#pragma once
// The sizes of an installed family, as the font search knows them from all its faces.

#include "capture/font_sizes.h"

namespace zw {

// Empty (any size) for a family with an outline face or one the search does not know.
FontSizes FamilySizes(const FontSpec& font);

} // namespace zw

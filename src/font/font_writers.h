#pragma once
// The texts a font can be written as: one row per target, its name and its writer. The
// run entry writes the font it made or read through the row its request names, so a
// new target is a writer of its own and a row here (and the controls that choose it).

#include "font/bascom_font.h"
#include "model/code_page.h"
#include "model/value_format.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace zw {

// In the order of the rows of kFontWriters.
enum class FontTarget { Bascom = 0 };

struct FontWriter {
    FontTarget target;
    // The name a front would offer it by.
    const char* name;
    // The text's lines, bytes of the code page, without line ends.
    std::vector<std::string> (*write)(const BascomFont& font, ValueFormat format,
                                      const CodePage& codePage);
};

inline constexpr FontWriter kFontWriters[] = {
    {FontTarget::Bascom, "bascom", &WriteFontText},
};

constexpr bool WritersInTheOrderOfTheirTargets() {
    for (std::size_t i = 0; i < std::size(kFontWriters); ++i) {
        if (static_cast<std::size_t>(kFontWriters[i].target) != i) {
            return false;
        }
    }
    return true;
}
static_assert(WritersInTheOrderOfTheirTargets(), "WriterOf indexes kFontWriters by the target");

constexpr const FontWriter& WriterOf(FontTarget target) {
    return kFontWriters[static_cast<std::size_t>(target)];
}

} // namespace zw

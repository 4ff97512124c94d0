#pragma once
// The texts a font can be written as: one row per target, its name and its writer. The
// run entry writes the font it made or read through the row its request names, so a
// new target is a writer of its own and a row here (and the controls that choose it).

#include "font/bascom_font.h"
#include "model/code_page.h"
#include "model/value_format.h"

#include <string>
#include <vector>

namespace zw {

// Each has its row in kFontWriters.
enum class FontTarget { Bascom };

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

constexpr const FontWriter& WriterOf(FontTarget target) {
    for (const FontWriter& writer : kFontWriters) {
        if (writer.target == target) {
            return writer;
        }
    }
    return kFontWriters[0];
}

} // namespace zw

#pragma once
// How the values of a font text's ".db" lines are written: one row per notation, read
// by the writer, the reader, the glyph rewriter and the limit of a text's size, so that
// a notation is a row of this table and not a flag threaded through the code.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zw {

// Each has its row in kValueFormats.
enum class ValueFormat { Dezimal, Hex, AmpersandHex };

struct ValueFormatRow {
    ValueFormat format;
    // The name a front gives it: the command line's switch ("--hex") and the call a run
    // writes.
    const char* name;
    // What stands before the digits, as this program writes it; read in any case ("&h").
    std::string_view prefix;
    int radix;
    // The digits every value is written with at least, leading zeros before ("$0E").
    int digits;
    // Offered by the fronts, and so a notation whole texts are written in. A text read in
    // one that is not is written again in the offered one of the same radix.
    bool offered;
    // How a message lists it among the values a line may hold, in German.
    const char* listed;
};

inline constexpr ValueFormatRow kValueFormats[] = {
    {ValueFormat::Dezimal, "decimal", "", 10, 1, true, "Dezimalzahlen"},
    {ValueFormat::Hex, "hex", "$", 16, 2, true, "$-Hex ($FE)"},
    {ValueFormat::AmpersandHex, "ampersand-hex", "&H", 16, 2, false, "&H-Hex (&HFE)"},
};

constexpr const ValueFormatRow& RowOf(ValueFormat format) {
    for (const ValueFormatRow& row : kValueFormats) {
        if (row.format == format) {
            return row;
        }
    }
    return kValueFormats[0];
}

// The characters of the widest value a line holds (255) as the row writes it, its prefix
// included.
constexpr int WidestValueLength(const ValueFormatRow& row) {
    int digits = 0;
    for (int value = 255; value > 0; value /= row.radix) {
        ++digits;
    }
    return static_cast<int>(row.prefix.size()) + std::max(digits, row.digits);
}

// The same for every notation whole texts are written in: what a value of a text this
// program writes takes at most.
constexpr int WidestWrittenValueLength() {
    int widest = 0;
    for (const ValueFormatRow& row : kValueFormats) {
        if (row.offered) {
            widest = std::max(widest, WidestValueLength(row));
        }
    }
    return widest;
}

// The notation a text read in `format` is written again in: `format` when the fronts
// offer it, else the first offered one of its radix.
ValueFormat WrittenFormat(ValueFormat format);

// The value of a digit in `radix` (up to 16, letters in any case); -1 for a character
// that is no digit there.
int DigitValue(char ch, int radix);

// How one value is spelled: a row's notation as a line writes it.
struct ValueSpelling {
    ValueFormat format = ValueFormat::Dezimal;
    std::string prefix;     // as written, its case included
    bool lowerCase = false; // letter digits in lower case
    std::size_t digits = 1; // at least, leading zeros before
};

// The spelling this program writes a notation in: its prefix, letter digits in upper
// case, its digits.
ValueSpelling SpellingOf(ValueFormat format);

// Appends `value` (0 or more) spelled so.
void AppendValue(std::string& out, int value, const ValueSpelling& spelling);

// The notations as a message lists them: "Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)".
std::string ListedValueFormats();

} // namespace zw

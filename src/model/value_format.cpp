#include "model/value_format.h"

#include <algorithm>
#include <iterator>

namespace zw {

ValueFormat WrittenFormat(ValueFormat format) {
    const ValueFormatRow& row = RowOf(format);
    if (row.offered) {
        return format;
    }
    for (const ValueFormatRow& other : kValueFormats) {
        if (other.offered && other.radix == row.radix) {
            return other.format;
        }
    }
    return kValueFormats[0].format;
}

int DigitValue(char ch, int radix) {
    int value = -1;
    if (ch >= '0' && ch <= '9') {
        value = ch - '0';
    } else if (ch >= 'a' && ch <= 'z') {
        value = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'Z') {
        value = ch - 'A' + 10;
    }
    return value < radix ? value : -1;
}

ValueSpelling SpellingOf(ValueFormat format) {
    const ValueFormatRow& row = RowOf(format);
    return {format, std::string(row.prefix), false, static_cast<std::size_t>(row.digits)};
}

void AppendValue(std::string& out, int value, const ValueSpelling& spelling) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digitSet = spelling.lowerCase ? kLower : kUpper;
    const int radix = RowOf(spelling.format).radix;
    char digits[32];
    std::size_t count = 0;
    do {
        digits[count++] = digitSet[value % radix];
        value /= radix;
    } while (value > 0 && count < sizeof digits);
    out += spelling.prefix;
    out.append(spelling.digits > count ? spelling.digits - count : 0, '0');
    std::reverse_copy(digits, digits + count, std::back_inserter(out));
}

std::string ListedValueFormats() {
    std::string listed;
    const std::size_t count = std::size(kValueFormats);
    for (std::size_t i = 0; i < count; ++i) {
        listed += i == 0 ? "" : i + 1 == count ? " und " : ", ";
        listed += kValueFormats[i].listed;
    }
    return listed;
}

} // namespace zw

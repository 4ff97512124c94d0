#include "model/char_tables.h"

#include <algorithm>

namespace zw {

std::string OneCharText(int code) {
    return std::string(1, static_cast<char>(code));
}

void FillAnsiTable(CellGrid& ansiTable) {
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        ansiTable.setCell(code - kFirstCode, 0, std::to_string(code));
        ansiTable.setCell(code - kFirstCode, 1, OneCharText(code));
    }
}

void LayOutRangeTable(CellGrid& rangeTable, int from, int to) {
    rangeTable.setColCount(to - from + 1); // a count below one gives one column
    rangeTable.clearRow(0);
    rangeTable.clearRow(1);
    for (int code = from; code <= to; ++code) {
        rangeTable.setCell(code - from, 0, std::to_string(code));
        rangeTable.setCell(code - from, 1, OneCharText(code));
    }
}

std::vector<int> TypedOverCodes(const CellGrid& rangeTable, int from, int to) {
    std::vector<int> codes;
    for (int code = from; code <= to; ++code) {
        if (rangeTable.cell(code - from, 1) != OneCharText(code)) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::string CodeRanges(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::string text;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t j = i;
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1) {
            ++j;
        }
        text += (text.empty() ? "" : ",") + std::to_string(codes[i]);
        if (j > i) {
            text += "-" + std::to_string(codes[j]);
        }
        i = j + 1;
    }
    return text;
}

} // namespace zw

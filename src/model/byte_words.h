#pragma once
// Byte runs handled eight bytes at a time, for the grids that keep ink a byte or a bit a
// cell.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zw {

// target |= source over `count` bytes, eight at a time where it can.
inline void OrBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, target + i, 8);
        std::memcpy(&b, source + i, 8);
        a |= b;
        std::memcpy(target + i, &a, 8);
    }
    for (; i < count; ++i) {
        target[i] |= source[i];
    }
}

} // namespace zw

#include "model/ink_bits.h"

#include "model/byte_words.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace zw {

namespace {

// The eight cells of a byte, the high bit first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kCellsOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        for (std::size_t k = 0; k < 8; ++k) {
            table[byte][k] = static_cast<std::uint8_t>((byte >> (7 - k)) & 1U);
        }
    }
    return table;
}();

// Eight cells of 0 or 1 as one byte, the first cell in the high bit.
std::uint8_t ByteOfCells(const std::uint8_t* cells) {
    if constexpr (std::endian::native == std::endian::little) {
        // As one word, cell k in byte k; the product moves cell k alone to bit 63 - k,
        // and no two of its terms meet, so nothing carries.
        std::uint64_t word = 0;
        std::memcpy(&word, cells, 8);
        return static_cast<std::uint8_t>((word * 0x8040201008040201ULL) >> 56);
    } else {
        std::uint8_t bits = 0;
        for (int k = 0; k < 8; ++k) {
            bits = static_cast<std::uint8_t>(bits | ((cells[k] & 1U) << (7 - k)));
        }
        return bits;
    }
}

// The first `count` bytes of a word, from the high one down.
void StoreHighFirst(std::uint8_t* bytes, std::uint64_t word, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(word >> (56 - 8 * i));
    }
}

} // namespace

void InkBits::RowWriter::finish() {
    StoreHighFirst(out_, pending_, static_cast<std::size_t>(count_ + 7) / 8);
}

InkBits::InkBits(int width, int height) {
    reshape(width, height);
    std::memset(bits_.get(), 0, byteCount());
}

InkBits::InkBits(const InkGrid& grid) {
    reshape(grid.width(), grid.height());
    const std::span<const std::uint8_t> cells = grid.cells();
    const std::size_t whole = cells.size() / 8;
    for (std::size_t j = 0; j < whole; ++j) {
        bits_[j] = ByteOfCells(cells.data() + j * 8);
    }
    if (const std::size_t rest = cells.size() % 8; rest > 0) {
        std::array<std::uint8_t, 8> last{};
        std::copy_n(cells.data() + whole * 8, rest, last.begin());
        bits_[whole] = ByteOfCells(last.data());
    }
}

InkBits::InkBits(const InkBits& other) {
    *this = other;
}

InkBits& InkBits::operator=(const InkBits& other) {
    if (this == &other) {
        return *this;
    }
    if (other.empty()) {
        *this = InkBits();
        return *this;
    }
    reshape(other.width_, other.height_);
    std::memcpy(bits_.get(), other.bits_.get(), byteCount());
    return *this;
}

void InkBits::reshape(int width, int height) {
    const std::size_t before = empty() ? 0 : byteCount();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (!bits_ || byteCount() != before) {
        // Left unset: every caller writes each byte before it is read.
        bits_.reset(new std::uint8_t[byteCount()]);
    }
}

void InkBits::setSpan(int r, int left, int right) {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (r < 0 || r >= height_ || left >= right) {
        return;
    }
    const std::size_t from = cellIndex(left, r);
    const std::size_t to = cellIndex(right, r); // past the last
    const std::size_t first = from >> 3;
    const std::size_t last = (to - 1) >> 3;
    const auto head = static_cast<std::uint8_t>(0xFFU >> (from & 7));
    const auto tail = static_cast<std::uint8_t>(0xFF00U >> (((to - 1) & 7) + 1));
    if (first == last) {
        bits_[first] |= static_cast<std::uint8_t>(head & tail);
        return;
    }
    bits_[first] |= head;
    std::memset(bits_.get() + first + 1, 0xFF, last - first - 1);
    bits_[last] |= tail;
}

void InkBits::unite(const InkBits& other) {
    if (empty() || other.empty()) {
        return;
    }
    if (other.width_ == width_ && other.height_ >= height_) {
        // Row after row alike: the first height() rows of both are the same bytes,
        // but for the bits of the other's next row in the last one.
        const std::size_t whole = cellCount() / 8;
        OrBytes(bits_.get(), other.bits_.get(), whole);
        if (const std::size_t rest = cellCount() % 8; rest > 0) {
            bits_[whole] |= static_cast<std::uint8_t>(other.bits_[whole] & (0xFF00U >> rest));
        }
        return;
    }
    // Grids of other sizes are not what a run unites; cell by cell is enough for them.
    for (int r = 0; r < std::min(height_, other.height_); ++r) {
        for (int c = 0; c < std::min(width_, other.width_); ++c) {
            if (other.ink(c, r)) {
                const std::size_t i = cellIndex(c, r);
                bits_[i >> 3] |= static_cast<std::uint8_t>(0x80U >> (i & 7));
            }
        }
    }
}

void InkBits::unpack(InkGrid& grid, int width, int height) const {
    grid.reshapeForOverwrite(width, height);
    width = grid.width();
    height = grid.height();
    const int rows = std::min(height, height_);
    std::uint8_t* const cells = grid.cells().data();
    if (width == width_) {
        // The rows of both lie without gaps, so the cells are one run of bytes.
        const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(width);
        const std::size_t whole = count / 8;
        const std::uint8_t* bits = bits_.get();
        std::size_t j = 0;
        for (; j + 4 <= whole; j += 4) {
            std::memcpy(cells + j * 8, kCellsOfByte[bits[j]].data(), 8);
            std::memcpy(cells + j * 8 + 8, kCellsOfByte[bits[j + 1]].data(), 8);
            std::memcpy(cells + j * 8 + 16, kCellsOfByte[bits[j + 2]].data(), 8);
            std::memcpy(cells + j * 8 + 24, kCellsOfByte[bits[j + 3]].data(), 8);
        }
        for (; j < whole; ++j) {
            std::memcpy(cells + j * 8, kCellsOfByte[bits[j]].data(), 8);
        }
        if (const std::size_t rest = count % 8; rest > 0) {
            std::copy_n(kCellsOfByte[bits[whole]].begin(), rest, cells + whole * 8);
        }
    } else {
        // Not what a run unpacks; cell by cell is enough.
        const int columns = std::min(width, width_);
        for (int r = 0; r < rows; ++r) {
            std::uint8_t* row = grid.row(r);
            for (int c = 0; c < columns; ++c) {
                row[c] = ink(c, r) ? 1 : 0;
            }
            std::fill(row + columns, row + width, 0);
        }
    }
    std::fill(cells + static_cast<std::size_t>(rows) * static_cast<std::size_t>(width),
              cells + grid.cells().size(), 0);
}

bool InkBits::operator==(const InkBits& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           (empty() || std::memcmp(bits_.get(), other.bits_.get(), byteCount()) == 0);
}

} // namespace zw

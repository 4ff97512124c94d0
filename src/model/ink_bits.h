#pragma once
// A glyph's ink one bit a cell, row after row without gaps, the first cell of each byte
// in its high bit as in FreeType's monochrome bitmaps: the glyph cache keeps a run's
// glyphs in this form, taken straight from FreeType's bitmap, and "Start" unites them
// eight cells a byte. The bits past the last cell are always blank.

#include "model/ink_grid.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace zw {

class InkBits {
  public:
    // No cells at all: a glyph not taken yet.
    InkBits() = default;
    // Blank; like an InkGrid, at least one row and one column.
    InkBits(int width, int height);
    explicit InkBits(const InkGrid& grid);
    InkBits(const InkBits& other);
    InkBits& operator=(const InkBits& other);
    // What is moved from is left empty.
    InkBits(InkBits&& other) noexcept { *this = std::move(other); }
    InkBits& operator=(InkBits&& other) noexcept {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bits_ = std::move(other.bits_);
        return *this;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // No cells (default-constructed).
    bool empty() const { return height_ == 0; }

    // Outside the grid a cell reads as blank.
    bool ink(int c, int r) const {
        if (c < 0 || r < 0 || c >= width_ || r >= height_) {
            return false;
        }
        const std::size_t i = cellIndex(c, r);
        return (bits_[i >> 3] & (0x80U >> (i & 7))) != 0;
    }

    // Appends the cells of one row after another to the packed cells, eight bytes at a
    // time; a row takes no more cells than the grid's width, and what it is not given
    // stays blank. Inline: it runs for every row of every glyph taken.
    class RowWriter {
      public:
        // `cells` blank cells.
        void blank(int cells) {
            int count = count_ + take(cells);
            if (count < 64) {
                count_ = count;
                return;
            }
            std::uint8_t* out = out_;
            StoreWord(out, pending_);
            for (out += 8, count -= 64; count >= 64; out += 8, count -= 64) {
                StoreWord(out, 0);
            }
            pending_ = 0;
            count_ = count;
            out_ = out;
        }
        // `cells` cells from bit `from` (0 or more) of `words`, a row of bits whose first
        // lies in the high bit of its first word.
        void copy(const std::uint64_t* words, int from, int cells) {
            cells = take(cells);
            // In locals: a store through the byte pointer could otherwise change any
            // member.
            std::uint64_t pending = pending_;
            int count = count_;
            std::uint8_t* out = out_;
            for (; cells > 0; from += 64, cells -= 64) {
                const int n = std::min(cells, 64);
                const std::uint64_t* at = words + (from >> 6);
                const int shift = from & 63;
                std::uint64_t chunk = at[0] << shift;
                if (shift > 0 && shift + n > 64) {
                    chunk |= at[1] >> (64 - shift);
                }
                if (n < 64) {
                    chunk &= ~std::uint64_t{0} << (64 - n);
                }
                pending |= chunk >> count;
                if (count + n < 64) {
                    count += n;
                    continue;
                }
                StoreWord(out, pending);
                out += 8;
                // What did not fit; shifted in two steps so that a count of 0 leaves
                // nothing.
                pending = (chunk << 1) << (63 - count);
                count += n - 64;
            }
            pending_ = pending;
            count_ = count;
            out_ = out;
        }

      private:
        friend class InkBits;
        RowWriter(std::uint8_t* out, int width) : out_(out), width_(width) {}
        int take(int cells) {
            cells = std::clamp(cells, 0, width_ - taken_);
            taken_ += cells;
            return cells;
        }
        void endRow() {
            blank(width_ - taken_);
            taken_ = 0;
        }
        void finish();

        std::uint8_t* out_;
        std::uint64_t pending_ = 0; // the next bits to write, from the high bit
        int count_ = 0;             // how many, below 64
        int width_;
        int taken_ = 0; // cells of the current row
    };

    // Makes the grid width x height (at least 1 x 1) with the rows writeRow(r, writer)
    // writes, from the top. Nothing is cleared first, so that a glyph taken from a bitmap
    // is written once.
    template <typename WriteRow> void rewrite(int width, int height, WriteRow writeRow) {
        reshape(width, height);
        RowWriter writer(bits_.get(), width_);
        for (int r = 0; r < height_; ++r) {
            writeRow(r, writer);
            writer.endRow();
        }
        writer.finish();
    }
    // Sets cells left..right-1 of row r, as far as they lie inside.
    void setSpan(int r, int left, int right);
    // Adds the ink of `other` where the two grids overlap.
    void unite(const InkBits& other);

    // Makes `grid` this size and exactly this ink, in the room it has where the sizes
    // match.
    void unpack(InkGrid& grid) const { unpack(grid, width_, height_); }
    // Makes `grid` width x height (at least 1 x 1), its top-left cells this ink as far as
    // both sizes reach and blank beyond: a glyph put into a font's taller cell in one
    // pass.
    void unpack(InkGrid& grid, int width, int height) const;

    bool operator==(const InkBits& other) const;

  private:
    // A word's bytes from the high one down.
    static void StoreWord(std::uint8_t* bytes, std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            word = __builtin_bswap64(word);
        }
        std::memcpy(bytes, &word, 8);
    }

    void reshape(int width, int height);
    std::size_t cellIndex(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(c);
    }
    std::size_t cellCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }
    std::size_t byteCount() const { return (cellCount() + 7) / 8; }

    int width_ = 0;
    int height_ = 0;
    // Not a vector: a vector clears what it allocates, and a glyph taken from a bitmap
    // writes every byte anyway.
    std::unique_ptr<std::uint8_t[]> bits_;
};

} // namespace zw

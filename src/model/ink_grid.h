#pragma once
// The ink of a glyph or of an overlay: a rectangle of cells that are ink or blank,
// one byte a cell. The engine captures, overlays, edits and packs glyphs in this
// form; a CellGrid of texts is only what the window shows.

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace zw {

class CellGrid;

// The smallest rectangle holding all ink; empty (right < left) when there is none.
struct InkBounds {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

// Like std::allocator, but an element made without a value is left unset, so that a
// vector grown by resize(n) is not cleared first: the glyphs of a large font would
// otherwise be cleared and then written over. The vector then copies and moves its
// elements one at a time, so InkGrid copies its cells itself.
template <typename T> struct UnsetAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <typename U> struct rebind { using other = UnsetAllocator<U>; };
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class InkGrid {
  public:
    // Like a CellGrid, a grid keeps at least one row and one column.
    InkGrid() : InkGrid(1, 1) {}
    InkGrid(int width, int height);
    InkGrid(const InkGrid& other);
    InkGrid& operator=(const InkGrid& other);
    InkGrid(InkGrid&&) noexcept = default;
    InkGrid& operator=(InkGrid&&) noexcept = default;
    ~InkGrid() = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // Outside the grid a cell reads as blank and writes are ignored.
    bool ink(int c, int r) const {
        return c >= 0 && r >= 0 && c < width_ && r < height_ && cells_[index(c, r)] != 0;
    }
    void set(int c, int r, bool ink = true) {
        if (c >= 0 && r >= 0 && c < width_ && r < height_) {
            cells_[index(c, r)] = ink ? 1 : 0;
        }
    }
    // Row r as width() bytes, 1 for ink; r must lie inside.
    const std::uint8_t* row(int r) const { return cells_.data() + index(0, r); }
    std::uint8_t* row(int r) { return cells_.data() + index(0, r); }
    // Every cell, row after row: width() x height() bytes, 1 for ink.
    std::span<const std::uint8_t> cells() const { return cells_; }
    std::span<std::uint8_t> cells() { return cells_; }

    // Cells inside both sizes keep their ink; a size below 1 becomes 1.
    void resize(int width, int height);
    void clear();

    bool rowHasInk(int r) const;
    bool colHasInk(int c) const;
    InkBounds inkBounds() const;

    // The line operations of the layout edits, unguarded. Deleting the only row
    // (column) leaves the grid as it is. Inserting at line 0 puts the blank line in
    // front of it, at any other line directly after it. An index outside the grid
    // changes nothing.
    void deleteRow(int r);
    void deleteCol(int c);
    void insertRow(int r);
    void insertCol(int c);

    bool operator==(const InkGrid&) const = default;

  private:
    friend class InkBits;
    // Makes the grid width x height (at least 1 x 1) in the room it has, its cells unset
    // (UnsetAllocator), for a caller that writes every cell next.
    void reshapeForOverwrite(int width, int height);

    std::size_t index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(c);
    }

    int width_;
    int height_;
    std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> cells_; // row-major
};

// The ink of a grid of texts: a cell is ink when its text is exactly "*".
InkGrid InkOf(const CellGrid& grid);

// Gives `grid` the ink grid's size and makes exactly its ink cells "*", emptying
// every other cell; the current cell follows the grid's own rule for a new size.
void ShowInk(const InkGrid& ink, CellGrid& grid);

} // namespace zw

#include "model/ink_grid.h"

#include "model/cell_grid.h"

#include <algorithm>
#include <cstring>

namespace zw {

InkGrid::InkGrid(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

InkGrid::InkGrid(const InkGrid& other) : width_(other.width_), height_(other.height_) {
    cells_.resize(other.cells_.size());
    if (!cells_.empty()) {
        std::memcpy(cells_.data(), other.cells_.data(), cells_.size());
    }
}

InkGrid& InkGrid::operator=(const InkGrid& other) {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        cells_.clear();
        cells_.resize(other.cells_.size());
        if (!cells_.empty()) {
            std::memcpy(cells_.data(), other.cells_.data(), cells_.size());
        }
    }
    return *this;
}

void InkGrid::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) {
        return;
    }
    InkGrid resized(width, height);
    const auto keep = static_cast<std::size_t>(std::min(width, width_));
    for (int r = 0; r < std::min(height, height_); ++r) {
        std::memcpy(resized.row(r), row(r), keep);
    }
    *this = std::move(resized);
}

void InkGrid::reshapeForOverwrite(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Emptied first, so that growing it copies none of the cells about to be written over.
    cells_.clear();
    cells_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void InkGrid::clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
}

bool InkGrid::rowHasInk(int r) const {
    if (r < 0 || r >= height_) {
        return false;
    }
    const std::uint8_t* cells = row(r);
    return std::any_of(cells, cells + width_, [](std::uint8_t cell) { return cell != 0; });
}

bool InkGrid::colHasInk(int c) const {
    if (c < 0 || c >= width_) {
        return false;
    }
    for (int r = 0; r < height_; ++r) {
        if (cells_[index(c, r)] != 0) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether any of eight cells holds ink.
bool AnyOfEight(const std::uint8_t* cells) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells, 8);
    return word != 0;
}

// The first and the last of `count` cells that hold ink; -1 for none.
int FirstInk(const std::uint8_t* cells, int count) {
    int c = 0;
    while (c + 8 <= count && !AnyOfEight(cells + c)) {
        c += 8;
    }
    for (; c < count; ++c) {
        if (cells[c] != 0) {
            return c;
        }
    }
    return -1;
}

int LastInk(const std::uint8_t* cells, int count) {
    int c = count;
    while (c >= 8 && !AnyOfEight(cells + c - 8)) {
        c -= 8;
    }
    while (c > 0) {
        if (cells[--c] != 0) {
            return c;
        }
    }
    return -1;
}

} // namespace

InkBounds InkGrid::inkBounds() const {
    InkBounds bounds{width_, height_, -1, -1};
    for (int r = 0; r < height_; ++r) {
        const std::uint8_t* cells = row(r);
        const int left = FirstInk(cells, width_);
        if (left < 0) {
            continue;
        }
        bounds.left = std::min(bounds.left, left);
        bounds.right = std::max(bounds.right, LastInk(cells, width_));
        bounds.top = std::min(bounds.top, r);
        bounds.bottom = r;
    }
    return bounds;
}

void InkGrid::deleteRow(int r) {
    if (r < 0 || r >= height_ || height_ == 1) {
        return;
    }
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index(0, r)),
                 cells_.begin() + static_cast<std::ptrdiff_t>(index(0, r + 1)));
    --height_;
}

void InkGrid::deleteCol(int c) {
    if (c < 0 || c >= width_ || width_ == 1) {
        return;
    }
    InkGrid narrower(width_ - 1, height_);
    for (int r = 0; r < height_; ++r) {
        std::memcpy(narrower.row(r), row(r), static_cast<std::size_t>(c));
        std::memcpy(narrower.row(r) + c, row(r) + c + 1, static_cast<std::size_t>(width_ - c - 1));
    }
    *this = std::move(narrower);
}

void InkGrid::insertRow(int r) {
    if (r < 0 || r >= height_) {
        return;
    }
    const int at = r == 0 ? 0 : r + 1;
    // Into new room, copied in two runs: growing the vector in place would move its
    // cells one at a time (UnsetAllocator).
    const std::size_t before = index(0, at);
    const auto width = static_cast<std::size_t>(width_);
    decltype(cells_) taller;
    taller.resize(cells_.size() + width);
    std::memcpy(taller.data(), cells_.data(), before);
    std::memset(taller.data() + before, 0, width);
    std::memcpy(taller.data() + before + width, cells_.data() + before, cells_.size() - before);
    cells_ = std::move(taller);
    ++height_;
}

void InkGrid::insertCol(int c) {
    if (c < 0 || c >= width_) {
        return;
    }
    const int at = c == 0 ? 0 : c + 1;
    InkGrid wider(width_ + 1, height_);
    for (int r = 0; r < height_; ++r) {
        std::memcpy(wider.row(r), row(r), static_cast<std::size_t>(at));
        std::memcpy(wider.row(r) + at + 1, row(r) + at, static_cast<std::size_t>(width_ - at));
    }
    *this = std::move(wider);
}

InkGrid InkOf(const CellGrid& grid) {
    InkGrid ink(grid.colCount(), grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            ink.set(c, r, grid.isInk(c, r));
        }
    }
    return ink;
}

void ShowInk(const InkGrid& ink, CellGrid& grid) {
    grid.setSize(ink.width(), ink.height());
    for (int r = 0; r < ink.height(); ++r) {
        const std::uint8_t* cells = ink.row(r);
        for (int c = 0; c < ink.width(); ++c) {
            if (cells[c] != 0) {
                if (!grid.isInk(c, r)) {
                    grid.setCell(c, r, "*");
                }
            } else if (!grid.cell(c, r).empty()) {
                grid.setCell(c, r, "");
            }
        }
    }
}

} // namespace zw

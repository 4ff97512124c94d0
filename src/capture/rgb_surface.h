#pragma once
// The drawing surface's picture as tightly packed RGB888 rows. It remembers the box
// drawn on since the last fill, so clearing between characters touches only that.

#include "capture/font_spec.h"

#include <cstdint>
#include <vector>

namespace zw {

class RgbSurface {
  public:
    RgbSurface(int width, int height, Rgb colour);

    int width() const { return width_; }
    int height() const { return height_; }

    // Grows to at least width x height, never shrinks; the picture is kept and the
    // new pixels take the colour of the last fill.
    void ensureSize(int width, int height);

    void fill(Rgb colour);
    // The parts outside the surface are clipped.
    void fillRect(int x, int y, int width, int height, Rgb colour);
    // Sets the pixels of the set bits of a one-bit bitmap whose top-left corner lies
    // at (x, y); `pitch` is the byte offset from one row to the next, the first bit
    // of a byte is its most significant one. Clipped like fillRect.
    void paintMonoBitmap(int x, int y, int width, int rows, const std::uint8_t* topRow, int pitch,
                         Rgb colour);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Outside the surface: (255, 255, 255), the platform's invalid colour.
    Rgb pixel(int x, int y) const;
    const std::uint8_t* data() const { return pixels_.data(); }

  private:
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0; // exclusive
        int bottom = 0;
        bool empty() const { return left >= right || top >= bottom; }
    };

    Box clip(int x, int y, int width, int height) const;
    void markDrawn(const Box& box);
    void fillBox(const Box& box, Rgb colour);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    Rgb fillColour_;
    // Every pixel outside this box has the colour of the last fill.
    Box drawn_;
};

} // namespace zw

#pragma once
// The memory a font file's bytes are read into, one implementation per system
// (font_memory_posix.cpp, font_memory_windows.cpp): pages of its own rather than the
// heap's, made present at once, so that a large font given back leaves no hole in the
// heap and reading it does not fault its pages in one by one.

#include <cstddef>

namespace zw {

// `size` bytes (more than 0) to write into, or nullptr when there is no room for them.
unsigned char* TakeFontMemory(std::size_t size);
// Gives back what TakeFontMemory(size) gave.
void GiveBackFontMemory(unsigned char* memory, std::size_t size);

} // namespace zw

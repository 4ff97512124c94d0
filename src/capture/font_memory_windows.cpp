#include "capture/font_memory.h"

#include <windows.h>

namespace zw {

unsigned char* TakeFontMemory(std::size_t size) {
    // Committed pages, zero-filled by the system; ReadFile fills them.
    return static_cast<unsigned char*>(
        VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

void GiveBackFontMemory(unsigned char* memory, std::size_t) {
    VirtualFree(memory, 0, MEM_RELEASE);
}

} // namespace zw

#include "capture/font_memory.h"

#include <sys/mman.h>

namespace zw {

unsigned char* TakeFontMemory(std::size_t size) {
    // Faulting the pages in one by one as read() fills them cost a small run a fifth more
    // time; MAP_POPULATE makes them present at once.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<unsigned char*>(memory);
}

void GiveBackFontMemory(unsigned char* memory, std::size_t size) {
    munmap(memory, size);
}

} // namespace zw

#include "capture/font_file_bytes.h"

#include "capture/rasteriser.h"
#include "model/readable_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw CaptureError("Die Schriftdatei \"" + path + "\" " + why);
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "eine Pipe";
    }
    if (S_ISSOCK(mode)) {
        return "ein Socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "ein Gerät";
    }
    return "keine gewöhnliche Datei";
}

std::uint32_t Big32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint16_t Big16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool IsSfntVersion(std::uint32_t tag) {
    return tag == 0x00010000 || tag == 0x74727565 /* true */ || tag == 0x4F54544F /* OTTO */;
}

} // namespace

FontFileBytes::FontFileBytes(const std::string& path) {
    const ReadableFile file(path);
    if (!file.refusal().empty()) {
        Refuse(path, file.refusal());
    }
    const struct stat& info = file.status();
    if (!S_ISREG(info.st_mode)) {
        Refuse(path, "ist " + KindOf(info.st_mode) +
                         "; eine Schrift wird nur aus einer gewöhnlichen Datei gelesen.");
    }
    if (info.st_size == 0) {
        Refuse(path, "ist leer.");
    }
    size_ = static_cast<std::size_t>(info.st_size);
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
    if (mapped == MAP_FAILED) {
        Refuse(path, ReadFailure(errno));
    }
    data_ = static_cast<const unsigned char*>(mapped);
}

FontFileBytes::~FontFileBytes() {
    munmap(const_cast<unsigned char*>(data_), size_);
}

bool FontFileBytes::sfntTablesCutOff(long faceIndex) const {
    if (size_ < 12) {
        return false;
    }
    std::uint64_t offsetTable = 0;
    if (Big32(data_) == 0x74746366 /* ttcf */) {
        const std::uint64_t font = static_cast<std::uint64_t>(faceIndex & 0xFFFF);
        const std::uint64_t entry = 12 + 4 * font;
        if (font >= Big32(data_ + 8) || entry + 4 > size_) {
            return false; // FreeType itself refuses a face the collection does not have
        }
        offsetTable = Big32(data_ + entry);
    }
    if (offsetTable + 12 > size_ || !IsSfntVersion(Big32(data_ + offsetTable))) {
        return offsetTable + 12 > size_;
    }
    const std::uint64_t tables = Big16(data_ + offsetTable + 4);
    const std::uint64_t records = offsetTable + 12;
    if (records + 16 * tables > size_) {
        return true;
    }
    for (std::uint64_t i = 0; i < tables; ++i) {
        const unsigned char* record = data_ + records + 16 * i;
        if (std::uint64_t{Big32(record + 8)} + Big32(record + 12) > size_) {
            return true;
        }
    }
    return false;
}

} // namespace zw

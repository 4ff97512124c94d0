#include "capture/font_file_bytes.h"

#include "capture/font_memory.h"
#include "capture/rasteriser.h"
#include "model/readable_file.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace zw {

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw CaptureError("Die Schriftdatei \"" + path + "\" " + why);
}

std::string KindOf(FileKind kind) {
    switch (kind) {
    case FileKind::Pipe:
        return "eine Pipe";
    case FileKind::Socket:
        return "ein Socket";
    case FileKind::Device:
        return "ein Gerät";
    default:
        return "keine gewöhnliche Datei";
    }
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

std::shared_ptr<const FontFileBytes> FontFileBytes::Read(const std::string& path) {
    ReadableFile file(path);
    if (!file.refusal().empty()) {
        Refuse(path, file.refusal());
    }
    if (file.kind() != FileKind::Regular) {
        Refuse(path, "ist " + KindOf(file.kind()) +
                         "; eine Schrift wird nur aus einer gewöhnlichen Datei gelesen.");
    }
    if (file.size() == 0) {
        Refuse(path, "ist leer.");
    }
    if (file.size() > kMaxFontFileBytes) {
        Refuse(path, "ist mit " + std::to_string(file.size() / (1024 * 1024)) +
                         " MiB zu groß für eine Schriftdatei (höchstens " +
                         std::to_string(kMaxFontFileBytes / (1024 * 1024)) + " MiB).");
    }

    const FileStamp identity = file.stamp();
    static std::mutex guard;
    static std::vector<std::pair<FileStamp, std::weak_ptr<const FontFileBytes>>> kept;
    const std::lock_guard<std::mutex> lock(guard);
    std::erase_if(kept, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [known, bytes] : kept) {
        if (known == identity) {
            if (std::shared_ptr<const FontFileBytes> shared = bytes.lock()) {
                return shared;
            }
        }
    }

    const auto size = static_cast<std::size_t>(file.size());
    unsigned char* memory = TakeFontMemory(size);
    if (memory == nullptr) {
        Refuse(path, "passt mit " + std::to_string(size / (1024 * 1024)) +
                         " MiB nicht in den freien Speicher.");
    }
    auto bytes = std::shared_ptr<const FontFileBytes>(new FontFileBytes(memory, size));
    std::size_t filled = 0;
    while (filled < size) {
        std::string failure;
        const std::size_t got = file.read(bytes->data_ + filled, size - filled, failure);
        if (!failure.empty()) {
            Refuse(path, failure);
        }
        if (got == 0) {
            Refuse(path, "wurde beim Lesen kürzer: ein anderes Programm ändert sie gerade. "
                         "Bitte noch einmal versuchen.");
        }
        filled += got;
    }
    kept.emplace_back(identity, bytes);
    return bytes;
}

FontFileBytes::~FontFileBytes() {
    GiveBackFontMemory(data_, size_);
}

bool FontFileBytes::sfntTablesCutOff(long faceIndex) const {
    if (size_ < 12) {
        return false;
    }
    std::uint64_t offsetTable = 0;
    if (Big32(data()) == 0x74746366 /* ttcf */) {
        const std::uint64_t font = static_cast<std::uint64_t>(faceIndex & 0xFFFF);
        const std::uint64_t entry = 12 + 4 * font;
        if (font >= Big32(data() + 8) || entry + 4 > size_) {
            return false; // FreeType itself refuses a face the collection does not have
        }
        offsetTable = Big32(data() + entry);
    }
    if (offsetTable + 12 > size_ || !IsSfntVersion(Big32(data() + offsetTable))) {
        return offsetTable + 12 > size_;
    }
    const std::uint64_t tables = Big16(data() + offsetTable + 4);
    const std::uint64_t records = offsetTable + 12;
    if (records + 16 * tables > size_) {
        return true;
    }
    for (std::uint64_t i = 0; i < tables; ++i) {
        const unsigned char* record = data() + records + 16 * i;
        if (std::uint64_t{Big32(record + 8)} + Big32(record + 12) > size_) {
            return true;
        }
    }
    return false;
}

} // namespace zw

#include "capture/font_file_bytes.h"

#include "capture/rasteriser.h"
#include "model/readable_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// What tells a file's bytes from those it had when read last: the same file, unchanged.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
            info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

bool IsSfntVersion(std::uint32_t tag) {
    return tag == 0x00010000 || tag == 0x74727565 /* true */ || tag == 0x4F54544F /* OTTO */;
}

} // namespace

std::shared_ptr<const FontFileBytes> FontFileBytes::Read(const std::string& path) {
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
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFontFileBytes) {
        Refuse(path, "ist mit " + std::to_string(info.st_size / (1024 * 1024)) +
                         " MiB zu groß für eine Schriftdatei (höchstens " +
                         std::to_string(kMaxFontFileBytes / (1024 * 1024)) + " MiB).");
    }

    const FileIdentity identity = IdentityOf(info);
    static std::mutex guard;
    static std::vector<std::pair<FileIdentity, std::weak_ptr<const FontFileBytes>>> kept;
    const std::lock_guard<std::mutex> lock(guard);
    std::erase_if(kept, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [known, bytes] : kept) {
        if (known == identity) {
            if (std::shared_ptr<const FontFileBytes> shared = bytes.lock()) {
                return shared;
            }
        }
    }

    const auto size = static_cast<std::size_t>(info.st_size);
    // Memory of its own rather than the heap's, with its pages made present at once:
    // faulting them in one by one as read() fills them cost a small run a fifth more time.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) {
        Refuse(path, "passt mit " + std::to_string(size / (1024 * 1024)) +
                         " MiB nicht in den freien Speicher.");
    }
    auto bytes = std::shared_ptr<const FontFileBytes>(
        new FontFileBytes(static_cast<unsigned char*>(memory), size));
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = read(file.descriptor(), bytes->data_ + filled, size - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Refuse(path, ReadFailure(errno));
        }
        if (got == 0) {
            Refuse(path, "wurde beim Lesen kürzer: ein anderes Programm ändert sie gerade. "
                         "Bitte noch einmal versuchen.");
        }
        filled += static_cast<std::size_t>(got);
    }
    kept.emplace_back(identity, bytes);
    return bytes;
}

FontFileBytes::~FontFileBytes() {
    munmap(data_, size_);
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

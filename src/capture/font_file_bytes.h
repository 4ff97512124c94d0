#pragma once
// The bytes of a font file, read whole into memory for FreeType. Only a regular file is
// opened, so a pipe cannot stop a run and a folder or a device is named as what it is.
// The bytes are a copy: a file that is cut short or replaced while a face reads from it
// (a font updated by the system while the window is open) cannot take the program down,
// as a mapping of it could. The faces of one file share one copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zw {

class FontFileBytes {
  public:
    // The bytes of `path` as it is now: the copy a face still holds when the file is
    // unchanged since (same file, size and modification time), else read anew. Throws
    // CaptureError saying why the file cannot be read: not there, a folder, not a
    // regular file, no permission to read it, empty, too large, changed while read.
    static std::shared_ptr<const FontFileBytes> Read(const std::string& path);

    FontFileBytes(const FontFileBytes&) = delete;
    FontFileBytes& operator=(const FontFileBytes&) = delete;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Whether a table of the TrueType/OpenType face `faceIndex` (in a collection: the
    // font of that number) reaches past the end of the file, as in a file cut short
    // while copying. FreeType reads tables only when it needs them, so such a file may
    // load and then lose glyphs silently. False for other formats.
    bool sfntTablesCutOff(long faceIndex) const;

    ~FontFileBytes();

  private:
    FontFileBytes(unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The largest font file read: the offsets of TrueType's tables are 32 bits, and no font
// of a desktop comes near it; a larger file is refused before memory is taken for it.
inline constexpr std::uint64_t kMaxFontFileBytes = std::uint64_t{1} << 30;

} // namespace zw

#pragma once
// The bytes of a font file, mapped for FreeType. Only a regular file is opened, so a
// pipe cannot stop a run and a folder or a device is named as what it is.

#include <cstddef>
#include <string>

namespace zw {

class FontFileBytes {
  public:
    // Throws CaptureError saying why the file cannot be read: not there, a folder,
    // not a regular file, no permission to read it, empty.
    explicit FontFileBytes(const std::string& path);
    ~FontFileBytes();
    FontFileBytes(const FontFileBytes&) = delete;
    FontFileBytes& operator=(const FontFileBytes&) = delete;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Whether a table of the TrueType/OpenType face `faceIndex` (in a collection: the
    // font of that number) reaches past the end of the file, as in a file cut short
    // while copying. FreeType reads tables only when it needs them, so such a file may
    // load and then lose glyphs silently. False for other formats.
    bool sfntTablesCutOff(long faceIndex) const;

  private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace zw

/*
 * Reads a whole file into a string for two entry functions that differ just in the German phrase
 * the too-large message ends with. Both go through one helper, which checks the opened file before
 * it allocates and turns each failure into a thrown UserError.
 */
#include "font/font_file.h"

#include "model/readable_file.h"
#include "model/user_error.h"

namespace zw {

namespace {

std::string ReadWholeFile(const std::string& path, const std::string& tooLargeFor);

} // namespace

std::string ReadFontTextFile(const std::string& path) {
    return ReadWholeFile(path, "einen Fonttext");
}

std::string ReadProgramFile(const std::string& path) {
    return ReadWholeFile(path, "ein Programm, aus dem Zeichen gelesen werden");
}

namespace {

std::string ReadWholeFile(const std::string& path, const std::string& tooLargeFor) {
    // Does not return: the std::string return type just lets the checks below be written as
    // `return refuse(...)`.
    const auto refuse = [&](const std::string& why) -> std::string {
        throw UserError("Die Datei \"" + path + "\" " + why);
    };
    ReadableFile file(path);
    if (!file.refusal().empty()) {
        return refuse(file.refusal());
    }
    if (file.kind() != FileKind::Regular) {
        return refuse("ist keine gewöhnliche Datei.");
    }
    // Tested before the buffer is allocated, so a huge reported size costs no memory; exactly
    // kMaxFontTextBytes still passes.
    if (file.size() > kMaxFontTextBytes) {
        return refuse("ist mit " + std::to_string(file.size()) + " Bytes zu groß für " +
                      tooLargeFor + ".");
    }
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    std::size_t done = 0;
    // A read may deliver fewer bytes than asked for, so each pass goes on at `done`; bytes beyond
    // the size taken above are not read.
    while (done < bytes.size()) {
        std::string failure;
        const std::size_t n = file.read(reinterpret_cast<unsigned char*>(bytes.data()) + done,
                                        bytes.size() - done, failure);
        if (!failure.empty()) {
            return refuse(failure);
        }
        if (n == 0) {
            break; // cut short while being read
        }
        done += n;
    }
    // Drops the unfilled zero bytes after an early end: 100 expected and 60 read leaves 60.
    bytes.resize(done);
    return bytes;
}

} // namespace

} // namespace zw

#pragma once
// A folder of its own under the system's temporary folder for one test, removed again
// with everything in it when the test ends, also when an ASSERT ends it early.

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zw::testing {

class ScratchFolder {
  public:
    // The folder is named `prefix` and a unique ending. `beforeRemoval` runs on the
    // folder before it is removed, such as to give back permissions a test took away.
    explicit ScratchFolder(const std::string& prefix,
                           std::function<void(const std::filesystem::path&)> beforeRemoval = {})
        : beforeRemoval_(std::move(beforeRemoval)) {
        // A name nobody has: made new, never one that was there (as mkdtemp makes it).
        static std::mt19937_64 random{std::random_device{}()};
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string name = prefix + "-";
            for (int i = 0; i < 6; ++i) {
                name += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
            }
            std::error_code error;
            if (std::filesystem::create_directory(base / name, error) && !error) {
                path_ = base / name;
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("cannot make a temporary folder in " + base.string());
        }
    }
    ~ScratchFolder() {
        if (beforeRemoval_) {
            beforeRemoval_(path_);
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::function<void(const std::filesystem::path&)> beforeRemoval_;
};

} // namespace zw::testing

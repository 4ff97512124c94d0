#pragma once
// A folder of its own under the system's temporary folder for one test, removed again
// with everything in it when the test ends, also when an ASSERT ends it early.

#include <cstdlib>
#include <filesystem>
#include <functional>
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
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern);
        }
        path_ = pattern;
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

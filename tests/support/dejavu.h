#pragma once
// Where the DejaVu files of fonts-dejavu-core are, for tests that draw real fonts;
// ZW_DEJAVU_DIR comes from the test target.

#include <string>

namespace zw::testing {

inline std::string DejaVuFile(const std::string& name) {
    return std::string(ZW_DEJAVU_DIR) + "/" + name;
}

} // namespace zw::testing

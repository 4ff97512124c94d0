#pragma once
// What both tables of wrong calls ask of the error output, in process and as a process:
// exactly one line, ended, that names the fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zw::testing {

inline void ExpectOneErrorLineNaming(const std::string& err, const std::string& mentions) {
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n') << err;
    EXPECT_NE(err.find(mentions), std::string::npos) << err;
}

} // namespace zw::testing

#pragma once
// The families a font can be chosen from: those installed on this machine, as
// fontconfig knows them, and the one a new window starts on.

#include <string>
#include <vector>

namespace zw {

// Every installed family name, sorted without regard to case, each once. Aliases such
// as "sans-serif" are not families and are not listed.
std::vector<std::string> InstalledFamilies();

// The family of the start font: `preferred` where it is installed, else the family the
// desktop's "sans-serif" resolves to; empty when fontconfig knows no font at all.
std::string StartFamily(const std::string& preferred);

} // namespace zw

#pragma once
// Whether the system refuses this test process a file by its access rights: not for
// root on POSIX (scripts/test.sh runs those tests again as nobody), not under Wine, which
// keeps no access rights of Windows' own.

#ifdef _WIN32

namespace zw::testing {

inline bool AccessRightsAreChecked() {
    return false;
}
inline constexpr const char* kAccessRightsUnchecked =
    "Wine keeps no access rights of Windows' own; a file another program holds is "
    "tested instead";

} // namespace zw::testing

#else

#include <unistd.h>

namespace zw::testing {

inline bool AccessRightsAreChecked() {
    return geteuid() != 0;
}
inline constexpr const char* kAccessRightsUnchecked = "root passes every permission check";

} // namespace zw::testing

#endif

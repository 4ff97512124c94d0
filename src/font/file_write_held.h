#pragma once
// Holds back whatever ends the process from outside (signals on POSIX, Ctrl+C and a
// closed console on Windows) while files and the list of temporary files change
// together, so that the cleanup never sees one without the other and a stop between two
// renames cannot leave one file new and one old. For the writers alone.

#include <memory>

namespace zw {

class StopsHeld {
  public:
    StopsHeld();
    ~StopsHeld();
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

  private:
    struct Before;
    std::unique_ptr<Before> before_;
};

} // namespace zw

#pragma once
// The engine's errors that a user can cause or mend (a font that cannot be loaded, a
// font text out of format, a file that cannot be written, a picture too large):
// what() is one German sentence in UTF-8, shown by the fronts as it is. Anything else
// that escapes the engine is a fault of the program, and the fronts say so.

#include <stdexcept>

namespace zw {

class UserError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace zw

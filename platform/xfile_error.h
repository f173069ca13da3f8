#pragma once
// The one way the ".x" reader reports a damaged file: an exception carrying a
// reason, caught at the loader's entry point and turned into a failure result.

#include <stdexcept>
#include <string>

namespace platform {

class XFileError : public std::runtime_error {
 public:
  explicit XFileError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace platform

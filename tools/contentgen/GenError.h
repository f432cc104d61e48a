#pragma once
// A generation failure: the message is printed and the run exits non-zero,
// leaving the previous tree (if any) in place.

#include <stdexcept>
#include <string>

namespace contentgen {

class GenError : public std::runtime_error {
 public:
  explicit GenError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace contentgen

#pragma once
// An index outside the range a call accepts (child positions).

#include "platform/display/Error.h"

namespace platform::display {

class RangeError : public Error {
 public:
  explicit RangeError(std::string message) : Error(std::move(message)) {}
};

}  // namespace platform::display

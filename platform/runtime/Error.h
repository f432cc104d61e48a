#pragma once
// The one exception type of the runtime: a failure carrying its text.

#include <exception>
#include <string>

namespace platform::rt {

class Error : public std::exception {
 public:
  explicit Error(std::string message) : _message(std::move(message)) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& get_message() const noexcept { return _message; }

 private:
  std::string _message;
};

}  // namespace platform::rt

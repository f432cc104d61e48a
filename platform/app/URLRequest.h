#pragma once
// An address to open, as handed to Lib::getURL.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::app {

class URLRequest : public rt::Object {
  RT_DECLARE_CLASS(URLRequest, rt::Object)
 public:
  explicit URLRequest(std::string url = "") : url(std::move(url)) {}
  std::string url;
};

}  // namespace platform::app

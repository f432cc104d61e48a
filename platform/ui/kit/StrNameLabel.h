#pragma once
// An id and the text shown for it: the entries of the kit's lists.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::addons::ui {

class StrNameLabel : public platform::rt::Object {
  RT_DECLARE_CLASS(StrNameLabel, platform::rt::Object)
 public:
  explicit StrNameLabel(std::string name = "", std::string label = "");

  std::string name;
  std::string label;
};

}  // namespace flixel::addons::ui

#pragma once
// What an open dialog offers: a description for the user and the file
// extensions it shows ("json", "*.json" or several joined by ";").

#include <string>
#include <vector>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

class FileFilter : public platform::rt::Object {
  RT_DECLARE_CLASS(FileFilter, platform::rt::Object)
 public:
  explicit FileFilter(std::string description = "", std::string extension = "", std::string macType = "");

  // The extensions without "*." and lower-cased ("*.JSON;txt" gives json, txt).
  std::vector<std::string> extensions() const;
  // Whether the file name ends with "." and one of the extensions, in any case.
  bool matches(const std::string& fileName) const;

  std::string description;
  std::string extension;
  std::string macType;
};

}  // namespace platform::display

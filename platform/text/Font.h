#pragma once
// A font file known to the text fields: loading one registers it under the
// family name it declares, so text formats name it by `fontName`.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::text {

class Font : public platform::rt::Object {
  RT_DECLARE_CLASS(Font, platform::rt::Object)
 public:
  Font() = default;

  // Null when the file is missing or not a font FreeType can read.
  static platform::rt::Ref<Font> fromFile(const std::string& path);
  // True when the file is a readable font (nothing is registered).
  static bool isFontFile(const std::string& path);
  // Makes a family name draw with another family's files.
  static void registerAlias(const std::string& family, const std::string& target);

  const std::string& get_fontName() const { return _fontName; }
  const std::string& get_path() const { return _path; }

 private:
  std::string _fontName;
  std::string _path;
};

}  // namespace platform::text

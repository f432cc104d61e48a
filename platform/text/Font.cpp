/*
 * Wraps the shared font library in a light object that holds just a family name and a path, since
 * the library itself keeps the registrations and aliases. Reflection exposes the name, loading and
 * aliasing.
 */
#include "platform/text/Font.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/text/FontLibrary.h"

namespace platform::text {

platform::rt::Ref<Font> Font::fromFile(const std::string& path) {
  std::string family = FontLibrary::instance().registerFile(path);
  // An empty family means FreeType could not open the file or its face declares no name.
  if (family.empty()) return nullptr;
  auto font = platform::rt::make<Font>();
  font->_fontName = family;
  font->_path = path;
  return font;
}

bool Font::isFontFile(const std::string& path) { return !FontLibrary::instance().familyOfFile(path).empty(); }

void Font::registerAlias(const std::string& family, const std::string& target) {
  FontLibrary::instance().addAlias(family, target);
}

}  // namespace platform::text

RT_REFLECT(platform::text::Font, "openfl.text.Font") {
  using F = platform::text::Font;
  c.constructor<>();
  c.property("fontName", &F::get_fontName);
  c.staticMethod("fromFile", &F::fromFile);
  c.staticMethod("registerAlias", &F::registerAlias);
}

#pragma once
// How a symbol instance's frame is driven: "graphic" follows its parent,
// "movieclip" advances by itself when the clip steps, "button" keeps it.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace animateatlas {

class SymbolType : public platform::rt::Object {
  RT_DECLARE_CLASS(SymbolType, platform::rt::Object)
 public:
  SymbolType() = delete;

  static const std::string GRAPHIC;
  static const std::string MOVIE_CLIP;
  static const std::string BUTTON;

  // Exactly one of the three texts (case-sensitive).
  static bool isValid(const std::string& value) { return value == GRAPHIC || value == MOVIE_CLIP || value == BUTTON; }
};

}  // namespace animateatlas

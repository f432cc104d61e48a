#pragma once
// A menu character file ("images/menucharacters/<name>.json"), as the story
// menu reads it and the menu character editor writes it. Missing keys take
// values that keep the character visible: scale 1, position [0, 0]; the
// three texts take any JSON value's text form, and "null" when absent.

#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class MenuCharacterDocument : public platform::rt::Object {
  RT_DECLARE_CLASS(MenuCharacterDocument, platform::rt::Object)
 public:
  MenuCharacterDocument() = default;

  // The file's text as a document; throws rt::Error when it is not a JSON object.
  static platform::rt::Ref<MenuCharacterDocument> parse(const std::string& text);
  static platform::rt::Ref<MenuCharacterDocument> fromValue(const platform::rt::Value& document);

  std::string image = "null";
  double scale = 1;
  std::vector<double> position = {0, 0};
  std::string idle_anim = "null";
  std::string confirm_anim = "null";
};

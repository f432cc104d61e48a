#pragma once
// Classes by their qualified dotted name ("flixel.FlxSprite", "PlayState").

#include <string_view>
#include <vector>

namespace platform::rt {

class ClassInfo;

class ClassRegistry {
 public:
  static void add(const ClassInfo& info);
  // Null for a name no class registered.
  static const ClassInfo* find(std::string_view qualifiedName);
  static std::vector<const ClassInfo*> all();
};

}  // namespace platform::rt

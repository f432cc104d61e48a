#pragma once
// One of the three characters above the story menu's week list, drawn from
// a menu character file with an "idle" and a "confirm" animation. The name
// "" hides it; a name without a file (or one that would leave the content
// folders) shows the default character while `character` keeps the name; a
// missing or broken default file hides it.

#include <optional>
#include <string>

#include "MenuCharacterDocument.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/Ref.h"

class MenuCharacter : public flixel::FlxSprite {
  RT_DECLARE_CLASS(MenuCharacter, flixel::FlxSprite)
 public:
  static const std::string DEFAULT_CHARACTER;

  explicit MenuCharacter(double x = 0, const std::optional<std::string>& character = DEFAULT_CHARACTER);
  void constructed() override;

  // Nothing happens for the name shown already.
  void changeCharacter(const std::optional<std::string>& character = DEFAULT_CHARACTER);
  // "images/menucharacters/<name>.json".
  static std::string fileKey(const std::string& name);
  // The file to read for a name: the mod folders, the asset tree, then the
  // default character's file; none when even that is missing.
  static std::optional<std::string> locateFile(const std::string& name);

  std::string character;

 private:
  // False (traced) when the file cannot be read as a menu character.
  bool load(const std::string& file);
  void apply(const MenuCharacterDocument& document);

  std::string _requested;
  bool _loaded = false;
};

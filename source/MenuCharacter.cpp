/*
 * Shows one menu character at a time: changeCharacter resets the sprite, locateFile picks a file
 * on disk, load parses it and apply sets frames, animations, scale and offset. The constructor
 * just stores the requested name; constructed() makes the first change, once the base sprite is
 * set up. When a file cannot be used, the default character's file is the next choice, and a
 * hidden sprite the last.
 */
#include "MenuCharacter.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

using platform::rt::Ref;

const std::string MenuCharacter::DEFAULT_CHARACTER = "bf";

MenuCharacter::MenuCharacter(double x, const std::optional<std::string>& character)
    : FlxSprite(x, 0), _requested(character.value_or(DEFAULT_CHARACTER)) {}

void MenuCharacter::constructed() {
  FlxSprite::constructed();
  changeCharacter(_requested);
}

std::string MenuCharacter::fileKey(const std::string& name) { return "images/menucharacters/" + name + ".json"; }

std::optional<std::string> MenuCharacter::locateFile(const std::string& name) {
  std::string key = fileKey(name);
  // A key that fails this check skips both lookups, so the name never reaches the disk and the
  // default character's file is tried instead.
  if (Paths::isSafeKey(key)) {
    std::string modFile = Paths::modFolders(key);
    if (Paths::existsOnDisk(modFile)) return modFile;
    std::string assetFile = Paths::getPreloadPath(key);
    if (Paths::existsOnDisk(assetFile)) return assetFile;
  }
  std::string fallback = Paths::getPreloadPath(fileKey(DEFAULT_CHARACTER));
  if (Paths::existsOnDisk(fallback)) return fallback;
  return std::nullopt;
}

void MenuCharacter::changeCharacter(const std::optional<std::string>& requested) {
  std::string name = requested.value_or(DEFAULT_CHARACTER);
  // `character` starts out empty, so without `_loaded` a first request for "" would look like a
  // repeat and return before the sprite is hidden.
  if (_loaded && name == character) return;
  _loaded = true;
  // Set before the file is tried: asking again for a name that failed returns early until another
  // name has been requested.
  character = name;
  antialiasing = ClientPrefs::globalAntialiasing;
  // Undoes what the previous character may have left, a hidden sprite or a changed scale. The
  // scale must be reset here because apply() skips a scale of 1.
  set_visible(true);
  scale->set(1, 1);
  updateHitbox();
  if (name.empty()) {
    set_visible(false);
    return;
  }
  std::optional<std::string> file = locateFile(name);
  bool shown = file && load(*file);
  // A second try makes sense just when the file that failed was the character's own; if locateFile
  // already fell back to the default, the same file would fail again.
  if (!shown && file && *file != Paths::getPreloadPath(fileKey(DEFAULT_CHARACTER))) {
    shown = load(Paths::getPreloadPath(fileKey(DEFAULT_CHARACTER)));
  }
  if (!shown) {
    RT_TRACE("Menu character \"" + name + "\" has no readable file, nor has the default: it stays hidden");
    set_visible(false);
  }
}

bool MenuCharacter::load(const std::string& file) {
  std::optional<std::string> text = Paths::readDisk(file);
  if (!text) return false;
  try {
    apply(*MenuCharacterDocument::parse(*text));
    return true;
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Menu character file \"" + file + "\" cannot be read: " + e.get_message());
    return false;
  }
}

void MenuCharacter::apply(const MenuCharacterDocument& document) {
  set_frames(Paths::getSparrowAtlas("menucharacters/" + document.image));
  animation->addByPrefix("idle", document.idle_anim, 24);
  // The last argument turns looping off, so "confirm" plays once while "idle" repeats.
  animation->addByPrefix("confirm", document.confirm_anim, 24, false);
  if (document.scale != 1) {
    scale->set(document.scale, document.scale);
    updateHitbox();
  }
  // Must follow updateHitbox(), which computes an offset of its own in Flixel and would overwrite
  // the file's position.
  offset->set(document.position[0], document.position[1]);
  animation->play(std::string("idle"));
}

RT_REFLECT(MenuCharacter, "MenuCharacter") {
  using T = MenuCharacter;
  c.constructor<double, std::optional<std::string>>({0.0, platform::rt::Value(MenuCharacter::DEFAULT_CHARACTER)});
  c.staticField("DEFAULT_CHARACTER", &T::DEFAULT_CHARACTER);
  c.field("character", &T::character);
  c.method("changeCharacter", &T::changeCharacter, {platform::rt::Value(MenuCharacter::DEFAULT_CHARACTER)});
  c.staticMethod("fileKey", &T::fileKey);
  c.staticMethod("locateFile", &T::locateFile);
}

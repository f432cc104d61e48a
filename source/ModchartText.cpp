#include "ModchartText.h"

#include "Paths.h"
#include "PlayState.h"
#include "platform/runtime/ClassBuilder.h"

void ModchartText::constructed() {
  flixel::text::FlxText::constructed();
  setFormat(fontPath("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"),
            flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
  if (auto play = PlayState::get_instance(); play && play->camHUD)
    set_cameras(flixel::FlxCameraList::of({play->camHUD}));
  scrollFactor->set(0, 0);
  set_borderSize(2);
}

void ModchartText::destroy() {
  budgetShare = nullptr;
  characterShare = nullptr;
  flixel::text::FlxText::destroy();
}

std::string ModchartText::set_text(const std::string& value) {
  if (characterShare) characterShare->resize(characterCount(value));
  return flixel::text::FlxText::set_text(value);
}

int64_t ModchartText::characterCount(std::string_view text) {
  int64_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::string ModchartText::fontPath(const std::string& font) {
  const std::string inMods = Paths::modFolders("fonts/" + font);
  return Paths::existsOnDisk(inMods) ? inMods : "assets/fonts/" + font;
}

RT_REFLECT(ModchartText, "ModchartText") {
  c.constructor<double, double, std::string, double>({0.0, 0.0, std::string(), 0.0});
  c.field("wasAdded", &ModchartText::wasAdded);
}

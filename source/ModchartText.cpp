/*
 * Styles a script's text for the HUD and charges its characters and picture pixels to budget
 * shares. A share that is not set means no charge and no refusal. The two limits act differently:
 * set_text() lets the error through to its caller, while admitPicture() catches it and returns
 * false.
 */
#include "ModchartText.h"

#include <algorithm>

#include "Paths.h"
#include "PlayState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

void ModchartText::constructed() {
  flixel::text::FlxText::constructed();
  setFormat(fontPath("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"),
            flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
  // Without a running PlayState or its HUD camera, the text keeps the cameras it had.
  if (auto play = PlayState::get_instance(); play && play->camHUD)
    set_cameras(flixel::FlxCameraList::of({play->camHUD}));
  scrollFactor->set(0, 0);
  set_borderSize(2);
}

void ModchartText::destroy() {
  budgetShare = nullptr;
  characterShare = nullptr;
  pictureShare = nullptr;
  flixel::text::FlxText::destroy();
}

bool ModchartText::admitPicture(int32_t width, int32_t height) {
  if (!pictureShare) return true;
  try {
    pictureShare->resize(countedPixels(width, height));
    return true;
  } catch (const platform::rt::Error& e) {
    // Reported once per text, since a script may change it often; later refusals still return
    // false.
    if (!_saidRefusal) {
      _saidRefusal = true;
      const std::string line = "A text keeps its picture: one of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels is refused (" + e.get_message() + ")";
      RT_TRACE(line);
      if (auto play = PlayState::get_instance()) play->addTextToDebug(line);
    }
    return false;
  }
}

std::string ModchartText::set_text(const std::string& value) {
  // Charged before the base call, so a refusal throws while the old text is still in place.
  if (characterShare) characterShare->resize(characterCount(value));
  return flixel::text::FlxText::set_text(value);
}

int64_t ModchartText::countedPixels(int32_t width, int32_t height) {
  // 1280 x 720 counts 3 * (921600 - 65536) = 2568192; a 256 x 256 picture counts 0. Widening first
  // avoids 32-bit overflow.
  return 3 * std::max<int64_t>(0, int64_t{width} * height - UNCOUNTED_PIXELS);
}

int64_t ModchartText::characterCount(std::string_view text) {
  int64_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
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

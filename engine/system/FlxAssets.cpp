/*
 * Serves bitmaps, sounds and text by id, putting content generated in code ahead of the asset
 * library. Bitmaps are looked for among the built-in images first; sounds are matched by id plus
 * extension against two generated names. The start-up block at the end sets the font names and
 * registers both synthesisers under the names getSound compares with, so it has to run before a
 * built-in sound is requested. The resolve functions take a graphic source apart in one shared
 * order: bitmap, class, then key.
 */
#include "engine/system/FlxAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/GraphicVirtualInput.h"
#include "engine/system/VirtualInputData.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/Graphics.h"
#include "platform/media/Sound.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/text/Font.h"

namespace flixel::system {

using platform::assets::Assets;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

std::string FlxAssets::FONT_DEFAULT;
std::string FlxAssets::FONT_DEBUGGER;

namespace {

void fill(BitmapData& bmp, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
  platform::geom::Rectangle r(x, y, w, h);
  bmp.fillRect(&r, color);
}

// The placeholder: a 16 x 16 tile, dark with a light frame and a light
// diagonal cross, so a sprite without a graphic is plainly visible.
Ref<BitmapData> drawDefaultImage() {
  auto bmp = make<BitmapData>(16, 16, true, 0xFF2B2D42);
  fill(*bmp, 0, 0, 16, 1, 0xFFEDF2F4);
  fill(*bmp, 0, 15, 16, 1, 0xFFEDF2F4);
  fill(*bmp, 0, 0, 1, 16, 0xFFEDF2F4);
  fill(*bmp, 15, 0, 1, 16, 0xFFEDF2F4);
  // Running from 2 to 13 keeps both diagonals one pixel clear of the frame at 0 and 15.
  for (int32_t i = 2; i < 14; ++i) {
    bmp->setPixel32(i, i, 0xFFEF233C);
    bmp->setPixel32(15 - i, i, 0xFFEF233C);
  }
  return bmp;
}

// One 80 x 20 button face at row `top`: a two-pixel black outline with
// transparent corners, a one-pixel bevel (light over dark, or the other way
// round when pressed) around the flat face.
void drawButtonFace(BitmapData& bmp, int32_t top, uint32_t face, bool pressed) {
  const int32_t w = 80, h = 20;
  // Painted from the outside in, each layer covering part of the one before. With top = 20 the
  // outline fills rows 20 to 39 and the face rows 22 to 37.
  fill(bmp, 0, top, w, h, 0xFF000000);
  fill(bmp, 2, top + 2, w - 4, h - 4, face);
  uint32_t light = 0xFFFFFFFF, dark = 0xFF606060;
  if (pressed) std::swap(light, dark);
  fill(bmp, 2, top + 2, w - 4, 1, light);
  fill(bmp, 2, top + 2, 1, h - 4, light);
  // Drawn after the first pair of bevel lines, so this colour wins at the two corners where the
  // pairs meet.
  fill(bmp, 2, top + h - 3, w - 4, 1, dark);
  fill(bmp, w - 3, top + 2, 1, h - 4, dark);
  for (int32_t cx : {0, w - 1})
    for (int32_t cy : {top, top + h - 1}) bmp.setPixel32(cx, cy, 0x00000000);
}

Ref<BitmapData> drawButtonImage() {
  // Three faces stacked without a gap, at rows 0, 20 and 40; the last one has the reversed bevel.
  auto bmp = make<BitmapData>(80, 60, true, 0x00000000);
  drawButtonFace(*bmp, 0, 0xFFC0C0C0, false);
  drawButtonFace(*bmp, 20, 0xFFD3D3D3, false);
  drawButtonFace(*bmp, 40, 0xFFA1A1A1, true);
  return bmp;
}

// The tray's beep: 80 ms of a 1,320 Hz tone with a 3 ms attack and an
// exponential decay, mono at 44.1 kHz.
std::vector<uint8_t> synthesiseBeep() {
  const int32_t rate = 44100;
  // Multiplying before dividing matters in integers: 44100 * 80 / 1000 is 3528 samples, while 80 /
  // 1000 alone would be 0.
  const int32_t frames = rate * 80 / 1000;
  std::vector<float> pcm(frames);
  for (int32_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    // The ramp starts at zero, so the tone does not begin with a jump. By 80 ms the decay is down
    // to exp(-3.2), about 4 %, which keeps the cut at the end quiet.
    double envelope = std::min(1.0, t / 0.003) * std::exp(-t * 40.0);
    pcm[i] = static_cast<float>(0.45 * envelope * std::sin(2 * M_PI * 1320.0 * t));
  }
  return platform::media::VorbisEncoder::encode(pcm, 1, rate);
}

// The splash jingle: one plucked note for each logo piece, at the moments
// the pieces appear (a rising major arpeggio), ringing out to 1.6 s; mono
// at 44.1 kHz.
std::vector<uint8_t> synthesiseJingle() {
  const int32_t rate = 44100;
  const int32_t frames = rate * 1600 / 1000;
  const double starts[] = {0.041, 0.184, 0.334, 0.495, 0.636};
  const double pitches[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
  std::vector<float> pcm(frames, 0.0f);
  for (int note = 0; note < 5; ++note) {
    // The last note fades more slowly than the others, so it carries the tail of the sound.
    const double decay = note == 4 ? 3.0 : 7.0;
    // Each note is added from its own start to the end of the buffer, so earlier notes go on
    // sounding under later ones. The first begins at sample 0.041 * 44100, cut to 1808.
    for (int32_t i = static_cast<int32_t>(starts[note] * rate); i < frames; ++i) {
      double t = static_cast<double>(i) / rate - starts[note];
      double envelope = std::min(1.0, t / 0.004) * std::exp(-t * decay);
      // The second sine is the octave above, at 30 % of the strength of the base pitch.
      double tone = std::sin(2 * M_PI * pitches[note] * t) + 0.3 * std::sin(4 * M_PI * pitches[note] * t);
      pcm[i] += static_cast<float>(0.22 * envelope * tone);
    }
  }
  return platform::media::VorbisEncoder::encode(pcm, 1, rate);
}

const std::string& beepResource() {
  // Built once, on the first call; the start-up registration and getSound both use this string, so
  // the two cannot drift apart.
  static const std::string name = std::string(FlxAssets::BEEP_SOUND) + FlxAssets::SOUND_EXT;
  return name;
}

const std::string& jingleResource() {
  static const std::string name = std::string(FlxAssets::SPLASH_SOUND) + FlxAssets::SOUND_EXT;
  return name;
}

// Turns an error from the library into a plain "no" and never asks about an empty id, so callers
// can test an id without a try block of their own.
bool libraryHas(const std::string& id) {
  try {
    return !id.empty() && Assets::exists(id);
  } catch (const platform::rt::Error&) {
    return false;
  }
}

std::map<std::string, FlxAssets::ImageDrawer>& registeredImages() {
  // Created on first use, so an image can be registered during static start-up whatever the order
  // of the source files.
  static std::map<std::string, FlxAssets::ImageDrawer> images;
  return images;
}

}  // namespace

void FlxAssets::registerBuiltInImage(const std::string& id, ImageDrawer draw) {
  // A null drawer withdraws the id, and a second drawer for the same id replaces the first. The
  // two default ids cannot be replaced here, because builtInImage tests them before this map.
  if (draw)
    registeredImages()[id] = draw;
  else
    registeredImages().erase(id);
}

FlxAssets::BitmapRef FlxAssets::builtInImage(const std::string& id) {
  if (id == DEFAULT_LOGO) return drawDefaultImage();
  if (id == DEFAULT_BUTTON) return drawButtonImage();
  auto found = registeredImages().find(id);
  // The drawer runs on every request. If it returns null, getBitmapData goes on to the library.
  return found != registeredImages().end() ? found->second() : nullptr;
}

bool FlxAssets::exists(const std::string& id) {
  return id == DEFAULT_LOGO || id == DEFAULT_BUTTON || registeredImages().count(id) > 0 || libraryHas(id);
}

std::string FlxAssets::getText(const std::string& id) { return libraryHas(id) ? Assets::getText(id) : std::string(); }

FlxAssets::BitmapRef FlxAssets::getBitmapData(const std::string& id) {
  if (BitmapRef built = builtInImage(id)) return built;
  if (!libraryHas(id)) return nullptr;
  return Assets::getBitmapData(id, false);
}

Ref<platform::media::Sound> FlxAssets::getSound(const std::string& id) {
  // Ids come without the extension: "flixel/sounds/beep" becomes "flixel/sounds/beep.ogg", and an
  // id already ending in ".ogg" would get a second one.
  std::string key = id + SOUND_EXT;
  if (key == beepResource() || key == jingleResource()) {
    // Built-in sounds share the library's cache, under the full key. While it is disabled, each
    // call builds a new sound from the embedded bytes.
    const auto& cache = Assets::get_cache();
    if (cache->enabled)
      if (auto cached = cache->getSound(key)) return cached;
    auto bytes = platform::assets::EmbeddedResources::getBytes(key);
    auto sound = platform::media::Sound::fromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), key);
    if (cache->enabled) cache->setSound(key, sound);
    return sound;
  }
  if (!libraryHas(key)) return nullptr;
  return Assets::getSound(key, true);
}

FlxAssets::BitmapRef FlxAssets::getBitmapFromClass(const platform::rt::ClassInfo* source) {
  // A null class or one that cannot be created gives null, and so does an instance that is not a
  // bitmap.
  if (!source || !source->get_canCreate()) return nullptr;
  return source->create().cast<BitmapData>();
}

FlxAssets::BitmapRef FlxAssets::resolveBitmapData(const FlxGraphicSource& graphic) {
  if (auto bmp = graphic.get_bitmapData()) return bmp;
  if (auto cls = graphic.get_bitmapClass()) return getBitmapFromClass(cls);
  if (graphic.get_isKey()) return getBitmapData(graphic.get_key());
  return nullptr;
}

std::string FlxAssets::resolveKey(const FlxGraphicSource& graphic, const std::string& key) {
  // An explicit key wins over everything the source holds. A bare bitmap has no name, so only such
  // a key can identify it, while all uses of one class share the class's name.
  if (!key.empty()) return key;
  if (graphic.get_bitmapData()) return "";
  if (auto cls = graphic.get_bitmapClass()) return cls->get_name();
  if (graphic.get_isKey()) return graphic.get_key();
  return "";
}

platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> FlxAssets::getVirtualInputFrames() {
  auto bitmap = make<GraphicVirtualInput>();
  auto graphic = flixel::graphics::FlxGraphic::fromBitmapData(bitmap, false);
  auto description = make<VirtualInputData>();
  return flixel::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(graphic, description->toString());
}

void FlxAssets::drawLogo(platform::display::Graphics* graph) {
  // Without a drawing surface this does nothing.
  if (!graph) return;
  struct Polygon {
    uint32_t color;
    std::vector<std::pair<double, double>> points;
  };
  // Every outline repeats its first point at the end and so closes itself. The lists must not be
  // empty, since the loop below moves to the first point before it draws lines from index 1 on.
  const Polygon polygons[] = {
      {0x00B922, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
      {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
      {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
      {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
      {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
  };
  for (const auto& polygon : polygons) {
    graph->beginFill(polygon.color, 1);
    graph->moveTo(polygon.points.front().first, polygon.points.front().second);
    for (size_t i = 1; i < polygon.points.size(); ++i) graph->lineTo(polygon.points[i].first, polygon.points[i].second);
    graph->endFill();
  }
}

int32_t FlxAssets::maxTextureSize() { return platform::gl::GlContext::get_maxTextureSize(); }

void FlxAssets::forgetCachedBitmap(const std::string& id) {
  if (const auto& cache = Assets::get_cache()) cache->removeBitmapData(id);
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxAssets, "flixel.system.FlxAssets") {
  c.staticField("FONT_DEFAULT", &FlxAssets::FONT_DEFAULT);
  c.staticField("FONT_DEBUGGER", &FlxAssets::FONT_DEBUGGER);
  c.staticMethod("resolveBitmapData", &FlxAssets::resolveBitmapData);
  c.staticMethod("resolveKey", &FlxAssets::resolveKey, {""});
  c.staticMethod("getBitmapData", &FlxAssets::getBitmapData);
  c.staticMethod("drawLogo", &FlxAssets::drawLogo);
  c.staticMethod("getSound", &FlxAssets::getSound);
  c.staticMethod("getVirtualInputFrames", &FlxAssets::getVirtualInputFrames);
}

// The names are assigned before registerAlias reads them; the order matters.
RT_STATIC_INIT(FlxAssets_fonts, 0) {
  // A font every machine of this build has (fonts-dejavu).
  flixel::system::FlxAssets::FONT_DEFAULT = "DejaVu Sans";
  flixel::system::FlxAssets::FONT_DEBUGGER = "Monsterrat";
  // The debugger's family is not shipped: its texts draw in the default
  // family, under the debugger's own name.
  platform::text::Font::registerAlias(flixel::system::FlxAssets::FONT_DEBUGGER,
                                      flixel::system::FlxAssets::FONT_DEFAULT);
  // Encoded on first use only.
  platform::assets::EmbeddedResources::add(flixel::system::beepResource(), flixel::system::synthesiseBeep);
  platform::assets::EmbeddedResources::add(flixel::system::jingleResource(), flixel::system::synthesiseJingle);
}

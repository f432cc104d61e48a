/*
 * Shows a short one-shot burst: the style taken at construction names the atlas, constructed()
 * loads it and aims the first splash, and setupNoteSplash() re-aims the same sprite for later
 * notes. The atlas is read again just when the wanted skin differs from textureLoaded, so reuse is
 * cheap. update() kills the sprite once its animation has finished, which leaves it free for
 * another note.
 */
#include "NoteSplash.h"

#include <array>

#include "Note.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxRandom.h"
#include "platform/runtime/ClassBuilder.h"

NoteSplash::NoteSplash(double px, double py, int32_t note) : NoteSplash(nullptr, px, py, note) {}

NoteSplash::NoteSplash(platform::rt::Ref<NoteStyle> style, double px, double py, int32_t note)
    : FlxSprite(px, py), _style(style ? std::move(style) : NoteStyle::current()), _firstNote(note) {}

void NoteSplash::constructed() {
  FlxSprite::constructed();
  loadAnims(_style->splashSkin);
  colorSwap = platform::rt::make<ColorSwap>();
  shader = colorSwap->shader;
  // Pass the raw position: setupNoteSplash shifts it itself, so a point already shifted would move
  // twice.
  setupNoteSplash(x, y, _firstNote);
  antialiasing = _style->antialiasing;
}

void NoteSplash::destroy() {
  colorSwap = nullptr;
  FlxSprite::destroy();
}

std::string NoteSplash::chartSkin() { return NoteStyle::current()->splashSkin; }

void NoteSplash::loadAnims(const std::string& skin) {
  static const std::array<const char*, 4> colors = {"purple", "blue", "green", "red"};
  set_frames(Paths::getSparrowAtlas(skin));
  for (int32_t k = 1; k <= 2; ++k) {
    for (int32_t lane = 0; lane < 4; ++lane) {
      // Lane 2 with k 1 becomes "note2-1" from the prefix "note splash green 1"; setupNoteSplash
      // builds the same names, so change both together.
      animation->addByPrefix("note" + std::to_string(lane) + "-" + std::to_string(k),
                             std::string("note splash ") + colors[static_cast<size_t>(lane)] + " " +
                                 std::to_string(k),
                             24, false);
    }
  }
  textureLoaded = skin;
}

void NoteSplash::setupNoteSplash(double px, double py, int32_t note, const std::optional<std::string>& texture,
                                 double hueColor, double satColor, double brtColor) {
  setPosition(px - Note::swagWidth * 0.95, py - Note::swagWidth);
  set_alpha(0.6);
  const std::string skin = texture.value_or(_style->splashSkin);
  if (!textureLoaded || skin != *textureLoaded) loadAnims(skin);
  if (colorSwap) {
    colorSwap->set_hue(hueColor);
    colorSwap->set_saturation(satColor);
    colorSwap->set_brightness(brtColor);
  }
  offset->set(10, 10);
  // Both ends are included, matching the two variants loadAnims adds.
  const int32_t variant = flixel::FlxG::random->int_(1, 2);
  animation->play("note" + std::to_string(note) + "-" + std::to_string(variant), true);
  // Gives 22 to 26 frames a second, so splashes shown together do not run in step.
  if (auto current = animation->get_curAnim()) current->set_frameRate(24 + flixel::FlxG::random->int_(-2, 2));
}

void NoteSplash::update(double elapsed) {
  if (auto current = animation->get_curAnim()) {
    if (current->finished) kill();
  }
  FlxSprite::update(elapsed);
}

RT_REFLECT(NoteSplash, "NoteSplash") {
  using platform::rt::Value;
  using T = NoteSplash;
  c.constructor<double, double, int32_t>({0.0, 0.0, 0});
  c.field("colorSwap", &T::colorSwap);
  c.field("idleAnim", &T::idleAnim);
  c.field("textureLoaded", &T::textureLoaded);
  c.method("loadAnims", &T::loadAnims);
  // A method pointer carries no C++ default arguments, so they are repeated here.
  c.method("setupNoteSplash", &T::setupNoteSplash, {0, Value(), 0.0, 0.0, 0.0});
  c.method("update", &T::update);
}

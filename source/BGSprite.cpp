/*
 * Builds a stage prop from the values its constructor stored, either as an atlas animation or as a
 * still picture. The choice made in constructed also decides whether dance has anything to play.
 */
#include "BGSprite.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

BGSprite::BGSprite(const std::optional<std::string>& image, double x, double y, double scrollX, double scrollY,
                   const std::optional<std::vector<std::string>>& animationNames, bool loop)
    : FlxSprite(x, y),
      _image(image),
      _scrollX(scrollX),
      _scrollY(scrollY),
      _animationNames(animationNames),
      _loop(loop) {}

void BGSprite::constructed() {
  FlxSprite::constructed();
  // The list's presence decides, not its length: an empty list still loads the atlas, but leaves
  // idleAnim unset and the sprite active.
  if (_animationNames) {
    set_frames(Paths::getSparrowAtlas(_image.value_or("")));
    for (const std::string& name : *_animationNames) {
      animation->addByPrefix(name, name, 24, _loop);
      // True for the first name alone, so {"A", "B"} registers both and starts A as the idle.
      if (!idleAnim) {
        idleAnim = name;
        animation->play(name);
      }
    }
  } else {
    if (_image) loadGraphic(Paths::image(*_image));
    // A still picture: drawn, never updated.
    active = false;
  }
  scrollFactor->set(_scrollX, _scrollY);
  antialiasing = ClientPrefs::globalAntialiasing;
}

void BGSprite::dance(bool force) {
  // A still picture has no idleAnim unless one is assigned from outside, hence the test.
  if (idleAnim) animation->play(idleAnim, force);
}

RT_REFLECT(BGSprite, "BGSprite") {
  using platform::rt::Value;
  using T = BGSprite;
  c.constructor<std::optional<std::string>, double, double, double, double, std::optional<std::vector<std::string>>,
                bool>({Value(), 0.0, 0.0, 1.0, 1.0, Value(), false});
  c.field("idleAnim", &T::idleAnim);
  c.method("dance", &T::dance, {false});
}

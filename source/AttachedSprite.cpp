/*
 * Loads an optional picture, then copies position and scroll factor from sprTracker after its own
 * update each frame, with angle, alpha and visibility copied according to flags. Without a tracker
 * the sprite keeps whatever was set on it.
 */
#include "AttachedSprite.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

AttachedSprite::AttachedSprite(const std::optional<std::string>& image, const std::optional<std::string>& prefix,
                               const std::optional<std::string>& library, bool loop)
    : FlxSprite(0, 0), _image(image), _prefix(prefix), _library(library), _loop(loop) {}

void AttachedSprite::constructed() {
  FlxSprite::constructed();
  // The prefix decides: given one, the atlas is loaded even if the image is null, with "" as its
  // name. The library is used on this path alone.
  if (_prefix) {
    set_frames(Paths::getSparrowAtlas(_image.value_or(""), _library));
    animation->addByPrefix("idle", *_prefix, 24, _loop);
    animation->play(std::string("idle"));
  } else if (_image) {
    loadGraphic(Paths::image(*_image));
  }
  antialiasing = ClientPrefs::globalAntialiasing;
  scrollFactor->set(0, 0);
}

void AttachedSprite::destroy() {
  sprTracker = nullptr;
  FlxSprite::destroy();
}

void AttachedSprite::update(double elapsed) {
  FlxSprite::update(elapsed);
  if (!sprTracker) return;
  setPosition(sprTracker->x + xAdd, sprTracker->y + yAdd);
  // Replaces the (0, 0) set in constructed, so the sprite scrolls with the camera exactly as its
  // tracker does.
  scrollFactor->set(sprTracker->scrollFactor->x, sprTracker->scrollFactor->y);
  if (copyAngle) set_angle(sprTracker->angle + angleAdd);
  // While the flag is on, an alpha set directly is overwritten here; use alphaMult to dim the
  // sprite. A tracker at 0.5 with alphaMult 0.6 gives 0.3.
  if (copyAlpha) set_alpha(sprTracker->alpha * alphaMult);
  if (copyVisible) set_visible(sprTracker->get_visible());
}

RT_REFLECT(AttachedSprite, "AttachedSprite") {
  using platform::rt::Value;
  using T = AttachedSprite;
  c.constructor<std::optional<std::string>, std::optional<std::string>, std::optional<std::string>, bool>(
      {Value(), Value(), Value(), false});
  c.field("sprTracker", &T::sprTracker);
  c.field("xAdd", &T::xAdd);
  c.field("yAdd", &T::yAdd);
  c.field("angleAdd", &T::angleAdd);
  c.field("alphaMult", &T::alphaMult);
  c.field("copyAngle", &T::copyAngle);
  c.field("copyAlpha", &T::copyAlpha);
  c.field("copyVisible", &T::copyVisible);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}

/*
 * Plays a box through four animations, two moves and two resting states. Setting the value starts
 * a move, and the end of that move calls back into animationFinished, which plays the matching
 * resting state. The animation now playing is what decides whether a new move is needed, so the
 * stored value and the picture are kept in step by set_daValue.
 */
#include "CheckboxThingie.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace {

constexpr int32_t FRAME_RATE = 24;

}  // namespace

CheckboxThingie::CheckboxThingie(double x, double y, bool checked) : FlxSprite(x, y), _initial(checked) {}

void CheckboxThingie::constructed() {
  FlxSprite::constructed();
  set_frames(Paths::getSparrowAtlas("checkboxanim"));
  // The trailing 0 keeps the prefix from also matching the frames of "checkbox anim" and "checkbox
  // finish".
  animation->addByPrefix("unchecked", "checkbox0", FRAME_RATE, false);
  animation->addByPrefix("unchecking", "checkbox anim reverse", FRAME_RATE, false);
  animation->addByPrefix("checking", "checkbox anim0", FRAME_RATE, false);
  animation->addByPrefix("checked", "checkbox finish", FRAME_RATE, false);
  antialiasing = ClientPrefs::globalAntialiasing;
  setGraphicSize(platform::rt::toInt32(frameWidth * 0.9));
  // Has to follow the resizing, since the hitbox is taken from the new size.
  updateHitbox();
  // Straight into the resting state: a box made checked does not tick.
  animationFinished(_initial ? "checking" : "unchecking");
  animation->finishCallback = platform::rt::Callable::bind(this, &CheckboxThingie::animationFinished);
  // The resting state already shows the value here, so this only stores it and starts no move.
  set_daValue(_initial);
}

std::optional<std::string> CheckboxThingie::currentAnimation() const { return animation->get_name(); }

void CheckboxThingie::show(const char* name, double x, double y) {
  animation->play(std::string(name), true);
  offset->set(x, y);
}

bool CheckboxThingie::set_daValue(bool value) {
  const std::string now = currentAnimation().value_or("");
  if (value) {
    if (now != "checked" && now != "checking") show("checking", 34, 25);
  } else if (now != "unchecked" && now != "unchecking") {
    show("unchecking", 25, 28);
  }
  return _daValue = value;
}

void CheckboxThingie::animationFinished(const std::string& name) {
  // The names of the resting states match neither case, so the chain ends there.
  if (name == "checking") show("checked", 3, 12);
  else if (name == "unchecking") show("unchecked", 0, 2);
}

void CheckboxThingie::update(double elapsed) {
  if (sprTracker) {
    setPosition(sprTracker->x - 130 + offsetX, sprTracker->y + 30 + offsetY);
    if (copyAlpha) set_alpha(sprTracker->alpha);
  }
  FlxSprite::update(elapsed);
}

void CheckboxThingie::destroy() {
  // Only lets go of the tracked sprite; it is not destroyed with the box.
  sprTracker = nullptr;
  FlxSprite::destroy();
}

RT_REFLECT(CheckboxThingie, "CheckboxThingie") {
  using T = CheckboxThingie;
  c.constructor<double, double, bool>({0.0, 0.0, false});
  c.field("sprTracker", &T::sprTracker);
  c.property("daValue", &T::get_daValue, &T::set_daValue);
  c.field("copyAlpha", &T::copyAlpha);
  c.field("offsetX", &T::offsetX);
  c.field("offsetY", &T::offsetY);
  c.method("animationFinished", &T::animationFinished);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}

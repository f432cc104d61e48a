/*
 * Shows one achievement's picture and keeps it beside a tracked sprite. Both construction and
 * changeAchievement go through reloadAchievementImage, which picks the picture for the current
 * tag.
 */
#include "AttachedAchievement.h"

#include "AchievementObject.h"
#include "Achievements.h"
#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/ClassBuilder.h"

// Just stores the name; the picture is loaded in constructed.
AttachedAchievement::AttachedAchievement(double x, double y, std::string name) : FlxSprite(x, y), tag(std::move(name)) {}

void AttachedAchievement::constructed() {
  FlxSprite::constructed();
  changeAchievement(tag);
  antialiasing = ClientPrefs::globalAntialiasing;
}

void AttachedAchievement::destroy() {
  sprTracker = nullptr;
  FlxSprite::destroy();
}

void AttachedAchievement::changeAchievement(const std::string& newTag) {
  tag = newTag;
  reloadAchievementImage();
}

void AttachedAchievement::reloadAchievementImage() {
  // The unlock state is read at this moment, so an achievement unlocked later keeps the lock
  // picture until the next reload.
  if (Achievements::isAchievementUnlocked(tag))
    AchievementObject::loadIcon(*this, tag);
  else
    loadGraphic(Paths::image("lockedachievement"));
  scale->set(0.7, 0.7);
  // The hitbox follows the scaled frame, so this comes after both the load and the scale: a 150
  // pixel wide picture gets a width of 105.
  updateHitbox();
}

void AttachedAchievement::update(double elapsed) {
  // A line at (200, 100) puts the icon at (70, 125).
  if (sprTracker) setPosition(sprTracker->x - 130, sprTracker->y + 25);
  FlxSprite::update(elapsed);
}

RT_REFLECT(AttachedAchievement, "AttachedAchievement") {
  using T = AttachedAchievement;
  c.constructor<double, double, std::string>({0.0, 0.0, platform::rt::Value("")});
  c.field("sprTracker", &T::sprTracker);
  c.field("tag", &T::tag);
  c.method("changeAchievement", &T::changeAchievement);
  c.method("reloadAchievementImage", &T::reloadAchievementImage);
}

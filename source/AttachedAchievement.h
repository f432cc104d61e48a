#pragma once
// The icon beside a line of the achievements menu: the achievement's own
// picture once it is unlocked, the lock picture before, at 0.7 scale,
// following its line as the line moves.

#include <string>

#include "engine/core/FlxSprite.h"

class AttachedAchievement : public flixel::FlxSprite {
  RT_DECLARE_CLASS(AttachedAchievement, flixel::FlxSprite)
 public:
  AttachedAchievement(double x = 0, double y = 0, std::string name = "");
  void constructed() override;
  void destroy() override;
  void update(double elapsed) override;

  void changeAchievement(const std::string& tag);
  void reloadAchievementImage();

  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  std::string tag;
};

#pragma once
// The pop-up that announces an unlocked achievement: a black panel with the
// icon, the name and the description at the top left of a camera. It fades
// in over 0.5 s, stays 2.5 s, fades out over 0.5 s and then calls
// `onFinish` once. Destroying it earlier cancels the fade: `onFinish` then
// never runs. Building it saves the settings, which writes the unlocks.

#include <string>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Callable.h"

class AchievementObject : public flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite> {
  RT_DECLARE_CLASS(AchievementObject, flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>)
 public:
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr double SHOWN_SECONDS = 2.5;

  // Without a camera it draws on the engine's default cameras.
  explicit AchievementObject(std::string name, platform::rt::Ref<flixel::FlxCamera> camera = nullptr);
  void constructed() override;
  void destroy() override;

  // Loads the icon of `id` into `sprite`: its cell of "achievementgrid", or
  // cell 0 of a mod achievement's own image.
  static void loadIcon(flixel::FlxSprite& sprite, const std::string& id);

  platform::rt::Callable onFinish;
  platform::rt::Ref<flixel::tweens::FlxTween> alphaTween;

 private:
  void fadedIn();
  void fadedOut();

  std::string _name;
  platform::rt::Ref<flixel::FlxCamera> _camera;
};

#pragma once
// The small head of a character beside the health bar and in song lists:
// one image of two pictures side by side, frame 0 the normal look and
// frame 1 the losing look (the frame rate 0 keeps frame 0 until someone
// selects frame 1). Images are "icons/<name>", or in the older naming
// "icons/icon-<name>", with "icons/icon-face" as the last resort. With a
// tracker set, the icon sits beside it every frame.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"

class HealthIcon : public flixel::FlxSprite {
  RT_DECLARE_CLASS(HealthIcon, flixel::FlxSprite)
 public:
  // A null name counts as "bf". The icon stays fixed on the screen.
  explicit HealthIcon(const std::optional<std::string>& character = std::string("bf"), bool isPlayer = false);
  void constructed() override;
  void destroy() override;

  // Loads the icon of that name; nothing when it is the one loaded.
  void changeIcon(const std::string& character);
  // Between "bf-old" and "bf".
  void swapOldIcon();
  const std::string& getCharacter() const { return char_; }

  // Beside the tracker (10 px right of it, 30 px above its top), when set.
  void update(double elapsed) override;
  // The sprite's own hitbox, then the icon's centring offsets.
  void updateHitbox() override;

  // The image key a name loads.
  static std::string iconKey(const std::string& character);

  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  bool isOldIcon = false;
  bool isPlayer = false;
  // The name loaded (not the image key actually found).
  std::string char_;
  std::vector<double> iconOffsets = {0, 0};

 private:
  std::string _initial;
};

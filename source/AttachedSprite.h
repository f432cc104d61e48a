#pragma once
// A sprite that follows another: its position plus an offset and its
// scroll factor every frame, and on request its angle, transparency and
// visibility. Frames for bars and widgets.

#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"

class AttachedSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(AttachedSprite, flixel::FlxSprite)
 public:
  // With a prefix, an atlas image playing "idle" from it; otherwise a
  // plain image, or nothing. Fixed on the screen until it follows something.
  explicit AttachedSprite(const std::optional<std::string>& image = std::nullopt,
                          const std::optional<std::string>& prefix = std::nullopt,
                          const std::optional<std::string>& library = std::nullopt, bool loop = false);
  void constructed() override;
  void destroy() override;

  void update(double elapsed) override;

  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  double xAdd = 0;
  double yAdd = 0;
  double angleAdd = 0;
  double alphaMult = 1;
  bool copyAngle = true;
  bool copyAlpha = true;
  bool copyVisible = false;

 private:
  std::optional<std::string> _image, _prefix, _library;
  bool _loop;
};

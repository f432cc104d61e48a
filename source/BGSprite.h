#pragma once
// The general stage prop: a still image (drawn but not updated), or an
// animated atlas image whose first animation is its idle, replayed by
// `dance` on beats.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"

class BGSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(BGSprite, flixel::FlxSprite)
 public:
  // Each name of `animationNames` is a prefix animation of that name at 24
  // frames per second; a null image makes a prop without a picture.
  BGSprite(const std::optional<std::string>& image, double x = 0, double y = 0, double scrollX = 1,
           double scrollY = 1, const std::optional<std::vector<std::string>>& animationNames = std::nullopt,
           bool loop = false);
  void constructed() override;

  // Plays the idle animation, from its start when forced; nothing without one.
  void dance(bool force = false);

  std::optional<std::string> idleAnim;

 private:
  std::optional<std::string> _image;
  double _scrollX, _scrollY;
  std::optional<std::vector<std::string>> _animationNames;
  bool _loop;
};

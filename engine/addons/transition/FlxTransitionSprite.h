#pragma once
// One tile of the tile transition: a sprite cut from a tile strip that, once
// started, waits its delay and then grows to full cover ("in") or shrinks to
// nothing ("out"). Its status tells what it shows or is doing.
//
// A strip of fewer than three frames has no growing frames: the tile then
// goes straight to its end picture, so a transition still finishes.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"
#include "engine/system/FlxGraphicSource.h"
#include "platform/runtime/Value.h"

namespace flixel::addons::transition {

class FlxTransitionSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxTransitionSprite, flixel::FlxSprite)
 public:
  // Without a graphic the built-in diamond strip, in 32 x 32 frames.
  FlxTransitionSprite(double x = 0, double y = 0, double delay = 0, flixel::system::FlxGraphicSource graphic = {},
                      int32_t graphicWidth = 32, int32_t graphicHeight = 32, int32_t frameRate = 40);
  void constructed() override;

  void start(int32_t newStatus);
  void setStatus(int32_t status);
  void startStatus(int32_t status) { setStatus(status); }
  void update(double elapsed) override;
  void onTime();
  void onFinishAnim(platform::rt::Value name);

  // The animation a status shows; none for a value that is no status.
  static std::optional<std::string> animationFor(int32_t status);

  double _delay;
  double _count = 0;
  bool _starting = true;
  bool _finished = false;
  int32_t status;
  int32_t _newStatus;

 private:
  flixel::system::FlxGraphicSource _initGraphic;
  int32_t _initWidth;
  int32_t _initHeight;
  int32_t _frameRate;
};

}  // namespace flixel::addons::transition

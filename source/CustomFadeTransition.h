#pragma once
// The wipe between screens: a vertical gradient slides down the screen
// with a solid black block attached, uncovering a screen that has just
// opened (in) or covering the one being left (out). An out-wipe calls
// finishCallback when the screen is covered; the screen base sets it to
// the switch it was asked for.
//
// The callback runs once per switch: it is cleared when called, and a wipe
// destroyed before it finished (another switch replaced it) calls the one
// in force then, which is the switch asked for last.
//
// Both sprites are one-pixel graphics stretched by scale, so a camera
// zoomed far out (a wipe of up to 25600 x 14800) allocates no big bitmap.

#include "MusicBeatSubstate.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"

class CustomFadeTransition : public MusicBeatSubstate {
  RT_DECLARE_CLASS(CustomFadeTransition, MusicBeatSubstate)
 public:
  // The zoom range the wipe is sized for.
  static constexpr double MIN_ZOOM = 0.05;
  static constexpr double MAX_ZOOM = 1;
  // Rows of the gradient graphic; its height on screen comes from scale.
  static constexpr int32_t GRADIENT_ROWS = 256;

  explicit CustomFadeTransition(double duration = 0.7, bool isTransIn = false);
  void constructed() override;

  void update(double elapsed) override;
  void destroy() override;

  // Called once the out-wipe covers the screen; cleared when called.
  static platform::rt::Callable finishCallback;
  // The camera the next wipe alone is drawn on; cleared by that wipe.
  static platform::rt::Ref<flixel::FlxCamera> nextCamera;

  bool isTransIn;
  platform::rt::Ref<flixel::FlxSprite> transGradient;
  platform::rt::Ref<flixel::FlxSprite> transBlack;
  // The out-wipe's tween; null for an in-wipe.
  platform::rt::Ref<flixel::tweens::FlxTween> leTween;

  // The wipe's size for a camera zoom: the screen at that zoom, clamped.
  static void sizeFor(double zoom, int32_t& width, int32_t& height);

 private:
  void onInComplete(platform::rt::Ref<flixel::tweens::FlxTween> tween);
  void onOutComplete(platform::rt::Ref<flixel::tweens::FlxTween> tween);
  static void runFinishCallback();
  void attachBlock();

  double _duration;
  bool _outFinished = false;
};

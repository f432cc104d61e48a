#pragma once
// A named sequence of frame indices played at a frame rate, once or looping,
// forwards or backwards. The frame list is shared, not copied: whoever holds
// the same list sees later appends.
//
// The finish callback fires once each time the animation comes to its end
// (or is told to finish or reset), never again while it stays finished.

#include <cstdint>
#include <string>

#include "engine/graphics/animation/FlxBaseAnimation.h"
#include "platform/runtime/List.h"

namespace flixel::animation {

class FlxAnimation : public FlxBaseAnimation {
  RT_DECLARE_CLASS(FlxAnimation, FlxBaseAnimation)
 public:
  using FrameList = platform::rt::List<int32_t>;

  FlxAnimation(FlxAnimationController* parent, std::string name, platform::rt::Ref<FrameList> frames,
               double frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

  // Resumes a running animation of the same direction unless forced;
  // otherwise restarts at `frame` (clamped, mirrored when reversed, random
  // when negative).
  void play(bool force = false, bool reversed = false, int32_t frame = 0);
  void pause() { paused = true; }
  void resume() { paused = false; }
  // Finished and paused, without a callback.
  void stop();
  void finish();
  void reset();
  void restart();
  void reverse();

  int32_t get_curFrame() const { return curFrame; }
  int32_t set_curFrame(int32_t frame);
  double get_frameRate() const { return frameRate; }
  double set_frameRate(double value);
  int32_t get_numFrames() const { return frames ? frames->get_length() : 0; }

  void update(double elapsed) override;
  platform::rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;
  void destroy() override;

  double frameRate = 0;
  int32_t curFrame = 0;
  // Seconds per frame; 0 never advances.
  double delay = 0;
  bool finished = true;
  bool paused = true;
  bool looped = true;
  bool reversed = false;
  bool flipX = false;
  bool flipY = false;
  platform::rt::Ref<FrameList> frames;
  double _frameTimer = 0;

 private:
  void reportFinish();

  // The finish of the current run has been told (or the run was stopped).
  bool _finishReported = false;
};

}  // namespace flixel::animation

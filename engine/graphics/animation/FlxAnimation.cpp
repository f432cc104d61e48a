/*
 * Moves a position through a list of frame indices as time passes and tells the parent controller
 * when a run ends. Both play and update move through set_curFrame, which settles the range, hands
 * the resulting index to the base class and then reports a finish. The finished and
 * _finishReported flags decide whether a callback is still owed, so a method that ends a run sets
 * them before calling set_curFrame.
 */
#include "engine/graphics/animation/FlxAnimation.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxRandom.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::animation {

using platform::rt::make;
using platform::rt::Ref;

FlxAnimation::FlxAnimation(FlxAnimationController* parentController, std::string animName, Ref<FrameList> frameList,
                           double rate, bool loop, bool flipXValue, bool flipYValue)
    : FlxBaseAnimation(parentController, std::move(animName)) {
  // Starts finished and paused, so update does nothing until play. The position is written
  // directly, so construction runs no callback.
  curFrame = 0;
  _frameTimer = 0;
  reversed = false;
  finished = true;
  paused = true;
  set_frameRate(rate);
  looped = loop;
  flipX = flipXValue;
  frames = std::move(frameList);
  flipY = flipYValue;
}

void FlxAnimation::play(bool force, bool reverse, int32_t frame) {
  if (!force && !finished && reversed == reverse) {
    paused = false;
    finished = false;
    return;
  }
  paused = false;
  reversed = reverse;
  _frameTimer = 0;
  finished = delay == 0;
  _finishReported = false;
  int32_t max = get_numFrames() - 1;
  int32_t position;
  if (frame < 0) {
    position = FlxG::random->int_(0, max);
  } else {
    position = frame > max ? max : frame;
    // The requested frame counts from the start of the run: with 4 frames in reverse, frame 1
    // becomes position 2.
    if (reverse) position = max - position;
  }
  set_curFrame(position);
  // A zero delay finishes at once; set_curFrame has told it already.
  if (finished) reportFinish();
}

void FlxAnimation::stop() {
  finished = true;
  paused = true;
  // Marking the finish as told keeps later set_curFrame calls silent. finish and reset clear the
  // mark again so that their callback does run.
  _finishReported = true;
}

void FlxAnimation::finish() {
  stop();
  _finishReported = false;
  set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void FlxAnimation::reset() {
  stop();
  _finishReported = false;
  set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void FlxAnimation::restart() { play(true, reversed, 0); }

void FlxAnimation::reverse() {
  // A running animation turns round where it is; a finished one starts again from the end that is
  // now its start.
  reversed = !reversed;
  if (finished) play(false, reversed, 0);
}

void FlxAnimation::reportFinish() {
  FlxAnimationController* owner = parent.get();
  if (!finished || !owner || _finishReported) return;
  // Set before the call, since the callback may play this animation again and so clear the flag
  // for a new run.
  _finishReported = true;
  owner->fireFinishCallback(name);
}

int32_t FlxAnimation::set_curFrame(int32_t frame) {
  int32_t max = get_numFrames() - 1;
  // Distance from the start in the direction of play. With 4 frames in reverse, frame 3 gives 0
  // and frame -1 gives 4, which is past the end and finishes a run that does not loop.
  int64_t fromStart = reversed ? static_cast<int64_t>(max) - frame : frame;
  if (fromStart < 0) {
    curFrame = FlxG::random->int_(0, max);
  } else if (!looped && fromStart > max) {
    finished = true;
    curFrame = reversed ? 0 : max;
  } else {
    curFrame = frame;
  }
  int32_t index = frames ? frames->at(curFrame) : 0;
  set_curIndex(index);
  reportFinish();
  return frame;
}

double FlxAnimation::set_frameRate(double value) {
  frameRate = value;
  delay = value > 0 ? 1.0 / value : 0;
  return value;
}

void FlxAnimation::update(double elapsed) {
  if (delay == 0 || finished || paused) return;
  _frameTimer += elapsed;
  // Catches up after a long tick: at 10 frames a second, 0.25 elapsed takes two steps and keeps
  // about 0.05 for the next tick.
  while (_frameTimer > delay && !finished) {
    _frameTimer -= delay;
    int32_t last = get_numFrames() - 1;
    if (reversed) set_curFrame(looped && curFrame == 0 ? last : curFrame - 1);
    else set_curFrame(looped && curFrame == last ? 0 : curFrame + 1);
    // A callback may have destroyed this animation.
    if (!frames) return;
  }
}

Ref<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* newParent) {
  // The copy shares the frame list but not the progress: it starts unplayed.
  return make<FlxAnimation>(newParent, name, frames, frameRate, looped, flipX, flipY);
}

void FlxAnimation::destroy() {
  frames = nullptr;
  name.clear();
  FlxBaseAnimation::destroy();
}

}  // namespace flixel::animation

RT_REFLECT(flixel::animation::FlxAnimation, "flixel.animation.FlxAnimation") {
  c.property("frameRate", &FlxAnimation::get_frameRate, &FlxAnimation::set_frameRate, &FlxAnimation::frameRate);
  c.property("curFrame", &FlxAnimation::get_curFrame, &FlxAnimation::set_curFrame, &FlxAnimation::curFrame);
  c.property("numFrames", &FlxAnimation::get_numFrames);
  c.field("delay", &FlxAnimation::delay);
  c.field("finished", &FlxAnimation::finished);
  c.field("paused", &FlxAnimation::paused);
  c.field("looped", &FlxAnimation::looped);
  c.field("reversed", &FlxAnimation::reversed);
  c.field("flipX", &FlxAnimation::flipX);
  c.field("flipY", &FlxAnimation::flipY);
  c.field("frames", &FlxAnimation::frames);
  c.field("_frameTimer", &FlxAnimation::_frameTimer);
  c.method("play", &FlxAnimation::play, {false, false, 0});
  c.method("pause", &FlxAnimation::pause);
  c.method("resume", &FlxAnimation::resume);
  c.method("stop", &FlxAnimation::stop);
  c.method("finish", &FlxAnimation::finish);
  c.method("reset", &FlxAnimation::reset);
  c.method("restart", &FlxAnimation::restart);
  c.method("reverse", &FlxAnimation::reverse);
  c.method("destroy", &FlxAnimation::destroy);
}

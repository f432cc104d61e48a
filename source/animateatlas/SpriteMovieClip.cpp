/*
 * Turns elapsed milliseconds into whole frame steps of one symbol tree. Time collects in
 * frameElapsed, and update spends it one frame duration at a time by calling nextFrame or
 * prevFrame on the symbol, which then recomposes itself. The rate comes from the clip's own value
 * if set, else through the symbol from its library.
 */
#include "animateatlas/SpriteMovieClip.h"

#include <cmath>

#include "platform/runtime/ClassBuilder.h"

namespace animateatlas::displayobject {

SpriteMovieClip::SpriteMovieClip(platform::rt::Ref<SpriteSymbol> s) : symbol(std::move(s)) {}

void SpriteMovieClip::constructed() {
  Sprite::constructed();
  if (symbol) addChild(symbol);
}

double SpriteMovieClip::get_framerate() const {
  if (_framerate) return *_framerate;
  return symbol ? symbol->libraryFrameRate() : 24;
}

// A label the symbol lacks gives frame -1, which set_currentFrame wraps to the last frame.
std::string SpriteMovieClip::set_currentLabel(const std::string& label) {
  symbol->set_currentFrame(symbol->getFrame(label));
  return label;
}

void SpriteMovieClip::update(double passedTime) {
  double rate = get_framerate();
  // A clock without a positive rate (or with no time) would step forever.
  if (!(rate > 0) || !std::isfinite(rate) || !std::isfinite(passedTime) || !symbol) return;
  frameElapsed += passedTime;
  double duration = 1000 / rate;
  // At 24 frames per second a frame lasts about 41.7 ms, so 100 ms steps twice and leaves about
  // 16.7. Exactly one duration does not step yet.
  while (frameElapsed > duration) {
    frameElapsed -= duration;
    symbol->nextFrame();
  }
  // The remainder keeps its sign: 30 ms forward and then 50 back leaves -20 and steps nothing.
  while (frameElapsed < -duration) {
    frameElapsed += duration;
    symbol->prevFrame();
  }
}

}  // namespace animateatlas::displayobject

RT_REFLECT(animateatlas::displayobject::SpriteMovieClip, "animateatlas.displayobject.SpriteMovieClip") {
  c.constructor<platform::rt::Ref<SpriteSymbol>>();
  c.field("symbol", &SpriteMovieClip::symbol);
  c.field("frameElapsed", &SpriteMovieClip::frameElapsed);
  c.property("framerate", &SpriteMovieClip::get_framerate, &SpriteMovieClip::set_framerate);
  c.property("currentLabel", &SpriteMovieClip::get_currentLabel, &SpriteMovieClip::set_currentLabel);
  c.property("currentFrame", &SpriteMovieClip::get_currentFrame, &SpriteMovieClip::set_currentFrame);
  c.property("type", &SpriteMovieClip::get_type, &SpriteMovieClip::set_type);
  c.property("loopMode", &SpriteMovieClip::get_loopMode, &SpriteMovieClip::set_loopMode);
  c.property("symbolName", &SpriteMovieClip::get_symbolName);
  c.property("numLayers", &SpriteMovieClip::get_numLayers);
  c.property("numFrames", &SpriteMovieClip::get_numFrames);
  c.method("update", &SpriteMovieClip::update);
  c.method("getFrame", &SpriteMovieClip::getFrame);
  c.method("getFrameLabels", &SpriteMovieClip::getFrameLabels);
}

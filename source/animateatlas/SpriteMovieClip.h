#pragma once
// A playing texture-atlas animation: the top symbol instance (its only
// child) with a frame rate and a clock. Everything but the frame rate is
// the symbol's; without a rate of its own the clip follows the library's.
// A rate of 0 or less (or not a number) stands the clock still.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "animateatlas/SpriteSymbol.h"
#include "platform/display/Sprite.h"

namespace animateatlas::displayobject {

class SpriteMovieClip : public platform::display::Sprite {
  RT_DECLARE_CLASS(SpriteMovieClip, platform::display::Sprite)
 public:
  explicit SpriteMovieClip(platform::rt::Ref<SpriteSymbol> symbol = nullptr);
  void constructed() override;

  // Steps by whole frames for the milliseconds passed (back for a negative
  // time); the remainder carries over.
  void update(double passedTime);

  double get_framerate() const;
  double set_framerate(double value) { return *(_framerate = value); }
  std::optional<std::string> get_currentLabel() const { return symbol->get_currentLabel(); }
  std::string set_currentLabel(const std::string& label);
  int32_t get_currentFrame() const { return symbol->get_currentFrame(); }
  int32_t set_currentFrame(int32_t value) { return symbol->set_currentFrame(value); }
  const std::string& get_type() const { return symbol->get_type(); }
  std::string set_type(const std::string& value) { return symbol->set_type(value); }
  const std::string& get_loopMode() const { return symbol->get_loopMode(); }
  std::string set_loopMode(const std::string& value) { return symbol->set_loopMode(value); }
  const std::string& get_symbolName() const { return symbol->get_symbolName(); }
  int32_t get_numLayers() const { return symbol->get_numLayers(); }
  int32_t get_numFrames() const { return symbol->get_numFrames(); }
  const std::vector<platform::display::Sprite*>& get_layers() const { return symbol->get_layers(); }

  int32_t getFrame(const std::string& label) const { return symbol->getFrame(label); }
  std::vector<std::string> getFrameLabels() const { return symbol->getFrameLabels(); }

  platform::rt::Ref<SpriteSymbol> symbol;
  double frameElapsed = 0;

 private:
  std::optional<double> _framerate;
};

}  // namespace animateatlas::displayobject

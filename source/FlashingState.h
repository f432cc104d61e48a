#pragma once
// The one-question screen before the first title: the game has flashing
// lights; accept switches them off (and saves), back goes on with them.
// Either way a new title follows, without fades.

#include <string>

#include "MusicBeatState.h"
#include "engine/text/FlxText.h"

class FlashingState : public MusicBeatState {
  RT_DECLARE_CLASS(FlashingState, MusicBeatState)
 public:
  static const std::string WARNING;
  // The warning as drawn: centred lines, without the tabs of its text.
  static std::string shownWarning();
  // The question was answered in this run.
  static bool leftState;

  FlashingState() = default;
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  platform::rt::Ref<flixel::text::FlxText> warnText;

 private:
  void onFlickerDone(platform::rt::Value flicker);
  void toTitle(platform::rt::Value unused = platform::rt::Value());
};

#pragma once
// The first screen. Until the title screen proper comes with the menus it
// is a stand-in: its creation runs the foundation's steps in the title
// screen's order (players, settings slot, settings, resolution, scores,
// completed weeks), then it fades in showing the loaded settings and the
// lane keys, and a square that pulses on every beat of a 100 bpm clock
// advanced by the frame time. Accept reloads the screen.
//
// Its statics are the engine's volume keys, which the settings write.

#include <cstdint>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/Ref.h"

class TitleState : public MusicBeatState {
  RT_DECLARE_CLASS(TitleState, MusicBeatState)
 public:
  static constexpr double TITLE_BPM = 100;
  static constexpr uint32_t BACKGROUND = 0xFF1F2C48u;

  TitleState() = default;

  void create() override;
  void update(double elapsed) override;
  void beatHit() override;
  void destroy() override;

  static std::vector<int32_t> muteKeys;
  static std::vector<int32_t> volumeDownKeys;
  static std::vector<int32_t> volumeUpKeys;

  // The graphics page's resolution routine, applied at start-up.
  static void applyResolution();
  // The settings and lane keys as the screen shows them.
  static std::string describeSettings();

  // Beats seen by this screen.
  int32_t beatCount = 0;
  platform::rt::Ref<flixel::FlxSprite> background;
  platform::rt::Ref<flixel::text::FlxText> settingsText;
  platform::rt::Ref<flixel::FlxSprite> pulse;

 private:
  void runFoundationSteps();
  bool _leaving = false;
};

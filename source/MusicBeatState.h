#pragma once
// The base of every game screen. Each frame it derives the song step and
// beat from the song clock (with the note offset) and calls stepHit, at
// most once a frame, when the step changed and is above 0; stepHit calls
// beatHit on every fourth step. It owns the scale modes of the settings,
// fades in on opening and out on switchState/resetState, lets Alt+Enter
// leave full screen under the adaptive scale mode, and hands window focus
// to the video player.

#include <cstdint>
#include <string>

#include "Controls.h"
#include "engine/core/FlxState.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"
#include "platform/ui/kit/FlxUIState.h"

class MusicBeatState : public flixel::addons::ui::FlxUIState {
  RT_DECLARE_CLASS(MusicBeatState, flixel::addons::ui::FlxUIState)
 public:
  using TransitionData = flixel::addons::transition::TransitionData;
  using ScaleMode = flixel::system::scaleModes::BaseScaleMode;

  // Fade lengths, in seconds.
  static constexpr double FADE_OUT = 0.7;
  static constexpr double FADE_IN = 1.0;

  explicit MusicBeatState(platform::rt::Ref<TransitionData> transIn = nullptr,
                          platform::rt::Ref<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void onFocusLost() override;
  void onFocus() override;
  virtual void stepHit();
  virtual void beatHit() {}

  void updateCurStep();
  void updateBeat();
  // Applies ClientPrefs::screenScaleMode: "LETTERBOX", "PAN", "STRETCH" or
  // "ADAPTIVE" (exact text); anything else leaves the scale mode alone.
  void fixAspectRatio();

  // Changes screens with the fade-out; straight through the engine when
  // skipNextTransIn is set, or when the current state is not a screen.
  static void switchState(platform::rt::Ref<flixel::FlxState> nextState);
  // A new instance of the current screen's class, after the fade-out.
  static void resetState();
  // The engine's current state when it is a screen, else null.
  static platform::rt::Ref<MusicBeatState> getState();
  // The screen created last, while it lives.
  static platform::rt::Ref<MusicBeatState> get_musInstance() { return musInstance.lock(); }
  static platform::rt::WeakRef<MusicBeatState> musInstance;

  // floor(step / 4), also for negative steps.
  static int32_t beatOf(int32_t step);

  // The first player's controls; null before the players exist.
  platform::rt::Ref<Controls> get_controls() const;

  double lastBeat = 0;
  double lastStep = 0;
  int32_t curStep = 0;
  int32_t curBeat = 0;
  double scaleRatio = 1;
  platform::rt::Ref<ScaleMode> modeRatio;
  platform::rt::Ref<ScaleMode> modeStage;
};

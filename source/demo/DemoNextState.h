#pragma once
// The second demonstration screen, reached through the first one's "OK"
// button: it fades in, shows a time-style bar filling up, and its "Back"
// button returns to the first screen with a tile sweep.

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/ui/FlxButton.h"
#include "platform/runtime/Record.h"

namespace demo {

class DemoNextState : public flixel::addons::transition::FlxTransitionableState {
  RT_DECLARE_CLASS(DemoNextState, flixel::addons::transition::FlxTransitionableState)
 public:
  static constexpr double BACK_X = 600;
  static constexpr double BACK_Y = 420;
  // Seconds the time bar takes to fill, then starts again.
  static constexpr double SONG_LENGTH = 8.0;

  DemoNextState();

  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  platform::rt::Ref<flixel::text::FlxText> title;
  platform::rt::Ref<flixel::ui::FlxBar> timeBar;
  platform::rt::Ref<flixel::ui::FlxButton> backButton;
  platform::rt::Ref<platform::rt::Record> song;

 private:
  void goBack();
  double _time = 0;
};

}  // namespace demo

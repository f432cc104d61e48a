#pragma once
// The options screen: six entries between ">" and "<" selectors. Each
// opens a settings page over this screen, except the delay and combo
// calibration, which is a screen of its own. The settings are saved when
// this screen is built and whenever one of its pages closes.
//
// Entries whose screens are not built yet trace a line and leave the menu
// usable.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/runtime/Ref.h"

namespace options {

class OptionsState : public MusicBeatState {
  RT_DECLARE_CLASS(OptionsState, MusicBeatState)
 public:
  // The selected entry, kept across visits.
  static int32_t curSelected;
  // Kept free on each side of an entry for its selector: ">" stands 63
  // left of it, "<" 15 right of it and is about 55 wide.
  static constexpr double SELECTOR_ROOM = 90;

  explicit OptionsState(platform::rt::Ref<TransitionData> transIn = nullptr,
                        platform::rt::Ref<TransitionData> transOut = nullptr);
  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;
  void destroy() override;

  void changeSelection(int32_t change = 0);
  void openSelectedSubstate(const std::string& label);

  std::vector<std::string> options;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  platform::rt::Ref<Alphabet> selectorLeft;
  platform::rt::Ref<Alphabet> selectorRight;
  platform::rt::Ref<flixel::FlxSprite> bg;
};

}  // namespace options

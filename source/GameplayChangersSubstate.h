#pragma once
// The gameplay modifiers over free play or the story menu: scroll type and
// speed, health gain and loss, instant death on a miss, practice mode and
// bot play, each a row of ClientPrefs.gameplaySettings changed at once.
// Back closes it and saves the settings.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "AttachedText.h"
#include "CheckboxThingie.h"
#include "GameplayOption.h"
#include "MusicBeatSubstate.h"
#include "options/OptionRowInput.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/runtime/Ref.h"

class GameplayChangersSubstate : public MusicBeatSubstate, public options::OptionRowInput {
  RT_DECLARE_CLASS(GameplayChangersSubstate, MusicBeatSubstate)
 public:
  GameplayChangersSubstate() = default;
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  void getOptions();
  void changeSelection(int32_t change = 0);
  platform::rt::Ref<GameplayOption> getOptionByName(const std::string& name) const;
  void updateTextFrom(const platform::rt::Ref<GameplayOption>& option);
  void reloadCheckboxes() override;
  void resetRows() override;

  platform::rt::Ref<GameplayOption> curOption;
  int32_t curSelected = 0;
  std::vector<platform::rt::Ref<GameplayOption>> optionsArray;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  platform::rt::Ref<flixel::group::FlxTypedGroup<CheckboxThingie>> checkboxGroup;
  platform::rt::Ref<flixel::group::FlxTypedGroup<AttachedText>> grpTexts;
  platform::rt::Ref<flixel::FlxSprite> bg;

 private:
  // The scroll speed's bound and format follow the scroll type.
  void fitScrollSpeed(bool constant);
  void rowStepped(options::Option& row) override;
};

#pragma once
// The option-list page over the options screen: one row per setting in
// sprite-font text, a check box or a value beside each, the description of
// the selected row in a box at the bottom, and, for rows that ask for it, a
// dancing preview character. Up and down select, Enter toggles a check box,
// left and right step a value (held, it runs on after half a second), the
// reset key restores every row of the page, Back closes it.
//
// A page sets `title`, `rpcTitle` and its rows in its own constructor; the
// page itself is built once that has finished.
//
// The rows show only in the list's own room, between the title and the
// description's box: a row gliding past either is cut at its edge rather
// than drawn over the title or under the box. The description keeps its
// place unless its box would cover the next row; it then stands lower, as
// far as the screen allows.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "AttachedText.h"
#include "Character.h"
#include "CheckboxThingie.h"
#include "MusicBeatSubstate.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/text/FlxText.h"
#include "options/Option.h"
#include "options/OptionRowInput.h"
#include "platform/runtime/Ref.h"

namespace options {

class BaseOptionsMenu : public MusicBeatSubstate, public OptionRowInput {
  RT_DECLARE_CLASS(BaseOptionsMenu, MusicBeatSubstate)
 public:
  BaseOptionsMenu() = default;
  void constructed() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  void addOption(platform::rt::Ref<Option> option);
  void changeSelection(int32_t change = 0);
  void updateTextFrom(const platform::rt::Ref<Option>& option);
  void reloadBoyfriend();
  void reloadCheckboxes() override;
  // Every row back to its default, each row's callback run, one sound.
  void resetRows() override;

  platform::rt::Ref<Option> curOption;
  int32_t curSelected = 0;
  std::vector<platform::rt::Ref<Option>> optionsArray;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  platform::rt::Ref<flixel::group::FlxTypedGroup<CheckboxThingie>> checkboxGroup;
  platform::rt::Ref<flixel::group::FlxTypedGroup<AttachedText>> grpTexts;
  platform::rt::Ref<Character> boyfriend;
  platform::rt::Ref<flixel::FlxSprite> bg;
  platform::rt::Ref<flixel::FlxSprite> descBox;
  platform::rt::Ref<flixel::text::FlxText> descText;
  platform::rt::Ref<Alphabet> titleText;
  std::string title;
  std::string rpcTitle;

 protected:
  void buildRow(int32_t index, const platform::rt::Ref<Option>& option);

 private:
  void placeDescription();
  // Cuts every row's glyphs and check boxes to the list's room.
  void keepRowsInTheList();

  // Where the list's room begins: just below the title's ink.
  double _listTop = 0;
};

}  // namespace options

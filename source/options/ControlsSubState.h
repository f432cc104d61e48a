#pragma once
// The key-binding page: every control with its two keys, in four sections,
// and a row that restores the built-in keys. Enter on a control waits for
// the next key (any key, Back and Enter included) and binds it to the
// active column; left and right switch the column; after five seconds
// without a key the wait ends with nothing changed. The game's controls
// take the new keys when the page closes.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "AttachedText.h"
#include "MusicBeatSubstate.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/runtime/Ref.h"

namespace options {

class ControlsSubState : public MusicBeatSubstate {
  RT_DECLARE_CLASS(ControlsSubState, MusicBeatSubstate)
 public:
  static constexpr int32_t ACCEPT_DELAY = 5;
  // Seconds the page waits for a key.
  static constexpr double BIND_TIMEOUT = 5;
  // Where a row's two key names stand right of its label, and the least
  // room between them.
  static constexpr double FIRST_KEY_X = 400;
  static constexpr double SECOND_KEY_X = 650;
  static constexpr double KEY_GAP = 30;

  // The selected row and the active key column, kept across visits.
  static int32_t curSelected;
  static bool curAlt;
  static std::string defaultKey;

  ControlsSubState();
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  // Headings and spacers; the reset row only when `checkDefaultKey`.
  bool unselectableCheck(int32_t num, bool checkDefaultKey = false) const;
  void changeSelection(int32_t change = 0);
  void changeAlt();
  // The selected control's index among the control rows.
  int32_t getInputTextNum() const;
  void addBindTexts(platform::rt::Ref<Alphabet> optionText, int32_t num);
  void reloadKeys();

  // Each row: one text (heading, spacer, reset row) or label and binding name.
  std::vector<std::vector<std::string>> optionShit;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  std::vector<platform::rt::Ref<AttachedText>> grpInputs;
  std::vector<platform::rt::Ref<AttachedText>> grpInputsAlt;
  bool rebindingKey = false;
  double bindingTime = 0;
  int32_t nextAccept = ACCEPT_DELAY;
  platform::rt::Ref<flixel::FlxSprite> bg;

 private:
  int32_t rowCount() const { return static_cast<int32_t>(optionShit.size()); }
  void highlight();
  void bindKey(int32_t key);
  void resetToDefaults();
  // The text of the selected control in the active column, or null.
  platform::rt::Ref<AttachedText> waitingText() const;
};

}  // namespace options

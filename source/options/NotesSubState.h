#pragma once
// The note-colours page: each lane's arrow, recoloured live through its own
// colour swap, beside its hue, saturation and brightness in sprite-font
// numbers. Browsing moves between lanes (up, down) and values (left,
// right); accept edits the selected value, where a held left or right runs
// on after half a second. Every edit lands in ClientPrefs::arrowHSV at once;
// the options screen saves it when the page closes.

#include <cstdint>
#include <vector>

#include "Alphabet.h"
#include "ColorSwap.h"
#include "MusicBeatSubstate.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/runtime/Ref.h"

namespace options {

class NotesSubState : public MusicBeatSubstate {
  RT_DECLARE_CLASS(NotesSubState, MusicBeatSubstate)
 public:
  static constexpr int32_t LANES = 4;
  static constexpr int32_t ACCEPT_DELAY = 5;
  // A held key starts running on after this many seconds.
  static constexpr double HOLD_DELAY = 0.5;
  // Units per second while running on: hue, then saturation and brightness.
  static constexpr double HUE_SPEED = 90;
  static constexpr double SHIFT_SPEED = 50;

  // The lane and value (0 hue, 1 saturation, 2 brightness) edited last.
  static int32_t curSelected;
  static int32_t typeSelected;

  NotesSubState();
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  void changeSelection(int32_t change = 0);
  void changeType(int32_t change = 0);
  void updateValue(double change = 0);
  void resetValue(int32_t selected, int32_t type);

  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpNumbers;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> grpNotes;
  std::vector<platform::rt::Ref<ColorSwap>> shaderArray;
  double curValue = 0;
  double holdTime = 0;
  int32_t nextAccept = ACCEPT_DELAY;
  platform::rt::Ref<flixel::FlxSprite> blackBG;
  platform::rt::Ref<Alphabet> hsbText;
  int32_t posX = 230;
  bool changingNote = false;
  platform::rt::Ref<flixel::FlxSprite> bg;

 private:
  // The stored value of a lane, 0 where the setting is short.
  static int32_t storedValue(int32_t lane, int32_t type);
  static void storeValue(int32_t lane, int32_t type, int32_t value);
  void applyShift(int32_t lane, int32_t type, int32_t value);
  void showNumber(int32_t lane, int32_t type, int32_t value);
  void highlightNumbers();
  void browseInput(Controls& c);
  void editInput(Controls& c, double elapsed);
};

}  // namespace options

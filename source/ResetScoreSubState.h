#pragma once
// The question over a menu whether the stored best of one song (week -1:
// song mode, with the song's icon) or of one week, at one difficulty,
// should be erased. "No" is chosen at first; left and right toggle; back
// leaves everything as it was, accept erases only with "Yes".

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "HealthIcon.h"
#include "MusicBeatSubstate.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/Ref.h"

class ResetScoreSubState : public MusicBeatSubstate {
  RT_DECLARE_CLASS(ResetScoreSubState, MusicBeatSubstate)
 public:
  // Lines longer than this are drawn smaller.
  static constexpr size_t FULL_SIZE_CHARACTERS = 18;
  static constexpr double SMALL_TEXT_SIZE = 0.8;

  ResetScoreSubState(const std::string& song = "", int32_t difficulty = 0, const std::string& character = "",
                     int32_t week = -1);
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  void updateOptions();
  // "<name> (<difficulty>)?"
  std::string subjectLine() const;
  bool isSongMode() const { return week == -1; }

  platform::rt::Ref<flixel::FlxSprite> bg;
  std::vector<platform::rt::Ref<Alphabet>> alphabetArray;
  platform::rt::Ref<HealthIcon> icon;
  bool onYes = false;
  platform::rt::Ref<Alphabet> yesText;
  platform::rt::Ref<Alphabet> noText;
  std::string song;
  int32_t difficulty = 0;
  int32_t week = -1;

 private:
  void confirm();
  std::string _character;
};

#pragma once
// The list of achievements: one sprite-font line per row of the table (a
// hidden row only once it is unlocked), "?" for those still locked, each
// with its icon beside it, and the selected row's description at the
// bottom. Up and down move the selection with wrap-around; back returns to
// the main menu. The selection is kept for the next visit.

#include <cstdint>
#include <vector>

#include "Alphabet.h"
#include "AttachedAchievement.h"
#include "MusicBeatState.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/text/FlxText.h"

class AchievementsMenuState : public MusicBeatState {
  RT_DECLARE_CLASS(AchievementsMenuState, MusicBeatState)
 public:
  AchievementsMenuState();

  void create() override;
  void update(double elapsed) override;
  void destroy() override;
  void changeSelection(int32_t change = 0);

  static int32_t curSelected;

  // The indices into Achievements::achievementsStuff of the rows shown.
  std::vector<int32_t> options;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpOptions;
  std::vector<platform::rt::Ref<AttachedAchievement>> achievementArray;
  std::vector<int32_t> achievementIndex;
  platform::rt::Ref<flixel::text::FlxText> descText;
};

#pragma once
// The rules by which song play grants achievements, installed behind song
// play's achievement hook, and the pop-up it shows for each grant.
//
// One check grants at most one achievement. The week rule (the last song
// of a week on "HARD" without a miss, no practice, no difficulty change)
// is tried for the reserved name PlayState::othersCodeName; the rules of
// the built-in ids need the bot off. Mod achievements with a custom goal
// are asked of the scripts only at the end of the song (the check without
// a list), once per check, and granted only when a script answers true:
// no script, or a handler that answers nothing, grants nothing.

#include <optional>
#include <string>
#include <vector>

#include "SongAchievements.h"

class SongAchievementRules : public SongAchievements {
  RT_DECLARE_CLASS(SongAchievementRules, SongAchievements)
 public:
  std::optional<std::string> check(PlayState& play, const std::vector<std::string>* names) override;
  platform::rt::Ref<flixel::FlxBasic> makePopUp(const std::string& id,
                                                const platform::rt::Ref<flixel::FlxCamera>& camera,
                                                platform::rt::Callable onFinish) override;

  // Whether the gameplay setting "practice" or "botplay" is on.
  static bool practiceUsed();
  // The id the week rule grants for the song just ended, if any.
  static std::optional<std::string> weekRule(const PlayState& play, bool practice);
  // Whether the rule of a built-in id holds (not looking at unlocks or the bot).
  static bool builtInRule(const PlayState& play, const std::string& id, bool practice);
  // The first custom-goal achievement a script grants, if any.
  static std::optional<std::string> customGoal(PlayState& play);

  // Installs the rules behind the hook.
  static void installRules();
};

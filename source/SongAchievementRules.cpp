/*
 * Decides which achievement song play grants. check walks the requested names, or the built-in
 * rows plus the reserved week name, and stops at the first candidate, which it unlocks before
 * returning its id. weekRule, customGoal and builtInRule only propose candidates from the play
 * state, the settings and the achievement tables. installRules puts an instance behind the hook
 * that song play asks.
 */
#include "SongAchievementRules.h"

#include "AchievementObject.h"
#include "Achievements.h"
#include "Character.h"
#include "Boyfriend.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "PlayState.h"
#include "WeekData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

bool SongAchievementRules::practiceUsed() {
  return ClientPrefs::getGameplaySetting("practice", Value(false)).truthy() ||
         ClientPrefs::getGameplaySetting("botplay", Value(false)).truthy();
}

std::optional<std::string> SongAchievementRules::weekRule(const PlayState& play, bool practice) {
  // The song's misses and the campaign's are added, so a single miss in either one rules the week
  // out.
  if (!PlayState::isStoryMode || play.songMisses + PlayState::campaignMisses >= 1) return std::nullopt;
  // One remaining playlist entry still passes; two or more mean the week goes on.
  if (CoolUtil::difficultyString() != "HARD" || PlayState::storyPlaylist.size() > 1) return std::nullopt;
  if (PlayState::changedDifficulty || practice) return std::nullopt;
  const std::optional<std::string> week = WeekData::getWeekFileName();
  if (!week) return std::nullopt;
  // Loaded documents come before the built-in table, so a document tied to the same week wins over
  // a row. Those with a custom goal are left to customGoal.
  for (const auto& [id, doc] : Achievements::loadedAchievements)
    if (doc.unlocksAfter == week && !Achievements::isAchievementUnlocked(id) && !doc.customGoal) return id;
  for (const Achievements::Row& row : Achievements::achievementsStuff)
    if (row.week == week && !Achievements::isAchievementUnlocked(row.id)) return row.id;
  return std::nullopt;
}

bool SongAchievementRules::builtInRule(const PlayState& play, const std::string& id, bool practice) {
  if (id == "debugger")
    return !practice && Paths::formatToSongPath(PlayState::SONG.get("song").toString()) == "test";
  if (id == "hype") return !practice && !play.boyfriendIdled;
  if (id == "oversinging") return !practice && play.boyfriend && play.boyfriend->holdTimer >= 10;
  if (id == "roadkill_enthusiast") return Achievements::henchmenDeath >= 100;
  if (id == "toastie")
    return ClientPrefs::lowQuality && !ClientPrefs::globalAntialiasing && !ClientPrefs::imagesPersist;
  if (id == "two_keys") {
    if (practice) return false;
    int32_t pressed = 0;
    // Each pressed lane adds 1: two pressed lanes pass the test below, three fail it.
    if (play.keysPressed)
      for (const Value& lane : play.keysPressed->items) pressed += lane.truthy();
    return pressed <= 2;
  }
  if (id == "ur_bad") return play.ratingPercent < 0.2 && !play.practiceMode;
  if (id == "ur_good") return !practice && play.ratingPercent >= 1;
  return false;
}

std::optional<std::string> SongAchievementRules::customGoal(PlayState& play) {
  std::optional<std::string> granted;
  // Every script hears about every document, as each check asks them all.
  std::vector<std::string> ids;
  // The ids are copied first because a script called below could change the loaded documents
  // during a loop over them. Each document is then looked up again, and one that has gone is
  // skipped.
  for (const auto& [id, doc] : Achievements::loadedAchievements) ids.push_back(id);
  for (const std::string& id : ids) {
    const AchievementDocument* doc = Achievements::documentOf(id);
    if (!doc) continue;
    // Settled before the script call, so doc is not touched after a handler may have changed the
    // documents.
    const bool wanted = doc->customGoal && !Achievements::isAchievementUnlocked(id);
    auto args = make<platform::rt::Array>();
    args->push(Value(id));
    Value answer = play.callOnLuas("onCheckForAchievement", args);
    // Only a boolean true grants; a number or a text does not. The first grant is kept while the
    // remaining ids are still put to the scripts.
    if (!granted && wanted && answer.isBool() && answer.asBool()) granted = id;
  }
  return granted;
}

std::optional<std::string> SongAchievementRules::check(PlayState& play, const std::vector<std::string>* names) {
  if (PlayState::chartingMode) return std::nullopt;
  const bool practice = practiceUsed();
  std::vector<std::string> all;
  if (!names) {
    for (const Achievements::Row& row : Achievements::achievementsStuff) all.push_back(row.id);
    // Placed last, so a full check tries the built-in rows before the week rule.
    all.push_back(PlayState::othersCodeName);
  }
  // Binds to the caller's list or the local one without copying either.
  const std::vector<std::string>& list = names ? *names : all;
  // Custom goals are for the end of the song only, not the checks made while
  // a key is held or a prop reacts.
  bool goalsAsked = names != nullptr;
  for (const std::string& name : list) {
    std::optional<std::string> candidate;
    if (name == PlayState::othersCodeName) candidate = weekRule(play, practice);
    // Runs on the first name for which the week rule gave nothing, before that name's own rule, so
    // a granted custom goal wins over it.
    if (!candidate && !goalsAsked) {
      goalsAsked = true;
      candidate = customGoal(play);
    }
    // The bot blocks only this branch. The reserved name can get here too, when the week rule gave
    // nothing.
    if (!candidate && !Achievements::isAchievementUnlocked(name) && !play.cpuControlled &&
        builtInRule(play, name, practice))
      candidate = name;
    if (candidate) {
      Achievements::unlockAchievement(*candidate);
      return candidate;
    }
  }
  return std::nullopt;
}

Ref<flixel::FlxBasic> SongAchievementRules::makePopUp(const std::string& id, const Ref<flixel::FlxCamera>& camera,
                                                      platform::rt::Callable onFinish) {
  auto popUp = make<AchievementObject>(id, camera);
  popUp->onFinish = std::move(onFinish);
  return popUp;
}

void SongAchievementRules::installRules() { SongAchievements::install(make<SongAchievementRules>()); }

RT_REFLECT(SongAchievementRules, "SongAchievementRules") {
  c.constructor<>();
  c.staticMethod("installRules", &SongAchievementRules::installRules);
}

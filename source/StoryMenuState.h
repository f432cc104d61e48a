#pragma once
// The story menu: the weeks of story mode as a column of title pictures,
// the shown week's background, its three menu characters, its track list
// and best week score, and a difficulty chosen from the week's list.
// Locked weeks (a week before them not completed) carry a lock and cannot
// be started; accept on an open week loads its first chart and, a second
// later, starts song play with the week's playlist.
//
// The shown week, the difficulty's name and the completed weeks outlive
// the screen (the start-up fills `weekCompleted` from the save). An empty
// week list, a week without songs or a chart that cannot be read refuse
// accept with "cancelMenu"; a week is never started with a difficulty
// outside its list.

#include <cstdint>
#include <optional>
#include <string>

#include "MenuCharacter.h"
#include "MenuItem.h"
#include "MusicBeatState.h"
#include "WeekData.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class StoryMenuState : public MusicBeatState {
  RT_DECLARE_CLASS(StoryMenuState, MusicBeatState)
 public:
  explicit StoryMenuState(platform::rt::Ref<TransitionData> transIn = nullptr,
                          platform::rt::Ref<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;
  void destroy() override;

  void changeWeek(int32_t change = 0);
  void changeDifficulty(int32_t change = 0);
  void updateText();
  bool weekIsLocked(int32_t index) const;
  void selectWeek();

  static int32_t curWeek;
  static std::string lastDifficultyName;
  // Week name to true once completed, as a string-keyed map.
  static platform::rt::Ref<platform::rt::Record> weekCompleted;

  platform::rt::Ref<flixel::text::FlxText> scoreText;
  int32_t curDifficulty = 1;
  platform::rt::Ref<flixel::text::FlxText> txtWeekTitle;
  platform::rt::Ref<flixel::FlxSprite> bgSprite;
  platform::rt::Ref<flixel::text::FlxText> txtTracklist;
  platform::rt::Ref<flixel::group::FlxTypedGroup<MenuItem>> grpWeekText;
  platform::rt::Ref<flixel::group::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> grpLocks;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> difficultySelectors;
  platform::rt::Ref<flixel::FlxSprite> sprDifficulty;
  platform::rt::Ref<flixel::FlxSprite> leftArrow;
  platform::rt::Ref<flixel::FlxSprite> rightArrow;
  bool movedBack = false;
  bool selectedWeek = false;
  bool stopspamming = false;
  platform::rt::Ref<flixel::tweens::FlxTween> tweenDifficulty;
  std::optional<std::string> lastImagePath;
  int32_t lerpScore = 0;
  int32_t intendedScore = 0;

 private:
  bool hasWeeks() const { return !WeekData::weeksList.empty(); }
  platform::rt::Ref<WeekData> weekAt(int32_t index) const;
  platform::rt::Ref<WeekData> shownWeek() const { return weekAt(curWeek); }
  void buildWeekRows(const platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames>& ui);
  void buildCharacters();
  void buildDifficultySelector(const platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames>& ui);
  int32_t storedWeekScore() const;
  void onDifficultyTweenDone(platform::rt::Value tween);
  void startSongPlay(platform::rt::Value timer);
  void leave();

  int32_t _shownScore = -1;
};

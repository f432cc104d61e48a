#pragma once
// Free play: every song of the weeks shown in free play, one sprite-font
// row each with its character's icon, the background tinting to the row's
// colour, the personal best of the chosen difficulty counting towards the
// stored one, a preview of the instrumental and vocals on Space, and song
// play (or, with Shift, the chart editor) on accept.
//
// The row, the difficulty's name and the preview's vocals outlive the
// screen, so that free play reopens where it was left. A chart that cannot
// be read for the chosen difficulty is refused with "cancelMenu", traced and
// said on the screen's own line above the footer, with the file it looked
// for; a list without songs shows one row saying so.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "HealthIcon.h"
#include "MusicBeatState.h"
#include "SongMetadata.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class FreeplayState : public MusicBeatState {
  RT_DECLARE_CLASS(FreeplayState, MusicBeatState)
 public:
  static constexpr const char* FOOTER_TEXT =
      "Press SPACE to listen to the Song / Press CTRL to open the Gameplay Changers Menu / Press RESET to Reset "
      "your Score and Accuracy.";
  static constexpr const char* EMPTY_LIST_TEXT = "No songs here";
  static constexpr int32_t MIN_FOOTER_SIZE = 10;

  FreeplayState() = default;

  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;
  void destroy() override;

  void addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter, int32_t color);
  void changeSelection(int32_t change = 0, bool playSound = true);
  void changeDiff(int32_t change = 0);
  void positionHighscore();
  // "PERSONAL BEST: <score> (<accuracy to two places>%)".
  static std::string scoreLine(int32_t score, double rating);
  // Stops and drops the preview's vocals.
  static void destroyFreeplayVocals();

  std::vector<platform::rt::Ref<SongMetadata>> songs;
  int32_t curDifficulty = -1;
  platform::rt::Ref<flixel::FlxSprite> scoreBG;
  platform::rt::Ref<flixel::text::FlxText> scoreText;
  platform::rt::Ref<flixel::text::FlxText> diffText;
  int32_t lerpScore = 0;
  double lerpRating = 0;
  int32_t intendedScore = 0;
  double intendedRating = 0;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpSongs;
  std::vector<platform::rt::Ref<HealthIcon>> iconArray;
  platform::rt::Ref<flixel::FlxSprite> bg;
  int32_t intendedColor = 0;
  platform::rt::Ref<flixel::tweens::FlxTween> colorTween;
  int32_t instPlaying = -1;
  // Free play's own line over the footer: why a song could not start
  // (the chart of that difficulty and the file it looked for).
  platform::rt::Ref<flixel::text::FlxText> chartNotice;
  static constexpr double NOTICE_SECONDS = 6;
  static constexpr int32_t NOTICE_SIZE = 18;

  static int32_t curSelected;
  static std::string lastDifficultyName;
  static platform::rt::Ref<flixel::system::FlxSound> vocals;

 private:
  void buildRows();
  void buildScoreBox();
  void buildFooter();
  // The selected week's difficulty list into CoolUtil::difficulties.
  void loadWeekDifficulties();
  void refreshStoredScore();
  void updateScoreText();
  void startPreview();
  void startSong(bool toChartEditor);
  void leave();
  void cancelColorTween();
  void onColorTweenDone(platform::rt::Value tween);
  // The chart of the selected song at the chosen difficulty, or null
  // (traced, and said on `chartNotice`).
  platform::rt::Value loadSelectedChart(const std::string& song);
  void showNotice(const std::string& text);
  void hideNotice();
  double _noticeLeft = 0;
  bool hasSongs() const { return !songs.empty(); }

  // The numbers the score line shows now; the line is rebuilt only when they change.
  int32_t _shownScore = -1;
  double _shownRating = -1;
  // Back or a start was chosen: no more input.
  bool _leaving = false;
};

#pragma once
// The heads-up display of song play: the time bar with its text, the health
// bar with the two icons, the score line and the botplay sign. It builds
// them into the play screen (they are members of its draw order, where
// scripts find them by name) and keeps them up to date from what the play
// screen hands it each frame; it decides nothing about the song itself.
//
// The bars read their value by name from the object they are given
// ("songPercent" and "health"), as the engine's bars do.

#include <cstdint>
#include <string>

#include "AttachedSprite.h"
#include "Character.h"
#include "HealthIcon.h"
#include "engine/core/FlxGroup.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class SongHud {
 public:
  template <class T>
  using R = platform::rt::Ref<T>;

  R<AttachedSprite> healthBarBG, timeBarBG;
  R<flixel::ui::FlxBar> healthBar, timeBar;
  R<HealthIcon> iconP1, iconP2;
  R<flixel::text::FlxText> scoreTxt, timeTxt, botplayTxt;
  R<flixel::tweens::FlxTween> scoreTxtTween;
  double botplaySine = 0;

  // The time bar and its text, added to `screen`; its fill follows
  // `owner`'s "songPercent". True when the settings show it.
  bool buildTimeBar(flixel::group::FlxGroup& screen, const platform::rt::Value& owner, const std::string& songName);
  // The health bar (following `owner`'s "health"), the two icons, the
  // score line and the botplay sign, added to `screen` in that order.
  void buildHealthBar(flixel::group::FlxGroup& screen, const platform::rt::Value& owner, const Character& player,
                      const Character& opponent, bool botplay);
  // The bar's two sides in the characters' health colours.
  void reloadHealthBarColors(const Character& opponent, const Character& player);

  // The score line; rebuilt only when one of its parts changed.
  void showScore(int32_t score, int32_t misses, const std::string& rating, double percent, const std::string& fc);
  // The time text in whole seconds; rebuilt only when the second changed.
  void showSeconds(double seconds);
  // The botplay sign pulses while shown.
  void pulseBotplay(double elapsed);
  // The icons ease back to their size and stand where the bar's fill meets its back.
  void placeIcons(double elapsed);
  // Each icon's losing picture when its side is nearly out of health.
  void showIconFrames();
  // The icons' bump on a beat.
  void bumpIcons();

 private:
  static void outline(flixel::text::FlxText& text, int32_t size, double border);

  // What the score line and the time text show now.
  bool _scoreShown = false;
  int32_t _shownScore = 0, _shownMisses = 0;
  std::string _shownRating, _shownFC;
  double _shownPercent = 0;
  double _shownSeconds = -1;
};

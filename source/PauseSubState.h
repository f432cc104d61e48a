#pragma once
// The pause overlay: the song dimmed behind a sprite-font list of actions
// (resume, restart, change difficulty, exit; the practice and autoplay
// toggles in chart mode), the song, difficulty and death-count labels and
// its own looping music. It acts on the list it shows: the main items or the
// difficulty sub-menu, so a difficulty named like a main item stays a
// difficulty.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "MusicBeatSubstate.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/Ref.h"

class PauseSubState : public MusicBeatSubstate {
  RT_DECLARE_CLASS(PauseSubState, MusicBeatSubstate)
 public:
  // x and y are accepted and not used.
  PauseSubState(double x = 0, double y = 0);
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  void regenMenu();
  void changeSelection(int32_t change = 0);
  // Restarts the current song, through the fade unless `skipTransition`.
  static void restartSong(bool skipTransition = false);

  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpMenuShit;
  std::vector<std::string> menuItems;
  std::vector<std::string> menuItemsOG;
  std::vector<std::string> difficultyChoices;
  int32_t curSelected = 0;
  platform::rt::Ref<flixel::system::FlxSound> pauseMusic;
  platform::rt::Ref<flixel::text::FlxText> practiceText;
  platform::rt::Ref<flixel::text::FlxText> chartingText;
  // True while the difficulty sub-menu shows.
  bool showingDifficulties = false;

  static platform::rt::Ref<flixel::FlxCamera> transCamera;

 private:
  void accept();
  void changeDifficulty(int32_t index);
  void exitToMenu();
  platform::rt::Ref<flixel::text::FlxText> label(double y, const std::string& text);
  // The widest a menu line may be drawn clear of these labels, the
  // "CHARTING MODE" label and the right edge.
  double lineRoomBeside(const std::vector<flixel::text::FlxText*>& topLabels) const;
  double _lineRoom = 0;
};

#pragma once
// The entry screen of the content editors: six editors as menu lines and the
// mod folder they work in (left and right), chosen with the player's
// controls. The folder chosen stays chosen (songs played meanwhile, and a
// restart, leave it as it was) while it exists. An editor that is not part of the game yet opens a placeholder
// screen; the others are found by their class names, so this menu builds
// without them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "MusicBeatState.h"
#include "engine/core/FlxTypedGroup.h"

namespace flixel::text {
class FlxText;
}

namespace editors {

class MasterEditorMenu : public MusicBeatState {
  RT_DECLARE_CLASS(MasterEditorMenu, MusicBeatState)
 public:
  explicit MasterEditorMenu(platform::rt::Ref<TransitionData> transIn = nullptr,
                            platform::rt::Ref<TransitionData> transOut = nullptr);
  void update(double elapsed) override;
  void create() override;

  void changeSelection(int32_t change = 0);
  // Also remembers a folder the modder moved to (left or right), for every
  // later visit and, through the settings slot, the next run.
  void changeDirectory(int32_t change = 0);

  // The folder the modder chose here last ("" for none), when they chose one:
  // it outlasts the songs played since, which set the current mod folder
  // to their own. Read from the settings slot's CHOSEN_MOD_KEY at first use.
  static std::optional<std::string> chosenDirectory();
  static void set_chosenDirectory(const std::optional<std::string>& folder);
  // Forgets what was read, as a new run starts: the slot is read again.
  static void forgetReadChoice() {
    _chosen.reset();
    _chosenRead = false;
  }
  static constexpr const char* CHOSEN_MOD_KEY = "editorsModDirectory";
  // Opens the editor of the entry at `curSelected`.
  void openSelected();

  std::vector<std::string> options;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpTexts;
  // The first entry stands for no mod folder.
  std::vector<std::optional<std::string>> directories;
  int32_t curSelected = 0;
  int32_t curDirectory = 0;
  platform::rt::Ref<flixel::text::FlxText> directoryTxt;

 private:
  // The screen of that class, made with `args`, or a placeholder when the
  // game has no such screen.
  static platform::rt::Ref<flixel::FlxState> screenByName(const std::string& className, const std::string& title,
                                                          std::vector<platform::rt::Value> args = {});
  void playScroll();
  bool _leaving = false;
  static std::optional<std::string> _chosen;
  static bool _chosenRead;
};

}  // namespace editors

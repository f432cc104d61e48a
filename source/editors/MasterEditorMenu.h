#pragma once
// The entry screen of the content editors: six editors as menu lines and the
// mod folder they work in (left and right), chosen with the player's
// controls. An editor that is not part of the game yet opens a placeholder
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
  void changeDirectory(int32_t change = 0);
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
};

}  // namespace editors

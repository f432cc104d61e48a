#pragma once
// What an editors-menu entry opens while its editor is not part of the game
// yet: the editor's name and "Not built yet"; Escape (or the back control)
// returns to a new editors menu.

#include <string>

#include "MusicBeatState.h"

namespace flixel::text {
class FlxText;
}

namespace editors {

class EditorPlaceholderState : public MusicBeatState {
  RT_DECLARE_CLASS(EditorPlaceholderState, MusicBeatState)
 public:
  static constexpr const char* MESSAGE = "Not built yet";

  explicit EditorPlaceholderState(std::string editorName = "");
  void create() override;
  void update(double elapsed) override;

  const std::string& get_editorName() const { return _editorName; }
  platform::rt::Ref<flixel::text::FlxText> messageTxt;

 private:
  std::string _editorName;
  bool _leaving = false;
};

}  // namespace editors

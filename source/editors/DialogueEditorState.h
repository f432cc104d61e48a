#pragma once
// The dialogue editor: one speech-bubble dialogue document (a song's
// "dialogue.json") shown line by line as the cut-scene shows it: the
// portrait placed by its own file, the bubble by its side and style, and the
// line typed at its speed while the portrait talks. The "Dialogue Line" page
// edits the line; A/D move between lines, W/S between the portrait's
// animations, O removes and P adds a line; the document is loaded and saved
// through the file dialogs. A loaded file of the wrong shape is refused as a
// whole with a trace line; the editor keeps its document.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "DialogueBoxVeltrum.h"
#include "FlxUIDropDownMenuCustom.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
#include "editors/FileSession.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/Record.h"
#include "platform/ui/kit/FlxUICheckBox.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUINumericStepper.h"
#include "platform/ui/kit/FlxUITabMenu.h"

namespace flixel::text {
class FlxText;
}

namespace editors {

class DialogueEditorState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(DialogueEditorState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;

  static const std::string DEFAULT_TEXT;
  static constexpr double DEFAULT_SPEED = 0.05;
  static const std::string DEFAULT_BUBBLETYPE;

  explicit DialogueEditorState(platform::rt::Ref<TransitionData> transIn = nullptr,
                               platform::rt::Ref<TransitionData> transOut = nullptr);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  void changeText(int32_t add = 0);
  void reloadCharacter();
  void updateTextBox();
  void reloadText(double speed = DEFAULT_SPEED);
  void characterAnimSpeed();
  platform::rt::Ref<platform::rt::Record> copyDefaultLine() const;
  void addEditorBox();
  void addDialogueLineUI();
  // Load Dialogue: the picked file replaces the dialogue after the question,
  // when the one on screen holds unsaved edits.
  void loadDialogue();
  bool beforeQuit(bool canAsk) override;
  // Where the game reads the picked song's dialogue, inside the mod:
  // "data/<song>/", or "data/" while no song is picked.
  std::string dialogueFolder() const;
  // The songs the "Song" list offers, as folder names: those of the chosen
  // mod (its weeks' songs, then its chart folders), or of the game without a
  // mod; the chart last played or edited comes first. Each name once.
  static std::vector<std::string> songChoices();
  // Picks the song whose dialogue this is (one of songChoices, or "").
  void pickSong(const std::string& song);
  // The song picked last, kept from one visit to the next.
  static std::string pickedSong;
  void saveDialogue();
  // The dialogue as the file holds it.
  std::string documentText() const;
  void leaveEditor();

  // What is wrong with a loaded dialogue, or "" when the editor can use it.
  static std::string documentFault(const platform::rt::Value& document);
  // The portrait's frame rate for a typing interval: 24 at 0.05 s, within 12..48.
  static double talkingFrameRate(double speed);
  // The line label and the animation label as the screen shows them.
  std::string lineLabel() const;
  std::string animationLabel() const;

  platform::rt::Ref<DialogueCharacter> character;
  platform::rt::Ref<flixel::FlxSprite> box;
  platform::rt::Ref<Alphabet> daText;
  platform::rt::Ref<flixel::text::FlxText> selectedText;
  platform::rt::Ref<flixel::text::FlxText> animText;
  platform::rt::Ref<platform::rt::Record> defaultLine;
  platform::rt::Ref<platform::rt::Record> dialogueFile;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  InputText characterInputText;
  InputText lineInputText;
  platform::rt::Ref<flixel::addons::ui::FlxUICheckBox> angryCheckbox;
  platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper> speedStepper;
  platform::rt::Ref<FlxUIDropDownMenuCustom> songDropDown;
  std::vector<std::string> songList;
  int32_t curSelected = 0;
  int32_t curAnim = 0;
  std::vector<InputText> blockPressWhileTypingOn;
  bool transitioning = false;
  platform::rt::Ref<platform::display::FileReference> _file;

 private:
  // Follows the load and save dialogs through `_file`.
  platform::rt::Ref<FileSession> fileSession;
  platform::rt::Ref<platform::rt::Array> lines() const;
  platform::rt::Ref<platform::rt::Record> currentLine() const;
  std::vector<platform::rt::Ref<PortraitAnimEntry>> animations() const;
  void talkingPreview();
  void handleTyping(flixel::addons::ui::FlxUIInputText& field);
  void handleKeys();
  void stepAnimation(int32_t step);
  void removeLine();
  void addLine();
};

}  // namespace editors

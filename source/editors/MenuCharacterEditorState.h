#pragma once
// The menu character editor: the story menu's three character slots over
// its yellow band, one of them (the chosen character type) drawn from the
// document being edited; the arrow keys move its offset, Space plays the
// boyfriend's confirm animation, and the document is loaded and saved
// through the file dialogs. A loaded file of the wrong shape is refused as
// a whole with a trace line; the editor keeps its document.

#include <cstdint>
#include <string>
#include <vector>

#include "MenuCharacter.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
#include "editors/FileSession.h"
#include "engine/core/FlxTypedGroup.h"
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

class MenuCharacterEditorState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(MenuCharacterEditorState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;

  explicit MenuCharacterEditorState(platform::rt::Ref<TransitionData> transIn = nullptr,
                                    platform::rt::Ref<TransitionData> transOut = nullptr);
  void update(double elapsed) override;
  void create() override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  void addEditorBox();
  void addTypeUI();
  void addCharacterUI();
  void updateCharTypeBox();
  void updateCharacters();
  void reloadSelectedCharacter();
  void updateOffset();
  // Load Character: the picked file replaces the character after the
  // question, when the one on screen holds unsaved edits.
  void loadCharacter();
  void takeCharacter(const platform::rt::Ref<platform::rt::Record>& picked);
  bool beforeQuit(bool canAsk) override;
  // Saves under the "Save as" name (asked first when the file would stand
  // in a mod for a menu character the game ships).
  void saveCharacter();
  // The "Save as" field for the document: its file's name, or a new one when
  // it came from the game and a mod is chosen.
  void proposeSaveName(const std::string& name);
  // The document as the file holds it.
  std::string documentText() const;
  void leaveEditor();

  // The keys of a new document, in the order it is written.
  static platform::rt::Ref<platform::rt::Record> newDocument();
  // What is wrong with a loaded document, or "" when the editor can use it.
  static std::string documentFault(const platform::rt::Value& document);
  // The name offered at save: the last "_" piece of the image, trimmed,
  // lower-cased, without spaces, plus ".json".
  static std::string suggestedFileName(const std::string& image);

  platform::rt::Ref<flixel::group::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
  platform::rt::Ref<platform::rt::Record> characterFile;
  platform::rt::Ref<flixel::text::FlxText> txtOffsets;
  std::vector<std::string> defaultCharacters;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_typebox;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_mainbox;
  std::vector<InputText> blockPressWhileTypingOn;
  platform::rt::Ref<flixel::addons::ui::FlxUICheckBox> opponentCheckbox, boyfriendCheckbox, girlfriendCheckbox;
  int32_t curTypeSelected = 0;
  InputText imageInputText, idleInputText, confirmInputText;
  // The name the document is saved under; it follows the image until typed in.
  InputText saveNameInputText;
  static constexpr const char* FOLDER = "images/menucharacters/";
  platform::rt::Ref<flixel::text::FlxText> confirmDescText;
  platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper> scaleStepper;
  platform::rt::Ref<platform::display::FileReference> _file;

 private:
  // Follows the load and save dialogs through `_file`.
  platform::rt::Ref<FileSession> fileSession;
  MenuCharacter* selectedSlot() const;
  double positionAt(int32_t index) const;
  void moveOffset(int32_t index, double by);
  void setType(int32_t type);
  void updatePresence();
  // Any field, the stepper's own text included, has the keyboard.
  bool typing();
  bool _leaving = false;
  bool _nameTyped = false;
};

}  // namespace editors

#pragma once
// The dialogue portrait editor: one portrait file ("images/dialogue/<name>
// .json") shown as the dialogue box places it, with the bubble and a typed
// example line. On the "Animations" tab a red and a blue ghost show the
// selected animation's talking and idle frames over each other, so their
// offsets can be lined up with WASD and the arrows; the "Character" tab edits
// the image, position and scale. The portrait and both ghosts share the one
// document, whose animation entries the offset keys change in place.
// A loaded file of the wrong shape is refused as a whole with a trace line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "DialogueBoxVeltrum.h"
#include "FlxUIDropDownMenuCustom.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
#include "editors/FileSession.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/core/FlxTypedSpriteGroup.h"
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

class DialogueCharacterEditorState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(DialogueCharacterEditorState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;
  using Stepper = platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper>;
  using CheckBox = platform::rt::Ref<flixel::addons::ui::FlxUICheckBox>;

  static const std::string DEFAULT_TEXT;
  static const std::string TIP_TEXT_MAIN;
  static const std::string TIP_TEXT_OFFSET;

  explicit DialogueCharacterEditorState(platform::rt::Ref<TransitionData> transIn = nullptr,
                                        platform::rt::Ref<TransitionData> transOut = nullptr);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  void reloadCharacter();
  void updateTextBox();
  void reloadText();
  void addEditorBox();
  void addTypeUI();
  void addAnimationsUI();
  void addCharacterUI();
  void updateCharTypeBox();
  void reloadAnimationsDropDown();
  void pickAnimation(const std::string& id);
  void addUpdateAnimation();
  void removeAnimation();
  // Load Character: the picked file replaces the portrait after the
  // question, when the one on screen holds unsaved edits.
  void loadCharacter();
  bool beforeQuit(bool canAsk) override;
  // Saves under the "Save as" name (asked first when the file would stand
  // in a mod for a portrait the game ships).
  void saveCharacter();
  // The "Save as" field for the document: its file's name, or a new one when
  // it came from the game and a mod is chosen.
  void proposeSaveName(const std::string& name);
  // The portrait document as the file holds it.
  std::string documentText() const;
  void leaveEditor();

  // What is wrong with a loaded portrait file, or "" when the editor can use it.
  static std::string documentFault(const platform::rt::Value& document);
  // The name offered at save: the first "_" piece of the image, trimmed,
  // lower-cased, without spaces, separators or control characters, + ".json".
  static std::string suggestedFileName(const std::string& image);
  // The document being edited (the portrait's, shared with both ghosts).
  platform::rt::Ref<platform::rt::Record> document() const;

  platform::rt::Ref<flixel::FlxSprite> box;
  platform::rt::Ref<Alphabet> daText;
  platform::rt::Ref<flixel::text::FlxText> tipText, offsetLoopText, offsetIdleText;
  platform::rt::Ref<flixel::FlxCamera> camGame, camOther;
  platform::rt::Ref<flixel::group::FlxSpriteGroup> mainGroup, hudGroup;
  platform::rt::Ref<DialogueCharacter> character, ghostLoop, ghostIdle;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_typebox, UI_mainbox;
  CheckBox leftCheckbox, centerCheckbox, rightCheckbox;
  std::optional<std::string> curSelectedAnim;
  std::vector<std::string> animationArray;
  platform::rt::Ref<FlxUIDropDownMenuCustom> animationDropDown;
  InputText animationInputText, loopInputText, idleInputText, imageInputText;
  // The name the portrait is saved under; it follows the image until typed in.
  InputText saveNameInputText;
  static constexpr const char* FOLDER = "images/dialogue/";
  Stepper scaleStepper, xStepper, yStepper;
  std::vector<InputText> blockPressWhileTypingOn;
  int32_t currentGhosts = 0;
  std::string lastTab = "Character";
  bool transitioning = false;
  platform::rt::Ref<platform::display::FileReference> _file;

 private:
  bool _nameTyped = false;
  // Follows the load and save dialogs through `_file`.
  platform::rt::Ref<FileSession> fileSession;
  // The panels and the preview after a load replaced the document.
  void showLoadedDocument();
  void talkingPreview();
  void moveView(double elapsed);
  void moveOffsets();
  void movePosition();
  void zoom(double elapsed);
  void toggles();
  void switchTabMode();
  void showOffsets(const platform::rt::Ref<PortraitAnimEntry>& entry);
  void setPosition(int32_t index, double value);
  void playGhosts(const std::string& name);
  void setDialoguePos(const std::string& pos);
  void applyGhostMode();
  void reloadAllAnimations();
};

}  // namespace editors

#pragma once
// The character editor: the edited character over a stage background, a
// translucent ghost copy of it, the camera marker, its health bar and
// icon, the offset list and a help text; the "Settings", "Character" and
// "Animations" pages edit every value of the character file, the keys move
// offsets, the camera and its zoom, and "Save Character" offers the file
// through the save dialog. A character file that cannot be read keeps the
// character shown before, with a trace line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Character.h"
#include "FlxUIDropDownMenuCustom.h"
#include "HealthIcon.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
#include "editors/FileSession.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/ui/FlxButton.h"
#include "platform/display/FileReference.h"
#include "platform/ui/kit/FlxUICheckBox.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUINumericStepper.h"
#include "platform/ui/kit/FlxUITabMenu.h"

namespace flixel::text {
class FlxText;
}

namespace editors {

class CharacterEditorState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(CharacterEditorState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;
  using Stepper = platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper>;
  using CheckBox = platform::rt::Ref<flixel::addons::ui::FlxUICheckBox>;
  using DropDown = platform::rt::Ref<FlxUIDropDownMenuCustom>;

  // The built-in new character (tab-indented JSON, 1,163 characters).
  static const char* const TEMPLATE_CHARACTER;

  // A null name opens "spooky".
  explicit CharacterEditorState(const std::optional<std::string>& character = std::string("spooky"),
                                bool goToPlayState = true);
  void update(double elapsed) override;
  void create() override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  // False (traced) when the file named `daAnim` cannot be read: the
  // character shown before stays.
  bool loadChar(bool asOpponent, bool rebuildOffsets = true);
  void reloadBGs();
  void reloadGhost();
  void genBoyOffsets();
  void updatePointerPos();
  void updatePresence();

  void addSettingsUI();
  void addCharacterUI();
  void addAnimationsUI();
  void reloadCharacterDropDown();
  void reloadCharacterImage();
  void reloadCharacterOptions();
  void resetHealthBarColor();
  void reloadAnimationDropDown();
  void loadTemplate();
  void getIconColor();
  // The Character list's pick: asks first when the character holds unsaved edits.
  void onPickCharacter(const std::string& id);
  void pickCharacter(const std::string& name);
  // Runs `replace` (which puts another character in the editor) at once
  // when nothing is unsaved; else after "Leave without saving?". True while asking.
  bool replaceOrAsk(std::function<void()> replace);
  bool beforeQuit(bool canAsk) override;
  void onPickAnimation(const std::string& id);
  void onPickGhost(const std::string& id);
  // False (traced) for an empty animation name.
  bool addUpdateAnimation();
  void removeAnimation();

  // The character as a file, keys in the order it is written.
  std::string characterText() const;
  // Saves under the name of the "Save as" field (asked first when the file
  // would stand in a mod for a character the game ships).
  void saveCharacter();
  // The "Save as" field after a load: the character's own name, or a new
  // one when it came from the game and a mod is chosen.
  void proposeSaveName();
  // A save completed at `path`: the list shows the file, the name follows it.
  void onSaved(const std::string& path);
  // What is wrong with the image `image`, or "" when its picture and its
  // frames' description are there.
  static std::string imageFault(const std::string& image);
  // Says on the notice strip when `image` (the character's own) is missing.
  void checkImage(const std::string& image);
  // The image the character's file names (what was loaded when it cannot be read).
  std::string fileImage() const;
  // The editor's last notice ("" when none), as the notice strip showed it.
  std::string lastNotice;
  // Back where the editor was opened from (song play or the editors menu).
  void leaveEditor();

  // "5,6" gives [5, 6]; pieces without a whole number of 0 or more are
  // skipped; a text without a comma gives no list.
  static std::vector<int32_t> parseIndices(const std::string& text);

  platform::rt::Ref<Character> char_;
  platform::rt::Ref<Character> ghostChar;
  platform::rt::Ref<flixel::text::FlxText> textAnim;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxSprite>> bgLayer;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Character>> charLayer;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::text::FlxText>> dumbTexts;
  int32_t curAnim = 0;
  std::string daAnim;
  bool goToPlayState = true;
  platform::rt::Ref<flixel::FlxObject> camFollow;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_characterbox;
  platform::rt::Ref<flixel::FlxCamera> camEditor, camHUD, camMenu;
  platform::rt::Ref<flixel::ui::FlxButton> changeBGbutton;
  platform::rt::Ref<HealthIcon> leHealthIcon;
  std::vector<std::string> characterList;
  platform::rt::Ref<flixel::FlxSprite> cameraFollowPointer;
  platform::rt::Ref<flixel::FlxSprite> healthBarBG;
  // The bar's fill in the health colour, as song play shows it.
  platform::rt::Ref<flixel::FlxSprite> healthBarFill;
  bool onPixelBG = false;
  double OFFSET_X = 300;
  std::string TemplateCharacter;

  DropDown charDropDown;
  CheckBox playableCheckBox;
  // The name the character is saved under ("Save as", on the Settings page).
  InputText saveNameInputText;
  InputText imageInputText, healthIconInputText;
  Stepper singDurationStepper, scaleStepper, positionXStepper, positionYStepper, positionCameraXStepper,
      positionCameraYStepper;
  CheckBox flipXCheckBox, noAntialiasingCheckBox;
  Stepper healthColorStepperR, healthColorStepperG, healthColorStepperB;

  DropDown ghostDropDown, animationDropDown;
  InputText animationInputText, animationNameInputText, animationIndicesInputText;
  Stepper animationNameFramerate;
  CheckBox animationLoopCheckBox;

  platform::rt::Ref<platform::display::FileReference> _file;

 private:
  // The focused text field of the editor, or null (volume keys off meanwhile).
  flixel::addons::ui::FlxUIInputText* typingField();
  // A stepper's field has the focus or a list is open: the offset keys rest.
  bool widgetsBusy() const;
  void handleKeys(double elapsed);
  void moveOffset(double dx, double dy);
  void placeCharacter();
  platform::rt::Ref<flixel::FlxSprite> stageProp(const std::string& image, double x, double y, double scrollX,
                                                 double scrollY);
  void playCurrentAgain();
  bool _leaving = false;
  std::string _shownAnim;
  std::vector<InputText> _guarded;
  // Follows the save dialog through `_file`.
  platform::rt::Ref<FileSession> fileSession;
};

}  // namespace editors

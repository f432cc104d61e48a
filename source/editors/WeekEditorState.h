#pragma once
// The week editor and its free-play page. The week editor rebuilds the story
// menu's look for one week document (title, band, background, the three menu
// characters, the title picture with its lock, the track list) and edits it
// through the "Week" and "Other" pages; the free-play page shows the week's
// songs as the free-play menu does and edits each row's icon and colour.
// Both screens hand the one document back and forth and share the statics
// below, which outlive them: the proposed file name, a document parked by a
// finished load (taken over in the active screen's next frame) and the one
// file dialog in progress.
//
// A loaded file of the wrong shape is refused as a whole with a trace line.
// Rows that are not lists, missing icons or colours, and a short character
// list show empty fields, the fallback icon, white and "bf", and are written
// back as loaded until edited.

#include <cstdint>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "HealthIcon.h"
#include "MenuCharacter.h"
#include "MenuItem.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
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

class WeekEditorState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(WeekEditorState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;
  using CheckBox = platform::rt::Ref<flixel::addons::ui::FlxUICheckBox>;

  explicit WeekEditorState(platform::rt::Ref<platform::rt::Record> weekFile = nullptr);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  bool beforeQuit(bool canAsk) override;

  void reloadAllShit();
  void reloadBG();
  void reloadWeekThing();
  void recalculateStuffPosition();
  void updateText();
  void addEditorBox();
  void addWeekUI();
  void addOtherUI();

  // -- Load and save, shared with the free-play page --------------------------
  static void loadWeek();
  static void saveWeek(const platform::rt::Ref<platform::rt::Record>& weekFile);

  // -- Document helpers (both screens) ------------------------------------------
  // A new template week as a record.
  static platform::rt::Ref<platform::rt::Record> newWeek();
  // What is wrong with a loaded week, or "" when the editors can use it.
  static std::string documentFault(const platform::rt::Value& document);
  // The picked file's name without a ".json" ending (any case).
  static std::string withoutJsonEnding(const std::string& name);
  // The song rows (null when `songs` is not a list).
  static platform::rt::Ref<platform::rt::Array> songRows(const platform::rt::Ref<platform::rt::Record>& week);
  // Row i's name, icon and colour channel, tolerant of every malformed row.
  static std::string rowName(const platform::rt::Ref<platform::rt::Record>& week, int32_t i);
  static platform::rt::Value rowIcon(const platform::rt::Ref<platform::rt::Record>& week, int32_t i);
  static int32_t rowColor(const platform::rt::Ref<platform::rt::Record>& week, int32_t i, int32_t channel);
  // The song list rule: rows matched to the typed names by position.
  static void applySongList(const platform::rt::Ref<platform::rt::Record>& week, const std::string& text);

  // The folders the game reads weeks from, in its order ("mods/", "assets/", the mods that are on).
  static std::vector<std::string> weekSearchFolders();
  // "week1", "week2", ...: the first name no folder of the game has a week of.
  static std::string freeWeekName();
  // For a week saved at `savedPath`: the notice when a folder the game reads
  // first holds a week of the same name (the saved one never shows), else "".
  static std::string shadowNotice(const std::string& savedPath);

  static std::string weekFileName;
  static platform::rt::Ref<platform::rt::Record> loadedWeek;
  static platform::rt::Ref<platform::display::FileReference> _file;

  platform::rt::Ref<platform::rt::Record> weekFile;
  platform::rt::Ref<flixel::text::FlxText> txtWeekTitle;
  platform::rt::Ref<flixel::FlxSprite> bgSprite;
  platform::rt::Ref<flixel::group::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
  platform::rt::Ref<MenuItem> weekThing;
  platform::rt::Ref<flixel::FlxSprite> lock;
  platform::rt::Ref<flixel::text::FlxText> missingFileText;
  platform::rt::Ref<flixel::text::FlxText> txtTracklist;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  std::vector<InputText> blockPressWhileTypingOn;

  InputText songsInputText, opponentInputText, boyfriendInputText, girlfriendInputText, backgroundInputText,
      displayNameInputText, weekNameInputText, weekFileInputText, weekBeforeInputText, difficultiesInputText;
  CheckBox hideCheckbox, lockedCheckbox;

 private:
  std::string textOf(const char* key) const;
  std::string characterAt(int32_t i) const;
  InputText field(double x, double y, double width);
  bool _leaving = false;
};

class WeekEditorFreeplayState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(WeekEditorFreeplayState, MusicBeatState)
 public:
  explicit WeekEditorFreeplayState(platform::rt::Ref<platform::rt::Record> weekFile = nullptr);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;

  bool beforeQuit(bool canAsk) override;

  void addEditorBox();
  void addFreeplayUI();
  void changeSelection(int32_t change = 0);
  void updateBG();
  void copyColor();
  void pasteColor();
  // The red, green and blue a pasted text gives, or none with fewer than three.
  static std::optional<std::vector<int32_t>> colorOfText(const std::string& text);

  platform::rt::Ref<platform::rt::Record> weekFile;
  platform::rt::Ref<flixel::FlxSprite> bg;
  platform::rt::Ref<flixel::group::FlxTypedGroup<Alphabet>> grpSongs;
  std::vector<platform::rt::Ref<HealthIcon>> iconArray;
  int32_t curSelected = 0;
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper> bgColorStepperR, bgColorStepperG, bgColorStepperB;
  platform::rt::Ref<flixel::addons::ui::FlxUIInputText> iconInputText;
  platform::rt::Ref<flixel::addons::ui::FlxUICheckBox> hideCheckbox;

 private:
  int32_t rowCount() const;
  // The selected row as a list of three, made so when the user edits it.
  platform::rt::Ref<platform::rt::Array> editableRow();
  bool _leaving = false;
};

}  // namespace editors

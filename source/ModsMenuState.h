#pragma once
// The mods screen: one row per folder under "mods/" (name in the sprite
// font, icon, and the selected row's description), six mouse buttons next
// to the selected row (on/off, up, down, top, disable all, enable all) and
// a translucent panel behind it. The order and the flags are written to
// "modsList.txt" when the screen opens and when it is left; leaving
// restarts the whole game when a mod that asks for it was selected.
//
// The list is read through ModsList: every line of the file whatever their
// number, a line without a flag as on, and always the scan of "mods/" for
// folders the file does not name (added off). A failed write is reported
// on the screen and in a trace; the file is replaced atomically.

#include <cstdint>
#include <string>
#include <vector>

#include "AttachedSprite.h"
#include "ModMetadata.h"
#include "MusicBeatState.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxButton.h"

class ModsMenuState : public MusicBeatState {
  RT_DECLARE_CLASS(ModsMenuState, MusicBeatState)
 public:
  struct ModRow {
    std::string folder;
    bool enabled = false;
  };

  static int32_t curSelected;
  static uint32_t defaultColor;

  explicit ModsMenuState(platform::rt::Ref<TransitionData> transIn = nullptr,
                         platform::rt::Ref<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  void changeSelection(int32_t change = 0);
  void updatePosition(double elapsed = -1);
  void moveMod(int32_t change);
  void addToModsList(const ModRow& row);
  // False (reported) when the file could not be written.
  bool saveTxt();
  void updateButtonToggle();
  void makeSelectorGraphic();
  void drawCircleCornerOnSelector(bool rightSide, bool bottomSide);
  static std::vector<int32_t> getIntArray(int32_t count);
  static void setAllLabelsOffset(flixel::ui::FlxButton& button, double x, double y);

  // The text of "modsList.txt" for the rows.
  std::string listText() const;

  std::vector<platform::rt::Ref<ModMetadata>> mods;
  platform::rt::Ref<flixel::FlxSprite> bg;
  uint32_t intendedColor = 0;
  platform::rt::Ref<flixel::tweens::FlxTween> colorTween;
  platform::rt::Ref<flixel::text::FlxText> noModsTxt;
  platform::rt::Ref<AttachedSprite> selector;
  platform::rt::Ref<flixel::text::FlxText> descriptionTxt;
  // Shown when "modsList.txt" could not be written.
  platform::rt::Ref<flixel::text::FlxText> saveErrorTxt;
  bool needaReset = false;
  platform::rt::Ref<flixel::ui::FlxButton> buttonDown, buttonTop, buttonDisableAll, buttonEnableAll, buttonUp,
      buttonToggle;
  std::vector<platform::rt::Ref<flixel::ui::FlxButton>> buttonsArray;
  std::vector<ModRow> modsList;
  std::vector<platform::rt::Ref<flixel::FlxBasic>> visibleWhenNoMods;
  std::vector<platform::rt::Ref<flixel::FlxBasic>> visibleWhenHasMods;
  double noModsSine = 0;
  bool canExit = true;
  int32_t cornerSize = 11;

 private:
  struct ButtonSpec {
    const char* label;
    double x;
    int32_t width;
    uint32_t labelColor;
    double offsetX;
    void (ModsMenuState::*action)();
  };
  platform::rt::Ref<flixel::ui::FlxButton> makeButton(const ButtonSpec& spec);
  void addModRow(const platform::rt::Ref<ModMetadata>& mod);
  void loadIcon(AttachedSprite& icon, const std::string& folder);
  void bringToFront(const platform::rt::Ref<flixel::FlxBasic>& object);
  void leave();
  void clickToggle();
  void clickUp();
  void clickDown();
  void clickTop();
  void clickDisableAll();
  void clickEnableAll();
  bool _leaving = false;
};

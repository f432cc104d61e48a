#pragma once
// The game's drop-down list: a header showing the chosen entry and a panel
// of entry buttons that opens below (or above) it. While open, the list
// scrolls with the mouse wheel and the up and down arrows, so lists longer
// than the screen stay usable, and it holds the kit's click lock so widgets
// beneath ignore clicks. A pick selects, closes, calls `callback` with the
// entry's id and then reports "click_dropdown" to the screen.
//
// A callback may refill this very list (setData): buttons it drops are
// hidden and taken out at once, and destroyed at the next update, so the
// button whose release is running stays alive until its dispatch ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FlxUIDropDownHeader.h"
#include "FlxUIDropDownMenuDropDirection.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"
#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/StrNameLabel.h"

class FlxUIDropDownMenuCustom : public flixel::addons::ui::FlxUIGroup {
  RT_DECLARE_CLASS(FlxUIDropDownMenuCustom, flixel::addons::ui::FlxUIGroup)
 public:
  using Entry = platform::rt::Ref<flixel::addons::ui::StrNameLabel>;
  using Button = platform::rt::Ref<flixel::addons::ui::FlxUIButton>;
  static constexpr const char* CLICK_EVENT = "click_dropdown";

  FlxUIDropDownMenuCustom(double x = 0, double y = 0, std::optional<std::vector<Entry>> dataList = std::nullopt,
                          platform::rt::Callable callback = nullptr,
                          platform::rt::Ref<FlxUIDropDownHeader> header = nullptr,
                          platform::rt::Ref<flixel::addons::ui::FlxUI9SliceSprite> dropPanel = nullptr,
                          std::optional<std::vector<Button>> buttonList = std::nullopt,
                          platform::rt::Callable uiControlCallback = nullptr);
  void constructed() override;
  void destroy() override;
  void update(double elapsed) override;
  bool set_visible(bool value) override;

  static std::vector<Entry> makeStrIdLabelArray(const std::vector<std::string>& texts, bool useIndexId = false);

  void setData(const std::optional<std::vector<Entry>>& dataList);
  const std::optional<std::string>& get_selectedId() const { return _selectedId; }
  const std::optional<std::string>& get_selectedLabel() const { return _selectedLabel; }
  // Choose silently: no callback, no event; an unknown id or label changes nothing.
  std::string set_selectedId(const std::string& id);
  std::string set_selectedLabel(const std::string& label);
  void selectSomething(const std::string& name, const std::string& label);

  Button getBtnById(const std::string& name) const;
  Button getBtnByIndex(int32_t index) const;
  void changeLabelById(const std::string& name, const std::string& newLabel);
  void changeLabelByIndex(int32_t index, const std::string& newLabel);

  void showList(bool open);
  void onDropdown();
  void onClickItem(int32_t index);
  bool dropsUp() const;
  bool exceedsHeight() const;
  double getPanelHeight() const;
  void updateButtonPositions();
  Button makeListButton(int32_t index, const std::string& label, const std::string& name);

  FlxUIDropDownMenuDropDirection get_dropDirection() const { return _dropDirection; }
  FlxUIDropDownMenuDropDirection set_dropDirection(FlxUIDropDownMenuDropDirection value);
  const platform::rt::Ref<platform::rt::Array>& get_params() const { return _params; }
  platform::rt::Ref<platform::rt::Array> set_params(platform::rt::Ref<platform::rt::Array> p);
  bool get_skipButtonUpdate() const { return _skipButtonUpdate; }
  bool set_skipButtonUpdate(bool b);
  bool get_isOpen() const { return dropPanel && dropPanel->get_visible(); }

  int32_t currentScroll = 0;
  bool canScroll = true;
  platform::rt::Ref<FlxUIDropDownHeader> header;
  std::vector<Button> list;
  platform::rt::Ref<flixel::addons::ui::FlxUI9SliceSprite> dropPanel;
  platform::rt::Callable callback;

 private:
  static std::string labelOf(const Button& button);
  void dropSurplus(size_t count);
  void destroyDropped();

  bool _skipButtonUpdate = false;
  std::optional<std::string> _selectedId;
  std::optional<std::string> _selectedLabel;
  platform::rt::Ref<platform::rt::Array> _params;
  FlxUIDropDownMenuDropDirection _dropDirection = FlxUIDropDownMenuDropDirection::Down;
  std::optional<std::vector<Entry>> _initData;
  std::optional<std::vector<Button>> _initButtons;
  // Taken out by setData, destroyed at the next update.
  std::vector<Button> _dropped;
};

#pragma once
// A box with a row of tab buttons over it, one per tab (stretched over the
// box's width), and one page (an FlxUI named after its tab) per tab. Only
// the selected tab's page draws and takes input. A click on a tab button
// selects it and reports "click_tab" (data the tab's name); selecting by
// code (`selected_tab_id`, `selected_tab`) reports nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"

namespace flixel::addons::ui {

class FlxUITabMenu : public FlxUIGroup {
  RT_DECLARE_CLASS(FlxUITabMenu, FlxUIGroup)
 public:
  static constexpr const char* CLICK_EVENT = "click_tab";
  static constexpr int32_t TAB_HEIGHT = 20;

  struct Tab {
    std::string name;
    std::string label;
  };

  FlxUITabMenu(platform::rt::Ref<flixel::FlxSprite> back, std::vector<Tab> tabs, bool stretch = true);
  // Tabs as script values: records (or id/label pairs) with `name` and `label`.
  FlxUITabMenu(platform::rt::Ref<flixel::FlxSprite> back, const platform::rt::Value& tabs, bool stretch = true);
  void constructed() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  // The menu is w x h, tabs included: the box under the tab row is w x (h - TAB_HEIGHT).
  void resize(double w, double h);
  // Shows `page` under the tab whose name is `page.name`; a page for no tab is kept hidden.
  void addGroup(const platform::rt::Ref<FlxUI>& page);

  std::string get_selected_tab_id() const;
  std::string set_selected_tab_id(const std::string& id);
  int32_t get_selected_tab() const { return _selected; }
  int32_t set_selected_tab(int32_t index);
  int32_t get_numTabs() const { return static_cast<int32_t>(_tabs.size()); }

  const platform::rt::Ref<FlxUIButton>& getTab(int32_t index) const;
  platform::rt::Ref<FlxUI> getPage(const std::string& name) const;
  // The selected tab's page, or null.
  platform::rt::Ref<FlxUI> get_selectedPage() const;
  const platform::rt::Ref<flixel::FlxSprite>& get_back() const { return _back; }

 private:
  static std::vector<Tab> tabsOf(const platform::rt::Value& tabs);
  void select(int32_t index);
  void layoutTabs();
  void followMenu(FlxUI& page);
  void clickTab(int32_t index);

  std::vector<Tab> _tabs;
  bool _stretch;
  int32_t _selected = -1;
  double _boxWidth = 200;
  double _boxHeight = 200 - TAB_HEIGHT;
  platform::rt::Ref<flixel::FlxSprite> _back;
  std::vector<platform::rt::Ref<FlxUIButton>> _buttons;
  std::vector<platform::rt::Ref<FlxUI>> _pages;
};

}  // namespace flixel::addons::ui

/*
 * Builds a tabbed box from a back sprite and a row of buttons, which are group members, and pages,
 * which are not. The selected index drives the rest: layoutTabs repaints the row from it, and
 * get_selectedPage turns it into a tab name and looks up the page of that name. Clicks and code
 * both go through select; a click then also reports an event. The children are made in
 * constructed, so the constructors merely store their arguments.
 */
#include "platform/ui/kit/FlxUITabMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Record.h"
#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/StrNameLabel.h"

namespace flixel::addons::ui {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

FlxUITabMenu::FlxUITabMenu(Ref<flixel::FlxSprite> back, std::vector<Tab> tabs, bool stretch)
    : FlxUIGroup(0, 0), _tabs(std::move(tabs)), _stretch(stretch), _back(std::move(back)) {}

FlxUITabMenu::FlxUITabMenu(Ref<flixel::FlxSprite> back, const Value& tabs, bool stretch)
    : FlxUITabMenu(std::move(back), tabsOf(tabs), stretch) {}

// A value that is no array gives no tabs. An entry with a null name is dropped and the later ones
// move up, so tab indices count the kept entries. A null label falls back to the name: a record
// with just the name "song" becomes {"song", "song"}.
std::vector<FlxUITabMenu::Tab> FlxUITabMenu::tabsOf(const Value& tabs) {
  std::vector<Tab> out;
  auto list = tabs.asIArray();
  if (!list) return out;
  for (int32_t i = 0; i < list->get_length(); ++i) {
    const Value item = list->read(i);
    if (auto pair = item.as<StrNameLabel>()) {
      out.push_back({pair->name, pair->label});
      continue;
    }
    const Value name = item.get("name"), label = item.get("label");
    if (name.isNull()) continue;
    out.push_back({name.toString(), label.isNull() ? name.toString() : label.toString()});
  }
  return out;
}

void FlxUITabMenu::constructed() {
  FlxUIGroup::constructed();
  if (!_back) {
    _back = make<FlxUI9SliceSprite>(0, TAB_HEIGHT, FlxUIAssets::IMG_CHROME,
                                    make<platform::geom::Rectangle>(0, 0, _boxWidth, _boxHeight));
  } else {
    // A given back is moved below the tab row but keeps its size; stretched tabs spread over the
    // default width of 200 until resize is called.
    _back->set_y(TAB_HEIGHT);
  }
  add(_back);
  // The menu owns its buttons, so a strong reference in their callbacks would close a cycle and
  // keep both alive.
  platform::rt::WeakRef<FlxUITabMenu> weak(this);
  for (size_t i = 0; i < _tabs.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    auto button = make<FlxUIButton>(0, 0, _tabs[i].label, platform::rt::Callable::from([weak, index] {
                                      if (auto* self = weak.get()) self->clickTab(index);
                                    }));
    button->name = _tabs[i].name;
    // clickTab reports the click for the whole menu; left on, the button would send its own event
    // as well.
    button->broadcastToFlxUI = false;
    _buttons.push_back(button);
    add(button);
  }
  // The first tab starts out selected and no event is sent; -1 marks a menu without tabs.
  _selected = _tabs.empty() ? -1 : 0;
  layoutTabs();
}

// The whole widget becomes w x h: the tab row takes the top TAB_HEIGHT
// pixels, the box the rest, so callers placing things under the menu can use
// the size they gave.
void FlxUITabMenu::resize(double w, double h) {
  _boxWidth = std::max(1.0, w);
  // A height of 300 leaves a box of 280. Both sides stay at least 1, even when h is smaller than
  // the tab row.
  _boxHeight = std::max(1.0, h - TAB_HEIGHT);
  if (auto box = _back.cast<FlxUI9SliceSprite>())
    box->resize(_boxWidth, _boxHeight);
  else if (_back) {
    _back->setGraphicSize(static_cast<int32_t>(_boxWidth), static_cast<int32_t>(_boxHeight));
    _back->updateHitbox();
  }
  layoutTabs();
}

// Tab buttons side by side from the box's left edge; the selected one in
// the box's colour, the others darker.
void FlxUITabMenu::layoutTabs() {
  if (_buttons.empty()) return;
  const double count = static_cast<double>(_buttons.size());
  // Three tabs stretched over 200 pixels get floor(66.67) = 66 each, and the last one 200 - 2 * 66
  // = 68. Unstretched tabs are 50 wide whatever the box measures.
  const int32_t tabWidth = _stretch ? static_cast<int32_t>(std::floor(_boxWidth / count)) : 50;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    auto& button = _buttons[i];
    const bool selected = static_cast<int32_t>(i) == _selected;
    const std::string image = selected ? FlxUIAssets::IMG_TAB : FlxUIAssets::IMG_TAB_BACK;
    // The last stretched tab takes the pixels the division left over.
    const int32_t width = _stretch && i + 1 == _buttons.size()
                              ? static_cast<int32_t>(_boxWidth) - tabWidth * static_cast<int32_t>(i)
                              : tabWidth;
    // One picture serves all three button states, so the look shows which tab is selected, not
    // hovering. The label is widened and centred afterwards because it has to fit the new button
    // size.
    button->loadGraphicSlice9({image, image, image}, std::max(width, 1), TAB_HEIGHT,
                              {FlxUI9SliceSprite::parseSlice(Value(std::string(FlxUIAssets::SLICE_BOX)))});
    button->set_x(x + tabWidth * static_cast<double>(i));
    button->set_y(y);
    if (auto label = button->get_label()) label->set_fieldWidth(std::max(width, 1));
    button->autoCenterLabel();
  }
}

void FlxUITabMenu::addGroup(const Ref<FlxUI>& page) {
  if (!page) return;
  // Adding the same page again changes nothing. Two different pages with one name are both kept,
  // but getPage finds the one added first.
  for (const auto& kept : _pages)
    if (kept == page) return;
  _pages.push_back(page);
  followMenu(*page);
}

// A page is no member (a group hands its visibility to every member): the
// menu moves, updates and draws the shown one itself.
void FlxUITabMenu::followMenu(FlxUI& page) {
  // Values flow one way, from menu to page, so a position, scroll factor, camera list or alpha set
  // on the shown page itself is overwritten at the next update or draw. Each is compared first to
  // spare the setters when nothing changed.
  const double px = x, py = y + TAB_HEIGHT;
  if (page.get_x() != px) page.set_x(px);
  if (page.get_y() != py) page.set_y(py);
  if (page.scrollFactor->x != scrollFactor->x || page.scrollFactor->y != scrollFactor->y)
    page.scrollFactor->set(scrollFactor->x, scrollFactor->y);
  auto cameras = get_cameras();
  if (page.get_cameras() != cameras) page.set_cameras(cameras);
  if (page.get_alpha() != alpha) page.set_alpha(alpha);
}

std::string FlxUITabMenu::get_selected_tab_id() const {
  return _selected >= 0 && _selected < get_numTabs() ? _tabs[static_cast<size_t>(_selected)].name : std::string();
}

// An unknown id leaves the selection alone. The result is the id now selected, which may differ
// from the one asked for.
std::string FlxUITabMenu::set_selected_tab_id(const std::string& id) {
  for (size_t i = 0; i < _tabs.size(); ++i)
    if (_tabs[i].name == id) select(static_cast<int32_t>(i));
  return get_selected_tab_id();
}

int32_t FlxUITabMenu::set_selected_tab(int32_t index) {
  if (index >= 0 && index < get_numTabs()) select(index);
  return _selected;
}

void FlxUITabMenu::select(int32_t index) {
  if (index == _selected) return;
  // A field on the page going out of sight gives up the keyboard.
  if (auto old = get_selectedPage())
    if (auto* field = FlxUIInputText::get_focused(); field && FlxUIClickable::contains(old.get(), field))
      field->set_hasFocus(false);
  // Changed only after the old page was looked up, since get_selectedPage reads this index.
  _selected = index;
  layoutTabs();
}

void FlxUITabMenu::clickTab(int32_t index) {
  // Keeps the menu alive until the end of the call, even if the event's handler drops the last
  // other reference to it.
  Ref<FlxUITabMenu> self(this);
  select(index);
  // Sent even when the clicked tab was already selected: select returns early then, but the click
  // still counts.
  if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, self, Value(get_selected_tab_id()));
}

const Ref<FlxUIButton>& FlxUITabMenu::getTab(int32_t index) const {
  // The result is a reference, so the null for a bad index must outlive the call.
  static const Ref<FlxUIButton> none;
  return index >= 0 && index < static_cast<int32_t>(_buttons.size()) ? _buttons[static_cast<size_t>(index)] : none;
}

Ref<FlxUI> FlxUITabMenu::getPage(const std::string& name) const {
  for (const auto& page : _pages)
    if (page && page->name == name) return page;
  return nullptr;
}

Ref<FlxUI> FlxUITabMenu::get_selectedPage() const { return getPage(get_selected_tab_id()); }

void FlxUITabMenu::update(double elapsed) {
  FlxUIGroup::update(elapsed);
  Ref<FlxUITabMenu> self(this);
  // Looked up after the group's update, where a tab click may have changed the selection, so the
  // newly chosen page is updated in the same frame.
  auto page = get_selectedPage();
  if (!page || !page->get_exists() || !page->get_active()) return;
  followMenu(*page);
  page->update(elapsed);
}

void FlxUITabMenu::draw() {
  // The group goes first so that the page lands on top of the box.
  FlxUIGroup::draw();
  auto page = get_selectedPage();
  if (!get_visible() || !page || !page->get_exists() || !page->get_visible()) return;
  // Repeated here so that a menu moved since its last update does not draw its page at the old
  // place.
  followMenu(*page);
  page->draw();
}

void FlxUITabMenu::destroy() {
  // Pages are not members, so the base cannot reach them and they are destroyed here. The buttons
  // and the back were added to the group; just the extra references to them are dropped.
  for (auto& page : _pages)
    if (page) page->destroy();
  _pages.clear();
  _buttons.clear();
  _back = nullptr;
  FlxUIGroup::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUITabMenu, "flixel.addons.ui.FlxUITabMenu") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUITabMenu;
  // Scripts get the constructor that takes the tabs as a value, with stretching on by default.
  c.constructor<platform::rt::Ref<flixel::FlxSprite>, Value, bool>({Value(), Value(), Value(true)});
  c.constant("CLICK_EVENT", Value(T::CLICK_EVENT));
  c.method("resize", &T::resize);
  c.method("addGroup", &T::addGroup);
  c.property("selected_tab_id", &T::get_selected_tab_id, &T::set_selected_tab_id);
  c.property("selected_tab", &T::get_selected_tab, &T::set_selected_tab);
  c.property("numTabs", &T::get_numTabs);
  c.property("selectedPage", &T::get_selectedPage);
  c.method("getTab", &T::getTab);
  c.method("getPage", &T::getPage);
}

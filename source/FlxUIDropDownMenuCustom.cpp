/*
 * Runs a drop-down list as a sprite group stacked as panel, entry buttons, header, while `list`
 * holds the entry buttons by index. The panel's visibility is the open state: showList() sets it
 * together with the buttons, and update() scrolls or closes only while it shows. Clicks arrive
 * through callbacks, the header's button toggling the list and an entry's button passing its index
 * to onClickItem(). Row size comes from the header's background, and updateButtonPositions() must
 * run after a change to the number of entries, the scroll or the direction.
 */
#include "FlxUIDropDownMenuCustom.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/WeakRef.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUIClickable.h"

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUIAssets;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIClickable;
using flixel::addons::ui::StrNameLabel;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// Only stores what it is given; constructed() turns _initData or _initButtons into `list` and then
// clears both.
FlxUIDropDownMenuCustom::FlxUIDropDownMenuCustom(double x, double y, std::optional<std::vector<Entry>> dataList,
                                                 Callable callback, Ref<FlxUIDropDownHeader> header,
                                                 Ref<FlxUI9SliceSprite> dropPanel,
                                                 std::optional<std::vector<Button>> buttonList,
                                                 Callable uiControlCallback)
    : FlxUIGroup(x, y), header(std::move(header)), dropPanel(std::move(dropPanel)), callback(std::move(callback)),
      _initData(std::move(dataList)), _initButtons(std::move(buttonList)) {
  (void)uiControlCallback;
}

void FlxUIDropDownMenuCustom::constructed() {
  FlxUIGroup::constructed();
  // The header has to exist before anything else is built, since the panel and makeListButton()
  // take their size from its background.
  if (!header) header = make<FlxUIDropDownHeader>();
  const double w = header->background->get_width();
  const double h = header->background->get_height();
  if (!dropPanel) {
    dropPanel = make<FlxUI9SliceSprite>(0, 0, FlxUIAssets::IMG_BOX, make<platform::geom::Rectangle>(0, 0, w, h),
                                        std::vector<int32_t>{1, 1, 14, 14});
  }
  if (_initData) {
    for (size_t i = 0; i < _initData->size(); ++i) {
      const Entry& e = (*_initData)[i];
      // A null entry still gets a button, with empty texts, so that button and entry indices stay
      // equal.
      list.push_back(makeListButton(static_cast<int32_t>(i), e ? e->label : "", e ? e->name : ""));
    }
    if (!_initData->empty() && _initData->front())
      selectSomething(_initData->front()->name, _initData->front()->label);
  } else if (_initButtons) {
    // Ready-made buttons are used only when no data list was given. They keep the click handling
    // they came with, and no entry is selected at first.
    for (const Button& b : *_initButtons) {
      if (!b) continue;
      b->resize(w, h);
      b->set_x(1);
      list.push_back(b);
    }
  }
  _initData.reset();
  _initButtons.reset();

  // An empty list has a panel height of 0, so the panel is kept at least one pixel high.
  dropPanel->resize(w, std::max(1.0, getPanelHeight()));
  dropPanel->set_visible(false);
  add(dropPanel);
  for (const Button& b : list) {
    add(b);
    b->set_visible(false);
  }
  header->button->onUp->callback = Callable::bind(this, &FlxUIDropDownMenuCustom::onDropdown);
  add(header);
  // Positions once every part is in place (members sit relative to the group).
  updateButtonPositions();
}

std::vector<FlxUIDropDownMenuCustom::Entry> FlxUIDropDownMenuCustom::makeStrIdLabelArray(
    const std::vector<std::string>& texts, bool useIndexId) {
  std::vector<Entry> out;
  out.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    out.push_back(make<StrNameLabel>(useIndexId ? std::to_string(i) : texts[i], texts[i]));
  return out;
}

FlxUIDropDownMenuCustom::Button FlxUIDropDownMenuCustom::makeListButton(int32_t index, const std::string& label,
                                                                        const std::string& name) {
  // The menu owns the button and the button owns this callback, so a strong reference would form a
  // cycle that keeps the menu alive. The captured index stays right because setData() only appends
  // or removes at the end of the list.
  platform::rt::WeakRef<FlxUIDropDownMenuCustom> weak(this);
  auto button = make<FlxUIButton>(0, 0, label, Callable::from([weak, index]() {
                                    if (auto self = weak.lock()) self->onClickItem(index);
                                  }));
  button->broadcastToFlxUI = false;
  button->name = name;
  const int32_t w = static_cast<int32_t>(header->background->get_width());
  const int32_t h = static_cast<int32_t>(header->background->get_height());
  // Invisible at rest and highlighted when hovered or pressed, which is why the label colours
  // below switch from black to white.
  button->loadGraphicSlice9({FlxUIAssets::IMG_INVIS, FlxUIAssets::IMG_HILIGHT, FlxUIAssets::IMG_HILIGHT}, w, h,
                            {{1, 1, 3, 3}, {1, 1, 3, 3}, {1, 1, 3, 3}}, -1);
  button->up_color = 0xFF000000u;
  button->over_color = 0xFFFFFFFFu;
  button->down_color = 0xFFFFFFFFu;
  // Leaves the panel's border uncovered: in a header of 120 by 20 the button is 118 by 19 and
  // starts at x 1.
  button->resize(w - 2, h - 1);
  if (button->get_label()) button->get_label()->set_alignment(std::string("left"));
  // Sets the label offsets that the adjustments below start from, so it has to come first.
  button->autoCenterLabel();
  // No one-pixel press-down; the label starts a little in from the left.
  if (button->labelOffsets.size() > 2 && button->labelOffsets[2]) button->labelOffsets[2]->y -= 1;
  for (const auto& offset : button->labelOffsets)
    if (offset) offset->x += 2;
  button->set_x(1);
  return button;
}

std::string FlxUIDropDownMenuCustom::labelOf(const Button& button) {
  return button && button->get_label() ? button->get_label()->get_text() : "";
}

// Reuses the buttons in place and only adds or drops the difference: going from 5 entries to 3
// relabels three and drops two, going to 7 relabels five and adds two. An empty list drops every
// button but leaves the selection as it was; no list at all leaves entries and selection alone and
// only refreshes the layout.
void FlxUIDropDownMenuCustom::setData(const std::optional<std::vector<Entry>>& dataList) {
  if (dataList) {
    for (size_t i = 0; i < dataList->size(); ++i) {
      const Entry& e = (*dataList)[i];
      std::string label = e ? e->label : "";
      std::string name = e ? e->name : "";
      if (i < list.size()) {
        if (list[i]->get_label()) list[i]->get_label()->set_text(label);
        list[i]->name = name;
      } else {
        Button b = makeListButton(static_cast<int32_t>(i), label, name);
        // The size after this push is also the member index just below the header: with two
        // entries the members are panel, 0, 1, header, so the third goes in at 3 and the header
        // moves to 4.
        list.push_back(b);
        // Inserted below the header, which stays on top: [panel, entries..., header].
        insert(static_cast<int32_t>(list.size()), b);
        // A refill while the list is open shows its new entries at once; in a closed list they
        // stay hidden and inactive.
        b->set_visible(dropPanel && dropPanel->get_visible());
        b->set_active(b->get_visible());
      }
    }
    dropSurplus(dataList->size());
    if (!dataList->empty() && dataList->front()) selectSomething(dataList->front()->name, dataList->front()->label);
  }
  if (dropPanel && header)
    dropPanel->resize(header->background->get_width(), std::max(1.0, getPanelHeight()));
  updateButtonPositions();
}

void FlxUIDropDownMenuCustom::dropSurplus(size_t count) {
  while (list.size() > count) {
    Button b = list.back();
    list.pop_back();
    b->set_visible(false);
    b->set_active(false);
    // The second argument closes the gap instead of leaving an empty slot, which the insert
    // position in setData() relies on.
    remove(b, true);
    _dropped.push_back(b);
  }
}

void FlxUIDropDownMenuCustom::destroyDropped() {
  if (_dropped.empty()) return;
  std::vector<Button> dropped;
  // Emptied before any destroy() runs, so a button dropped meanwhile lands in _dropped and not in
  // the vector being walked.
  dropped.swap(_dropped);
  for (const Button& b : dropped) b->destroy();
}

void FlxUIDropDownMenuCustom::selectSomething(const std::string& name, const std::string& label) {
  if (header && header->text) header->text->set_text(label);
  _selectedId = name;
  _selectedLabel = label;
}

// With duplicate ids the first button wins. The return value is the id asked for even when no
// entry has it, so read get_selectedId() to learn what is selected.
std::string FlxUIDropDownMenuCustom::set_selectedId(const std::string& id) {
  if (_selectedId == id) return id;
  for (const Button& b : list) {
    if (b->name != id) continue;
    _selectedId = id;
    _selectedLabel = labelOf(b);
    if (header && header->text) header->text->set_text(*_selectedLabel);
    break;
  }
  return id;
}

std::string FlxUIDropDownMenuCustom::set_selectedLabel(const std::string& label) {
  if (_selectedLabel == label) return label;
  for (const Button& b : list) {
    // Compares with the text the button shows now, so an entry relabelled by changeLabelById() is
    // found under its new label.
    if (labelOf(b) != label) continue;
    _selectedId = b->name;
    _selectedLabel = label;
    if (header && header->text) header->text->set_text(label);
    break;
  }
  return label;
}

FlxUIDropDownMenuCustom::Button FlxUIDropDownMenuCustom::getBtnById(const std::string& name) const {
  for (const Button& b : list)
    if (b->name == name) return b;
  return nullptr;
}

// Gives null for an index outside the list, which the callers here check for.
FlxUIDropDownMenuCustom::Button FlxUIDropDownMenuCustom::getBtnByIndex(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

// Relabels the entry's button only; its id, the header text and the stored selection stay as they
// were.
void FlxUIDropDownMenuCustom::changeLabelById(const std::string& name, const std::string& newLabel) {
  if (Button b = getBtnById(name); b && b->get_label()) b->get_label()->set_text(newLabel);
}

void FlxUIDropDownMenuCustom::changeLabelByIndex(int32_t index, const std::string& newLabel) {
  if (Button b = getBtnByIndex(index); b && b->get_label()) b->get_label()->set_text(newLabel);
}

// Counts every entry, including those scrolled out of sight: 6 entries of height 20 give 120.
double FlxUIDropDownMenuCustom::getPanelHeight() const {
  return static_cast<double>(list.size()) * (header ? header->background->get_height() : 0);
}

bool FlxUIDropDownMenuCustom::exceedsHeight() const {
  const double h = header ? header->background->get_height() : 0;
  // On a screen 720 high, a menu at y 600 with a header of 20 and 6 entries ends at 740 and
  // exceeds it; at y 580 it ends at exactly 720 and still fits.
  return get_y() + h + getPanelHeight() > flixel::FlxG::height;
}

bool FlxUIDropDownMenuCustom::dropsUp() const {
  return _dropDirection == FlxUIDropDownMenuDropDirection::Up ||
         (_dropDirection == FlxUIDropDownMenuDropDirection::Automatic && exceedsHeight());
}

// With the header at y 100, a row height of 20 and 3 entries, the panel goes to 120 and the
// buttons to 120, 140 and 160; opening upwards, the panel goes to 40 and the buttons to 40, 60 and
// 80.
void FlxUIDropDownMenuCustom::updateButtonPositions() {
  if (!header || !dropPanel) return;
  const double h = header->background->get_height();
  double panelY = header->background->get_y();
  panelY += dropsUp() ? -getPanelHeight() : h;
  dropPanel->set_y(panelY);
  double y = panelY;
  for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i) {
    // Entries scrolled past are parked far off screen rather than hidden, so visibility keeps
    // meaning open or closed. With currentScroll at 1, entry 1 takes the first row.
    if (i < currentScroll) {
      list[i]->set_y(-99999);
      continue;
    }
    list[i]->set_y(y);
    y += h;
  }
}

void FlxUIDropDownMenuCustom::showList(bool open) {
  for (const Button& b : list) {
    b->set_visible(open);
    // An inactive button is not updated by the group, so the entries of a closed list take no
    // clicks.
    b->set_active(open);
  }
  if (dropPanel) dropPanel->set_visible(open);
  // Reset on opening and on closing alike, so the list starts at its first entry each time.
  if (currentScroll != 0) {
    currentScroll = 0;
    updateButtonPositions();
  }
  FlxUI::forceFocus(open, Ref<flixel::FlxBasic>(this));
}

void FlxUIDropDownMenuCustom::onDropdown() { showList(!(dropPanel && dropPanel->get_visible())); }

void FlxUIDropDownMenuCustom::onClickItem(int32_t index) {
  Button button = getBtnByIndex(index);
  if (!button) return;
  // Holds the menu until the end of the call, even if the callback releases the last outside
  // reference to it.
  Ref<FlxUIDropDownMenuCustom> keep(this);
  // Copies: the callback may rename or drop this very button.
  const std::string name = button->name;
  const std::string label = labelOf(button);
  // Selecting and closing come before the callback, so it sees the new selection and a closed
  // list, and whatever it changes is not overwritten afterwards.
  selectSomething(name, label);
  showList(false);
  if (callback) callback(Value(name));
  // destroy() clears the header, so a callback that destroyed the menu is not followed by an
  // event.
  if (broadcastToFlxUI && header) FlxUI::event(CLICK_EVENT, keep, Value(name), _params);
}

void FlxUIDropDownMenuCustom::update(double elapsed) {
  // Comes before the group's update, where the buttons are updated, so one dropped during that
  // update lives until the next call.
  destroyDropped();
  FlxUIGroup::update(elapsed);
  // Checked after the group's update, because a click handled there may have opened, closed or
  // destroyed the list.
  if (!dropPanel || !dropPanel->get_visible()) return;
  if (list.size() > 1 && canScroll) {
    const int32_t wheel = flixel::FlxG::mouse ? flixel::FlxG::mouse->wheel : 0;
    const bool up = wheel > 0 || (flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_UP());
    const bool down = wheel < 0 || (flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_DOWN());
    if (up) {
      if (currentScroll > 0) {
        --currentScroll;
        updateButtonPositions();
      }
    } else if (down) {
      // Scrolling stops with the last entry in the first row: 5 entries allow currentScroll to
      // reach 4.
      if (currentScroll < static_cast<int32_t>(list.size()) - 1) {
        ++currentScroll;
        updateButtonPositions();
      }
    }
  }
  // Only a press outside closes the list here. A press on the header is left out because its
  // button toggles on release: closing now would make that release open the list again.
  if (flixel::FlxG::mouse && flixel::FlxG::mouse->get_justPressed() &&
      !FlxUIClickable::mouseOver(*this, {header->background.get(), header->button.get(), dropPanel.get()}))
    showList(false);
}

// The group passes its visibility on to its members, so showing the menu would also reveal a
// closed list. The flags of the panel and the entries are therefore saved and put back, and only
// the header follows the value.
bool FlxUIDropDownMenuCustom::set_visible(bool value) {
  const bool panelShown = dropPanel && dropPanel->get_visible();
  std::vector<bool> shown;
  shown.reserve(list.size());
  for (const Button& b : list) shown.push_back(b->get_visible());
  FlxUIGroup::set_visible(value);
  if (dropPanel) dropPanel->set_visible(panelShown);
  for (size_t i = 0; i < list.size(); ++i) list[i]->set_visible(shown[i]);
  return value;
}

FlxUIDropDownMenuDropDirection FlxUIDropDownMenuCustom::set_dropDirection(FlxUIDropDownMenuDropDirection value) {
  _dropDirection = value;
  updateButtonPositions();
  return value;
}

Ref<platform::rt::Array> FlxUIDropDownMenuCustom::set_params(Ref<platform::rt::Array> p) { return _params = std::move(p); }

// The value is kept here as well, so it can be read back without a header.
bool FlxUIDropDownMenuCustom::set_skipButtonUpdate(bool b) {
  _skipButtonUpdate = b;
  if (header && header->button) header->button->skipButtonUpdate = b;
  return b;
}

// The header is a group member already destroyed by the base call, so only its reference is
// dropped. Clearing the callback releases whatever it captured.
void FlxUIDropDownMenuCustom::destroy() {
  FlxUIGroup::destroy();
  destroyDropped();
  if (dropPanel) dropPanel->destroy();
  dropPanel = nullptr;
  for (const Button& b : list) b->destroy();
  list.clear();
  callback = nullptr;
  header = nullptr;
}

RT_REFLECT(FlxUIDropDownMenuCustom, "FlxUIDropDownMenuCustom") {
  using T = FlxUIDropDownMenuCustom;
  c.constant("CLICK_EVENT", Value(T::CLICK_EVENT));
  c.field("currentScroll", &T::currentScroll);
  c.field("canScroll", &T::canScroll);
  c.field("header", &T::header);
  c.field("dropPanel", &T::dropPanel);
  c.field("callback", &T::callback);
  // These go through their setters, so a reflected write to a selection also updates the header
  // text, and one to the direction moves the panel.
  c.property("selectedId", &T::get_selectedId, &T::set_selectedId);
  c.property("selectedLabel", &T::get_selectedLabel, &T::set_selectedLabel);
  c.property("dropDirection", &T::get_dropDirection, &T::set_dropDirection);
  c.property("params", &T::get_params, &T::set_params);
  c.property("skipButtonUpdate", &T::get_skipButtonUpdate, &T::set_skipButtonUpdate);
  c.method("selectSomething", &T::selectSomething);
  c.method("getBtnById", &T::getBtnById);
  c.method("getBtnByIndex", &T::getBtnByIndex);
  c.method("changeLabelById", &T::changeLabelById);
  c.method("changeLabelByIndex", &T::changeLabelByIndex);
  c.method("showList", &T::showList);
  c.method("dropsUp", &T::dropsUp);
  c.method("exceedsHeight", &T::exceedsHeight);
  c.method("getPanelHeight", &T::getPanelHeight);
  c.method("updateButtonPositions", &T::updateButtonPositions);
}

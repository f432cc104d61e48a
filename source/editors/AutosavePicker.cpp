/*
 * Shows a paged list of recoveries as a substate and reports the user's choice through the two
 * callbacks it was built with. create() sets up a camera and a group on it, and build() fills that
 * group with the page that starts at _first. Paging and dismissing change only the data and raise
 * _rebuild, which the next update() turns into a new build(). Once closeList() has set _answered,
 * rows no longer react and no rebuild happens.
 */
#include "editors/AutosavePicker.h"

#include <algorithm>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxBGSprite.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIText.h"

namespace editors {

using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIText;
using platform::rt::Callable;
using platform::rt::make;

namespace {
// Does not own the list. closeList() and destroy() clear it only when it still points at
// themselves, so an older list going away cannot unset a newer one.
AutosavePicker* openPicker = nullptr;
constexpr double kRowHeight = 30;
constexpr double kTop = 44;
// 44 + 8 * 30 + 44 = 328 pixels: the rows end at 284 and the bottom buttons start at 296.
constexpr double kHeight = kTop + AutosavePicker::ROWS * kRowHeight + 44;
}  // namespace

AutosavePicker::AutosavePicker(std::vector<ChartAutosaves::Entry> entries, Pick load, Pick dismiss)
    : FlxSubState(0xA0000000u), _entries(std::move(entries)), _load(std::move(load)), _dismiss(std::move(dismiss)) {}

AutosavePicker* AutosavePicker::get_open() { return openPicker; }

void AutosavePicker::create() {
  openPicker = this;
  _camera = make<flixel::FlxCamera>(0, 0, flixel::FlxG::width, flixel::FlxG::height);
  // Transparent, so the editor's own cameras stay visible beneath.
  _camera->bgColor = 0;
  flixel::FlxG::cameras->add(_camera, false);
  // The dimming lies over every camera of the editor, not only its first.
  if (_bgSprite) _bgSprite->set_camera(_camera);
  _box = make<flixel::addons::ui::FlxUIGroup>((flixel::FlxG::width - WIDTH) / 2, (flixel::FlxG::height - kHeight) / 2);
  _box->set_camera(_camera);
  add(_box);
  build();
}

std::vector<std::string> AutosavePicker::get_rowTexts() const {
  std::vector<std::string> out;
  for (const auto& entry : _entries) out.push_back(ChartAutosaves::describe(entry));
  return out;
}

void AutosavePicker::build() {
  _box->clear();
  auto back = make<flixel::FlxSprite>(0, 0);
  back->makeGraphic(static_cast<int32_t>(WIDTH), static_cast<int32_t>(kHeight), flixel::util::FlxColor(0xFF303030u));
  _box->add(back);
  _box->add(make<FlxUIText>(10, 12, WIDTH - 20, std::string(TITLE) + " (" + std::to_string(_entries.size()) + ")", 16));
  auto button = [this](double x, double y, const char* text, std::function<void()> run) {
    auto b = make<FlxUIButton>(x, y, std::string(text), Callable::from(std::move(run)));
    b->broadcastToFlxUI = false;
    _box->add(b);
    return b;
  };
  // One past the last row shown: with 19 entries and _first at 16 this is min(24, 19) = 19.
  const int32_t last = std::min<int32_t>(_first + ROWS, static_cast<int32_t>(_entries.size()));
  for (int32_t row = _first; row < last; ++row) {
    const double y = kTop + (row - _first) * kRowHeight;
    _box->add(make<FlxUIText>(10, y + 4, WIDTH - 200, ChartAutosaves::describe(_entries[static_cast<size_t>(row)]), 12));
    // The handlers keep an index into the whole list, which goes stale as soon as an entry is
    // erased. That is why dismissRow() asks for a rebuild.
    button(WIDTH - 180, y, "Load", [this, row]() { loadRow(row); });
    button(WIDTH - 90, y, "Dismiss", [this, row]() { dismissRow(row); });
  }
  const double bottom = kHeight - 32;
  if (_first > 0) button(10, bottom, "Newer", [this]() { page(-1); });
  if (last < static_cast<int32_t>(_entries.size())) button(100, bottom, "Older", [this]() { page(1); });
  button(WIDTH - 90, bottom, "Close", [this]() { closeList(); });
  _box->set_camera(_camera);
}

void AutosavePicker::page(int32_t step) {
  const int32_t count = static_cast<int32_t>(_entries.size());
  // The upper bound is the start of the last page that has rows: 17 entries give 16, 16 entries
  // give 8, and an empty list gives 0.
  _first = std::clamp(_first + step * ROWS, 0, std::max(0, (count - 1) / ROWS * ROWS));
  _rebuild = true;
}

void AutosavePicker::dismissRow(int32_t row) {
  if (_answered || row < 0 || row >= static_cast<int32_t>(_entries.size())) return;
  // Copied, because the erase below destroys the entry that holds it.
  const std::string id = _entries[static_cast<size_t>(row)].id;
  _entries.erase(_entries.begin() + row);
  if (_dismiss) _dismiss(id);
  if (_entries.empty()) {
    closeList();
    return;
  }
  // The last page may just have lost its only row: with 9 entries and _first at 8, dismissing row
  // 8 leaves 8 entries, so _first goes back to 0.
  if (_first >= static_cast<int32_t>(_entries.size())) _first = std::max(0, _first - ROWS);
  _rebuild = true;
}

void AutosavePicker::loadRow(int32_t row) {
  if (_answered || row < 0 || row >= static_cast<int32_t>(_entries.size())) return;
  // Copied before closing, like the callback: destroy() empties _load.
  const std::string id = _entries[static_cast<size_t>(row)].id;
  Pick load = _load;  // the list goes once closed
  closeList();
  if (load) load(id);
}

void AutosavePicker::closeList() {
  if (_answered) return;
  _answered = true;
  if (openPicker == this) openPicker = nullptr;
  close();
}

void AutosavePicker::update(double elapsed) {
  // Rebuilt here, not inside a button's click: the rows' group is not being walked now.
  if (_rebuild && !_answered) {
    _rebuild = false;
    build();
  }
  FlxSubState::update(elapsed);
  // The key that opened the list is not its answer.
  if (_firstFrame) {
    _firstFrame = false;
    return;
  }
  // Tested again because a button may have closed the list during the base update above.
  if (!_answered && flixel::FlxG::keys && flixel::FlxG::keys->justPressed->get_ESCAPE()) closeList();
}

void AutosavePicker::destroy() {
  // Covers a list torn down without closeList().
  if (openPicker == this) openPicker = nullptr;
  if (_camera && flixel::FlxG::cameras) flixel::FlxG::cameras->remove(_camera, true);
  _camera = nullptr;
  _box = nullptr;
  _load = nullptr;
  _dismiss = nullptr;
  FlxSubState::destroy();
}

}  // namespace editors

RT_REFLECT(editors::AutosavePicker, "editors.AutosavePicker") {
  using T = editors::AutosavePicker;
  c.method("closeList", &T::closeList);
  c.method("page", &T::page);
}

/*
 * Offers text completions in a popup with a fixed number of rows. `show` supplies the candidates,
 * `set_filter` narrows and sorts them into `items`, and the rows display the part of `items`
 * between `lowerVisibleIndex` and `upperVisibleIndex`. `onKeyDown` moves the selection, scrolling
 * when it leaves that range, or finishes. The outcome is reported through the optional callbacks
 * `completed`, `selectionChanged` and `closed`.
 */
#include "engine/debug/completion/CompletionList.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/FlxG.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::system::debug::completion {

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

std::string lower(std::string s) {
  // Goes through unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

CompletionList::CompletionList(int32_t capacity) : _capacity(capacity) {
  if (capacity < 1)
    throw platform::rt::Error("A completion list needs at least 1 row, not " + std::to_string(capacity));
}

void CompletionList::constructed() {
  Sprite::constructed();
  set_visible(false);
  upperVisibleIndex = _capacity - 1;
  // Set before createScrollBar, which takes its height from here.
  actualHeight = _capacity * CompletionListEntry::HEIGHT;
  createPopupEntries(_capacity);
  createScrollBar();
  updateSelectedItem();
  if (auto* stage = flixel::FlxG::get_stage())
    stage->addEventListener("keyDown", Callable::bind(this, &CompletionList::onKeyDown));
}

// The rows are made once and keep their places; scrolling only changes the text they show.
void CompletionList::createPopupEntries(int32_t amount) {
  for (int32_t i = 0; i < amount; ++i) {
    auto entry = make<CompletionListEntry>();
    entries.push_back(entry);
    addChild(entry);
    entry->set_y(CompletionListEntry::HEIGHT * i);
  }
}

void CompletionList::createScrollBar() {
  scrollBar = make<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
  addChild(scrollBar);
}

void CompletionList::show(double x, std::vector<std::string> candidates) {
  set_visible(true);
  set_x(x);
  originalItems = std::move(candidates);
  // The empty string matches every candidate. It also differs from the nullopt left by a close()
  // from a key press, so set_filter sees a change and rebuilds `items`.
  set_filter(std::string());
  updateEntries();
}

// The given y is where the bottom edge goes, so the list opens upwards: y 300 with a height of 100
// puts the top at 200.
void CompletionList::setY(double y) { set_y(y - actualHeight); }

void CompletionList::close() {
  // The earlier value is put back instead of false, so a close() called from a callback during
  // this one does not lift the guard too soon.
  bool wasClosing = _closing;
  _closing = true;
  set_visible(false);
  set_filter(std::nullopt);
  _closing = wasClosing;
  if (closed) closed();
}

std::optional<std::string> CompletionList::set_filter(std::optional<std::string> value) {
  // An unchanged filter keeps the selection and the scroll position, which setItems would reset.
  // `_filter` is stored last, so callbacks fired from setItems still read the previous one.
  if (value == _filter) return value;
  setItems(filterItems(value));
  _filter = value;
  return value;
}

void CompletionList::onKeyDown(Ref<platform::display::Event> event) {
  // The stage listener stays on while the list is hidden, so keys must be ignored then.
  if (!get_visible()) return;
  auto* key = dynamic_cast<platform::app::KeyboardEvent*>(event.get());
  int32_t code = key ? key->keyCode : 0;
  switch (code) {
    case 13:
      // The item is handed over before close(), which refilters and sets the selection back to 0.
      if (completed) completed(itemAt(selectedIndex));
      close();
      break;
    case 27:
      close();
      break;
    // Codes 38 and 40 step to the previous and the next item; the selection stops at the ends and
    // does not wrap.
    case 38:
      updateIndices(-1);
      updateEntries();
      break;
    case 40:
      updateIndices(1);
      updateEntries();
      break;
    default:
      updateEntries();
  }
}

int32_t CompletionList::bound(int32_t index) const {
  int32_t last = static_cast<int32_t>(items.size()) - 1;
  // With 5 items, 7 becomes 4 and -1 becomes 0. For an empty list the result is -1, which itemAt
  // answers with a null value.
  return std::min(std::max(index, 0), last);
}

// The selection moves first, and the visible range follows by the same step only when the
// selection has left it. With 5 rows, 8 items, range 0 to 4 and item 4 selected, a step of 1
// selects item 5 and shows 1 to 5.
void CompletionList::updateIndices(int32_t modifier) {
  selectedIndex = bound(selectedIndex + modifier);
  if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
  lowerVisibleIndex = bound(lowerVisibleIndex + modifier);
  upperVisibleIndex = bound(upperVisibleIndex + modifier);
  auto count = static_cast<int32_t>(items.size());
  auto rows = static_cast<int32_t>(entries.size());
  if (upperVisibleIndex - lowerVisibleIndex == count) return;
  // bound() clamps each end by itself, which could change the span, so at either end of the list
  // the range is set again from the row count: 0 to 4 at the top and 3 to 7 at the bottom for 8
  // items in 5 rows.
  if (lowerVisibleIndex == 0)
    upperVisibleIndex = rows - 1;
  else if (upperVisibleIndex == count - 1)
    lowerVisibleIndex = count - rows;
}

void CompletionList::updateEntries() {
  updateLabels();
  updateSelectedItem();
  scrollBar->updateHandle(lowerVisibleIndex, static_cast<int32_t>(items.size()), static_cast<int32_t>(entries.size()));
}

Value CompletionList::itemAt(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(items.size()) ? Value(items[static_cast<size_t>(index)]) : Value();
}

void CompletionList::updateLabels() {
  for (size_t i = 0; i < entries.size(); ++i) {
    // Rows past the last item get an empty text: 3 items in 5 rows leave two blank, which also
    // wipes labels from a longer list.
    Value item = itemAt(lowerVisibleIndex + static_cast<int32_t>(i));
    entries[i]->setItem(item.isString() ? item.asString() : std::string());
  }
}

void CompletionList::updateSelectedItem() {
  for (auto& entry : entries) entry->set_selected(false);
  // Turns an index in `items` into a row: item 5 with item 1 on top is row 4. The callback below
  // runs on each call, even if the selection is the same as before.
  int32_t row = selectedIndex - lowerVisibleIndex;
  if (row >= 0 && row < static_cast<int32_t>(entries.size())) entries[static_cast<size_t>(row)]->set_selected(true);
  if (selectionChanged) selectionChanged(itemAt(selectedIndex));
}

void CompletionList::setItems(std::optional<std::vector<std::string>> list) {
  if (!list) return;
  // Closing refilters with no filter; when that finds nothing too, the list
  // is already closing and must not close (and refilter) again.
  if (list->empty() && !_closing) close();
  items = std::move(*list);
  // The old indices belonged to the old list, so selection and scrolling start again at the top.
  selectedIndex = 0;
  lowerVisibleIndex = 0;
  upperVisibleIndex = static_cast<int32_t>(entries.size()) - 1;
  updateLabels();
  updateSelectedItem();
  scrollBar->updateHandle(lowerVisibleIndex, static_cast<int32_t>(items.size()), static_cast<int32_t>(entries.size()));
}

std::vector<std::string> CompletionList::filterItems(const std::optional<std::string>& filter) const {
  // No filter counts as an empty one, and an empty needle is found in every string, so all
  // candidates come back in their given order.
  std::string f = filter.value_or("");
  std::string needle = lower(f);
  std::vector<std::string> out;
  for (auto& item : originalItems)
    if (lower(item).find(needle) != std::string::npos) out.push_back(item);
  // Matching ignores case, but the ranking gets the filter as typed, so there case counts.
  return sortItems(f, std::move(out));
}

std::vector<std::string> CompletionList::sortItems(const std::string& filter, std::vector<std::string> list) {
  if (filter.empty()) return list;
  // Higher rank first, then shorter text; the stable sort keeps the given order for ties. For the
  // filter "get", the names target, _getX, getWidth, getX come out as getX, getWidth, _getX,
  // target.
  std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
    int32_t rankA = startsWithExt(a, filter), rankB = startsWithExt(b, filter);
    if (rankA != rankB) return rankA > rankB;
    return a.size() < b.size();
  });
  return list;
}

int32_t CompletionList::startsWithExt(const std::string& text, const std::string& start) {
  if (text.starts_with(start)) return 2;
  // Text made only of underscores gives npos, and substr would throw on it, so the rest is taken
  // as empty and ranks 0.
  size_t firstNonUnderscore = text.find_first_not_of('_');
  std::string_view rest =
      firstNonUnderscore == std::string::npos ? std::string_view() : std::string_view(text).substr(firstNonUnderscore);
  return rest.starts_with(start) ? 1 : 0;
}

}  // namespace flixel::system::debug::completion

RT_REFLECT(flixel::system::debug::completion::CompletionList, "flixel.system.debug.completion.CompletionList") {
  using T = flixel::system::debug::completion::CompletionList;
  c.constructor<int32_t>();
  c.field("completed", &T::completed);
  c.field("selectionChanged", &T::selectionChanged);
  c.field("closed", &T::closed);
  // Exposed as a property so that assigning it runs set_filter and rebuilds the list.
  c.property("filter", &T::get_filter, &T::set_filter);
  c.field("items", &T::items);
  c.field("entries", &T::entries);
  c.field("originalItems", &T::originalItems);
  c.field("selectedIndex", &T::selectedIndex);
  c.field("lowerVisibleIndex", &T::lowerVisibleIndex);
  c.field("upperVisibleIndex", &T::upperVisibleIndex);
  c.field("scrollBar", &T::scrollBar);
  c.field("actualHeight", &T::actualHeight);
  c.method("show", &T::show);
  c.method("setY", &T::setY);
  c.method("close", &T::close);
  c.method("createPopupEntries", &T::createPopupEntries);
  c.method("createScrollBar", &T::createScrollBar);
  c.method("onKeyDown", &T::onKeyDown);
  c.method("updateIndices", &T::updateIndices);
  c.method("bound", &T::bound);
  c.method("updateEntries", &T::updateEntries);
  c.method("updateLabels", &T::updateLabels);
  c.method("updateSelectedItem", &T::updateSelectedItem);
  c.method("setItems", &T::setItems);
  c.method("filterItems", &T::filterItems);
  c.staticMethod("sortItems", &T::sortItems);
  c.staticMethod("startsWithExt", &T::startsWithExt);
}

#pragma once
// The pop-up of completions for a text input line: a fixed number of rows
// scrolling over the candidates that contain the typed filter, ranked with
// exact-case prefixes first. Up and Down move the selection, Enter accepts,
// Escape closes; it listens on the whole stage, so it hears the keys typed
// into its owner's line too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"

namespace flixel::system::debug::completion {

class CompletionList : public platform::display::Sprite {
  RT_DECLARE_CLASS(CompletionList, platform::display::Sprite)
 public:
  // `capacity` rows; at least 1.
  explicit CompletionList(int32_t capacity);
  void constructed() override;

  void show(double x, std::vector<std::string> candidates);
  // The list's bottom edge at y: it opens upward from the owner's line.
  void setY(double y);
  void close();

  const std::optional<std::string>& get_filter() const { return _filter; }
  std::optional<std::string> set_filter(std::optional<std::string> value);

  void createPopupEntries(int32_t amount);
  void createScrollBar();
  void onKeyDown(platform::rt::Ref<platform::display::Event> event);
  void updateIndices(int32_t modifier);
  int32_t bound(int32_t index) const;
  void updateEntries();
  void updateLabels();
  void updateSelectedItem();
  void setItems(std::optional<std::vector<std::string>> list);
  std::vector<std::string> filterItems(const std::optional<std::string>& filter) const;
  static std::vector<std::string> sortItems(const std::string& filter, std::vector<std::string> items);
  static int32_t startsWithExt(const std::string& text, const std::string& start);

  // With the accepted text.
  platform::rt::Callable completed;
  // With the newly selected text.
  platform::rt::Callable selectionChanged;
  platform::rt::Callable closed;
  std::vector<std::string> items;
  std::vector<platform::rt::Ref<CompletionListEntry>> entries;
  std::vector<std::string> originalItems;
  int32_t selectedIndex = 0;
  int32_t lowerVisibleIndex = 0;
  int32_t upperVisibleIndex = 0;
  platform::rt::Ref<CompletionListScrollBar> scrollBar;
  int32_t actualHeight = 0;

 private:
  // The item at `index` as a value; null past the end.
  platform::rt::Value itemAt(int32_t index) const;

  std::optional<std::string> _filter;
  int32_t _capacity;
  // Set while close() runs: an empty refilter inside it does not close again.
  bool _closing = false;
};

}  // namespace flixel::system::debug::completion

#pragma once
// Load Autosave's list: every chart recovery the settings slot keeps, newest
// first, one row each ("Milk Tea (Hard, mod lamplight), 2024-05-01 14:03")
// with "Load" and "Dismiss". An overlay over the chart editor on a camera of
// its own, the editor beneath dimmed and deaf to keys and clicks; "Close"
// or Escape leaves it. Dismissing takes the row away at once (the caller
// forgets the recovery); Load closes the list, then hands the id over.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/ChartAutosaves.h"
#include "engine/core/FlxSubState.h"
#include "platform/runtime/Ref.h"

namespace flixel {
class FlxCamera;
}
namespace flixel::addons::ui {
class FlxUIGroup;
}

namespace editors {

class AutosavePicker : public flixel::FlxSubState {
  RT_DECLARE_CLASS(AutosavePicker, flixel::FlxSubState)
 public:
  static constexpr const char* TITLE = "Chart autosaves";
  // Rows shown at once; "Newer" and "Older" page through the rest.
  static constexpr int32_t ROWS = 8;
  static constexpr double WIDTH = 720;

  using Pick = std::function<void(const std::string& id)>;
  AutosavePicker(std::vector<ChartAutosaves::Entry> entries, Pick load, Pick dismiss);
  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // The rows' texts in the order shown (all of them, every page).
  std::vector<std::string> get_rowTexts() const;
  // The row's recovery goes (index into the whole list).
  void dismissRow(int32_t row);
  void loadRow(int32_t row);
  void page(int32_t step);
  void closeList();
  // The list open now, or null.
  static AutosavePicker* get_open();

 private:
  void build();

  std::vector<ChartAutosaves::Entry> _entries;
  Pick _load;
  Pick _dismiss;
  int32_t _first = 0;
  bool _answered = false;
  bool _firstFrame = true;
  bool _rebuild = false;
  platform::rt::Ref<flixel::FlxCamera> _camera;
  platform::rt::Ref<flixel::addons::ui::FlxUIGroup> _box;
};

}  // namespace editors

#pragma once
// One row of the completion list: a background that shows whether the row
// is selected and a label cut to the row's width.

#include <cstdint>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace flixel::system::debug::completion {

class CompletionListEntry : public platform::display::Sprite {
  RT_DECLARE_CLASS(CompletionListEntry, platform::display::Sprite)
 public:
  static constexpr int32_t WIDTH = 150;
  static constexpr int32_t HEIGHT = 20;
  static constexpr uint32_t COLOR_NORMAL = 0xFF5F5F5F;
  static constexpr uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
  static constexpr int32_t GUTTER = 4;
  // Shared by every row, made on first need.
  static platform::rt::Ref<platform::display::BitmapData> normalBitmapData;
  static platform::rt::Ref<platform::display::BitmapData> highlightBitmapData;

  CompletionListEntry() = default;
  void constructed() override;

  static void initBitmapDatas();
  // A text wider than the row is cut to WIDTH, and the label stays that wide.
  void setItem(const std::string& item);

  bool get_selected() const { return _selected; }
  bool set_selected(bool value);

  platform::rt::Ref<platform::display::Bitmap> background;
  platform::rt::Ref<platform::display::TextField> label;

 private:
  bool _selected = false;
};

}  // namespace flixel::system::debug::completion

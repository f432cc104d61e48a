#pragma once
// The thin bar right of the completion list's rows; its handle shows which
// part of the list is in view.

#include <cstdint>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace flixel::system::debug::completion {

class CompletionListScrollBar : public platform::display::Sprite {
  RT_DECLARE_CLASS(CompletionListScrollBar, platform::display::Sprite)
 public:
  static constexpr uint32_t BG_COLOR = 0xFF444444;
  static constexpr uint32_t HANDLE_COLOR = 0xFF222222;

  CompletionListScrollBar(int32_t x, int32_t y, int32_t width, int32_t height);
  void constructed() override;

  // The handle spans `entries` of `items` rows, starting at row `lower`.
  void updateHandle(int32_t lower, int32_t items, int32_t entries);

  platform::rt::Ref<platform::display::Bitmap> handle;

 private:
  int32_t _initialWidth, _initialHeight;
};

}  // namespace flixel::system::debug::completion

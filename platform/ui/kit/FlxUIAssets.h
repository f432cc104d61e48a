#pragma once
// The kit's own images, drawn by code and served by the engine's asset
// lookup under fixed keys (registered at start-up): flat boxes for nine-slice
// scaling, the drop-down mark, an invisible and a highlight square, and the
// pictures of the buttons, tabs and check box.

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::ui {

class FlxUIAssets : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxUIAssets, platform::rt::Object)
 public:
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  FlxUIAssets() = delete;

  static constexpr const char* IMG_BOX = "flixel/flixel-ui/img/box.png";
  static constexpr const char* IMG_DROPDOWN_MARK = "flixel/flixel-ui/img/dropdown_mark.png";
  static constexpr const char* IMG_BUTTON_THIN = "flixel/flixel-ui/img/button_thin.png";
  static constexpr const char* IMG_INVIS = "flixel/flixel-ui/img/invis.png";
  static constexpr const char* IMG_HILIGHT = "flixel/flixel-ui/img/hilight.png";
  static constexpr const char* IMG_BUTTON = "flixel/flixel-ui/img/button.png";
  static constexpr const char* IMG_BUTTON_OVER = "flixel/flixel-ui/img/button_over.png";
  static constexpr const char* IMG_BUTTON_DOWN = "flixel/flixel-ui/img/button_down.png";
  static constexpr const char* IMG_TAB = "flixel/flixel-ui/img/tab.png";
  static constexpr const char* IMG_TAB_BACK = "flixel/flixel-ui/img/tab_back.png";
  static constexpr const char* IMG_CHROME = "flixel/flixel-ui/img/chrome.png";
  static constexpr const char* IMG_PLUS = "flixel/flixel-ui/img/plus_mark.png";
  static constexpr const char* IMG_MINUS = "flixel/flixel-ui/img/minus_mark.png";

  // The shade of the tab box's pages, where the editors put their captions
  // and check-box labels, and the colour those are written in: chosen
  // together so that the text reaches a contrast ratio of at least 4.5:1.
  static constexpr uint32_t PANEL_COLOR = 0xFF3A3A3Au;
  static constexpr uint32_t PANEL_EDGE_COLOR = 0xFF8A8A8Au;
  static constexpr uint32_t CAPTION_COLOR = 0xFFFFFFFFu;
  // The contrast ratio of two opaque colours (1 to 21), by their relative luminance.
  static double contrastRatio(uint32_t a, uint32_t b);

  // The slices the kit draws its boxes with ("x1,y1,x2,y2").
  static constexpr const char* SLICE_BOX = "1,1,14,14";
  static constexpr const char* SLICE_BUTTON = "6,6,11,11";

  // Every key above; each one draws its image anew.
  static std::vector<std::string> keys();
  static BitmapRef draw(const std::string& key);
};

}  // namespace flixel::addons::ui

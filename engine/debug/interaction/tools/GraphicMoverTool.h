#pragma once
// A debugger icon; its picture is the built-in resource named by
// `resourceName` (see DebuggerIcon).

#include <cstdint>
#include <string>

#include "engine/debug/DebuggerIcon.h"

namespace flixel::system::debug::interaction::tools::_Mover {

class GraphicMoverTool : public flixel::system::debug::DebuggerIcon {
  RT_DECLARE_CLASS(GraphicMoverTool, flixel::system::debug::DebuggerIcon)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:bitmap_flixel_system_debug_interaction_tools__Mover_GraphicMoverTool";
  static std::string resourceName;

  // The size comes from the picture; width and height are ignored.
  explicit GraphicMoverTool(int32_t width = 0, int32_t height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
      : DebuggerIcon(resourceName, width, height, transparent, fillColor) {}
};

}  // namespace flixel::system::debug::interaction::tools::_Mover

#pragma once
// The debugger's watch window. It is a Window and nothing more: its eight
// arguments go to the Window constructor unchanged.

#include <string>
#include <utility>

#include "engine/debug/Window.h"

namespace flixel::system::debug::watch {

class Watch : public flixel::system::debug::Window {
  RT_DECLARE_CLASS(Watch, flixel::system::debug::Window)
 public:
  explicit Watch(std::string title = "", platform::rt::Ref<platform::display::BitmapData> icon = nullptr,
                 double width = 0, double height = 0, bool resizable = true,
                 platform::rt::Ref<platform::geom::Rectangle> bounds = nullptr, bool closable = false,
                 bool alwaysOnTop = true)
      : flixel::system::debug::Window(std::move(title), std::move(icon), width, height, resizable, std::move(bounds),
                                      closable, alwaysOnTop) {}
};

}  // namespace flixel::system::debug::watch

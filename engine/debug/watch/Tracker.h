/*
 * Hands its constructor arguments on to Watch and gives the result a reflected type of its own, so
 * the two kinds of window can be told apart at run time.
 */
#pragma once
// The debugger's tracker window: a Watch that adds nothing.

#include <string>
#include <utility>

#include "engine/debug/watch/Watch.h"

namespace flixel::system::debug::watch {

class Tracker : public flixel::system::debug::watch::Watch {
  RT_DECLARE_CLASS(Tracker, flixel::system::debug::watch::Watch)
 public:
  // Repeats the defaults of Watch. The string and the references are moved on, as they are not
  // used here afterwards.
  explicit Tracker(std::string title = "", platform::rt::Ref<platform::display::BitmapData> icon = nullptr,
                   double width = 0, double height = 0, bool resizable = true,
                   platform::rt::Ref<platform::geom::Rectangle> bounds = nullptr, bool closable = false,
                   bool alwaysOnTop = true)
      : flixel::system::debug::watch::Watch(std::move(title), std::move(icon), width, height, resizable,
                                            std::move(bounds), closable, alwaysOnTop) {}
};

}  // namespace flixel::system::debug::watch

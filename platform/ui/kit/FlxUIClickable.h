#pragma once
// What decides which widget a click belongs to. Every clickable widget
// (button, check box, text field) is one of these: it says whether the
// pointer is over it, and it stamps itself when drawn. Of the widgets drawn
// in the last frame that the pointer is over, the one drawn last is on top
// and takes the click; widgets under it ignore it. While FlxUI.forceFocus
// points at a widget, only it and its members take clicks.
//
// The answer is worked out once per frame, at the first question after a
// draw, so every widget of the frame sees the same one.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/FlxBasic.h"

namespace flixel {
class FlxObject;
}

namespace flixel::addons::ui {

class FlxUIClickable {
 public:
  FlxUIClickable();
  virtual ~FlxUIClickable();
  FlxUIClickable(const FlxUIClickable&) = delete;
  FlxUIClickable& operator=(const FlxUIClickable&) = delete;

  // The widget as an engine object (what forceFocus and visibility see).
  virtual flixel::FlxBasic* clickTarget() = 0;
  // Whether the pointer is over the widget on one of its cameras.
  virtual bool pointerOver() const = 0;

  // Call from draw(): the widget is shown this frame, above those drawn before.
  void stampDrawn();
  // Whether this widget is the top-most under the pointer (and not locked out).
  bool takesPointer();

  // The widget on top under the pointer, or null.
  static FlxUIClickable* topmost();
  // The widget clicks are locked to (FlxUI.forceFocus), or null.
  static flixel::FlxBasic* get_focusLock();
  static void set_focusLock(flixel::FlxBasic* widget);
  // Whether `widget` is `root` or one of its members, at any depth.
  static bool contains(flixel::FlxBasic* root, flixel::FlxBasic* widget);
  // Whether the mouse is over one of `parts` (null ones skipped) on one of
  // `widget`'s cameras: the pointer test of the kit's widgets.
  static bool mouseOver(const flixel::FlxBasic& widget, std::initializer_list<flixel::FlxObject*> parts);
  // A widget going away releases the lock it holds (no dangling lock).
  static void releaseLock(flixel::FlxBasic* widget);

 private:
  static std::vector<FlxUIClickable*>& registry();
  bool candidate() const;

  int64_t _drawnPass = -1;
  int64_t _drawnOrder = 0;
};

}  // namespace flixel::addons::ui

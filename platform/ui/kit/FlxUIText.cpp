/*
 * Hands its arguments unchanged to the engine text and registers the class for scripts under the
 * same defaults.
 */
#include "platform/ui/kit/FlxUIText.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

FlxUIText::FlxUIText(double x, double y, double fieldWidth, std::optional<std::string> text, int32_t size)
    : FlxText(x, y, fieldWidth, std::move(text), size) {}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIText, "flixel.addons.ui.FlxUIText") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUIText;
  // The null text default stands for "no text given", matching std::nullopt in the C++
  // constructor.
  c.constructor<double, double, double, std::optional<std::string>, int32_t>(
      {0.0, 0.0, 0.0, Value(), T::DEFAULT_SIZE});
  c.constant("DEFAULT_SIZE", Value(T::DEFAULT_SIZE));
}

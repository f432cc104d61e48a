/*
 * Supplies the close button icon's resource name and registers the class with its constructor
 * defaults.
 */
#include "engine/debug/GraphicCloseButton.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

std::string GraphicCloseButton::resourceName;

}  // namespace flixel::system::debug

// The name is empty until this step, so icons must be built after it.
RT_STATIC_INIT(GraphicCloseButton_resourceName, -40) { flixel::system::debug::GraphicCloseButton::resourceName = flixel::system::debug::GraphicCloseButton::RESOURCE; }

RT_REFLECT(flixel::system::debug::GraphicCloseButton, "flixel.system.debug.GraphicCloseButton") {
  using platform::rt::Value;
  using T = flixel::system::debug::GraphicCloseButton;
  // Width and height do not scale the decoded picture.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}

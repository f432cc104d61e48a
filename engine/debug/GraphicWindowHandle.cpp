/*
 * Holds the window handle icon's resource name and registers the class under its _Window package
 * name.
 */
#include "engine/debug/GraphicWindowHandle.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::_Window {

std::string GraphicWindowHandle::resourceName;

}  // namespace flixel::system::debug::_Window

// Fills the name after the pictures are registered at -50 and before any step numbered above -40.
RT_STATIC_INIT(GraphicWindowHandle_resourceName, -40) { flixel::system::debug::_Window::GraphicWindowHandle::resourceName = flixel::system::debug::_Window::GraphicWindowHandle::RESOURCE; }

RT_REFLECT(flixel::system::debug::_Window::GraphicWindowHandle, "flixel.system.debug._Window.GraphicWindowHandle") {
  using platform::rt::Value;
  using T = flixel::system::debug::_Window::GraphicWindowHandle;
  // Sizes may be left at 0 because the picture sets them.
  c.constructor<int32_t, int32_t, bool, uint32_t>(
      {Value(0), Value(0), Value(true), Value(static_cast<int32_t>(0xFFFFFFFF))});
  c.staticField("resourceName", &T::resourceName);
}

#pragma once
// The debugger's "Tools" window. It hosts the interaction tools with one
// button each, and what they share: the pointer in world coordinates, the
// pointer and key states counted in update turns, the selection, the tool
// cursors that stand in for the system cursor, and the selection outlines.
// Its host calls `update` once per game update; while the debugger or the
// window is hidden, `update` and the post-draw outlines return at once.
//
// Outlines are drawn into a shape of the debugger container, above the
// game, in either render mode.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/debug/Window.h"
#include "engine/input/FlxPointer.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"

namespace flixel {
class FlxState;
}

namespace flixel::system::debug::interaction::tools {
class Tool;
}

namespace flixel::system::debug::interaction {

class Interaction : public flixel::system::debug::Window {
  RT_DECLARE_CLASS(Interaction, flixel::system::debug::Window)
 public:
  using ToolRef = platform::rt::Ref<tools::Tool>;
  using ItemList = std::vector<platform::rt::Ref<flixel::FlxBasic>>;

  static constexpr int32_t KEY_SHIFT = 16;
  static constexpr int32_t KEY_CONTROL = 17;
  static constexpr int32_t KEY_DELETE = 46;

  explicit Interaction(platform::rt::Ref<platform::display::Sprite> container = nullptr);
  void constructed() override;

  void update() override;
  void toggleVisible() override;
  void destroy() override;

  bool isActive() const;
  bool isInUse() const;
  void addTool(ToolRef tool);
  int32_t countToolsWithUIButton() const;
  ToolRef getTool(const platform::rt::ClassInfo* toolClass) const;
  void setActiveTool(ToolRef value);
  void clearSelection();
  bool keyPressed(int32_t key) const;
  bool keyJustPressed(int32_t key) const;
  void findItemsWithinArea(ItemList& items, flixel::group::FlxTypedGroupBase* members, flixel::math::FlxRect* area);
  void findItemsWithinState(ItemList& items, flixel::FlxState* state, flixel::math::FlxRect* area);
  // The cleared drawing surface for outlines this frame.
  platform::display::Graphics* getDebugGraphics();
  void drawItemsSelection();
  void registerCustomCursor(const std::string& name, platform::rt::Ref<platform::display::BitmapData> icon);
  void updateCustomCursors();
  void setSystemCursorVisibility(bool status);
  void setToolsCursorVisibility(bool status);
  void saveSystemCursorInfo();
  void restoreSystemCursor();

  void updateMouse(EventRef event);
  void handleMouseClick(EventRef event);
  void handleKeyEvent(EventRef event);
  void handleMouseInDebugger(EventRef event);
  void handleDebuggerVisibilityChanged();
  void postDraw();
  bool belongsToDebugger(platform::display::EventDispatcher* object) const;

  ToolRef activeTool;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::FlxObject>> selectedItems;
  platform::rt::Ref<flixel::math::FlxPoint> flixelPointer;
  bool pointerJustPressed = false;
  bool pointerJustReleased = false;
  bool pointerPressed = false;
  bool shouldDrawItemsSelection = true;
  platform::rt::Ref<platform::display::Sprite> _container;
  platform::rt::Ref<platform::display::Sprite> _customCursor;
  std::vector<ToolRef> _tools;
  int32_t _turn = 2;
  std::map<int32_t, bool> _keysDown;
  std::map<int32_t, int32_t> _keysUp;
  bool _wasMouseVisible = false;
  bool _wasUsingSystemCursor = false;
  bool _debuggerInteraction = false;
  platform::rt::Ref<flixel::input::FlxPointer> _flixelPointer;

 private:
  void listen(bool add);
  // Places the outline shape over the game area.
  void placeDebugShape();

  platform::rt::Ref<platform::display::Shape> _debugShape;
  bool _debugShapeUsed = false;
  bool _listening = false;
  platform::rt::WeakRef<platform::display::EventDispatcher> _listeningStage;
};

}  // namespace flixel::system::debug::interaction

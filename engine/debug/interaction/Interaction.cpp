/*
 * Hosts the debugger's tools in a window, with at most one active, and gathers the mouse and key
 * state they read. Stage listeners only record what happened; update then runs the tools and
 * clears the one-turn flags, and postDraw has them draw on a shared outline shape. Both passes do
 * their work only while isActive holds. The cursor switches between the system's and the active
 * tool's picture as tools and the pointer's place change. What listen attaches in constructed has
 * to be detached in destroy, while the container is still held.
 */
#include "engine/debug/interaction/Interaction.h"

#include <cmath>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/GraphicInteractive.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Tool.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::debug::interaction {

using flixel::FlxG;
using flixel::group::FlxTypedGroupBase;
using platform::display::DisplayObject;
using platform::display::Sprite;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Falls back to 1 without a scale mode, which also keeps the divisions in updateMouse defined.
double scaleX() { return FlxG::get_scaleMode() && FlxG::get_scaleMode()->scale ? FlxG::get_scaleMode()->scale->x : 1; }
double scaleY() { return FlxG::get_scaleMode() && FlxG::get_scaleMode()->scale ? FlxG::get_scaleMode()->scale->y : 1; }

}  // namespace

Interaction::Interaction(Ref<Sprite> container)
    : Window("Tools", make<GraphicInteractive>(0, 0), 40, 25, false), _container(std::move(container)) {
  // This pointer turns screen positions into world positions; flixelPointer below holds its result
  // plus the cursor offset, as updateMouse writes it.
  _flixelPointer = make<flixel::input::FlxPointer>();
  flixelPointer = make<flixel::math::FlxPoint>(0, 0);
  selectedItems = make<flixel::group::FlxTypedGroup<flixel::FlxObject>>();
}

void Interaction::constructed() {
  Window::constructed();
  reposition(2, 100);
  // Made before the tools are added, because addTool runs their init and registerCustomCursor
  // ignores icons while this sprite is null.
  _customCursor = make<Sprite>();
  _customCursor->set_mouseEnabled(false);
  // The cursor pictures never take the pointer's events either.
  _customCursor->set_mouseChildren(false);
  _debugShape = make<platform::display::Shape>();
  if (_container) {
    // Outlines sit below the windows, in a layer that takes no events.
    auto layer = make<Sprite>();
    layer->set_mouseEnabled(false);
    layer->set_mouseChildren(false);
    layer->addChild(_debugShape);
    _container->addChildAt(layer, 0);
    _container->addChild(_customCursor);
  }
  addTool(make<tools::Pointer>());
  addTool(make<tools::Mover>());
  addTool(make<tools::Eraser>());
  addTool(make<tools::Transform>());
  listen(true);
}

// Attaches or detaches all listeners in one place, so both directions cover the same set. The
// _listening flag makes a repeated call do nothing, which prevents double registration.
void Interaction::listen(bool add) {
  if (add == _listening) return;
  _listening = add;
  Callable onPostDraw = Callable::bind(this, &Interaction::postDraw);
  Callable onVisibility = Callable::bind(this, &Interaction::handleDebuggerVisibilityChanged);
  if (FlxG::signals) {
    if (add) FlxG::signals->postDraw.add(onPostDraw);
    else FlxG::signals->postDraw.remove(onPostDraw);
  }
  if (FlxG::debugger) {
    if (add) FlxG::debugger->visibilityChanged.add(onVisibility);
    else FlxG::debugger->visibilityChanged.remove(onVisibility);
  }
  const std::pair<const char*, Callable> stageListeners[] = {
      {"mouseMove", Callable::bind(this, &Interaction::updateMouse)},
      {"mouseDown", Callable::bind(this, &Interaction::handleMouseClick)},
      {"mouseUp", Callable::bind(this, &Interaction::handleMouseClick)},
      {"keyDown", Callable::bind(this, &Interaction::handleKeyEvent)},
      {"keyUp", Callable::bind(this, &Interaction::handleKeyEvent)}};
  // The stage is remembered when listening starts, so removal addresses that same stage even if
  // FlxG reports a different one by then.
  if (add) _listeningStage = FlxG::get_stage();
  if (auto* stage = _listeningStage.get()) {
    for (const auto& [type, fn] : stageListeners) {
      if (add) stage->addEventListener(type, fn);
      else stage->removeEventListener(type, fn);
    }
  }
  if (!add) _listeningStage = nullptr;
  if (_container) {
    Callable inDebugger = Callable::bind(this, &Interaction::handleMouseInDebugger);
    for (const char* type : {"mouseOver", "mouseOut"}) {
      if (add) _container->addEventListener(type, inDebugger);
      else _container->removeEventListener(type, inDebugger);
    }
  }
}

// Needs the debugger to exist and be shown as well as this window itself to be visible.
bool Interaction::isActive() const { return FlxG::debugger && FlxG::debugger->get_visible() && get_visible(); }

bool Interaction::isInUse() const { return isActive() && activeTool; }

// Buttons fill two columns. Buttons 1 and 2 get one line, slots 1 and 2, so x 10 and 35 at y 20;
// buttons 3 and 4 get two lines and land at the same x values at y 40. The window grows with them,
// from 35 by 35 for one button to 60 by 60 for four.
void Interaction::addTool(ToolRef tool) {
  if (!tool) return;
  tool->init(Ref<Interaction>(this));
  _tools.push_back(tool);
  // Read after init, so a button that init creates is seen. Tools without one are still registered
  // and updated.
  if (!tool->button) return;
  // The new tool is already in _tools, so n is at least 1 and the division by lines below cannot
  // be by zero.
  int32_t n = countToolsWithUIButton();
  auto lines = static_cast<int32_t>(std::ceil(n * 0.5));
  int32_t slot = n / lines;
  tool->button->set_x(25 * slot - 15);
  tool->button->set_y(20 * lines);
  addChild(tool->button);
  resize(25 * std::min(n, 2) + 10, 25 * lines + 10);
}

int32_t Interaction::countToolsWithUIButton() const {
  int32_t n = 0;
  for (const auto& tool : _tools)
    if (tool && tool->button) ++n;
  return n;
}

// Returns the first match in the order the tools were added, so asking for a shared base class
// gives the earliest one.
Interaction::ToolRef Interaction::getTool(const platform::rt::ClassInfo* toolClass) const {
  if (!toolClass) return nullptr;
  for (const auto& tool : _tools)
    if (tool && tool->get_class().isSubclassOf(*toolClass)) return tool;
  return nullptr;
}

// Choosing the tool that is already active switches it off: it is deactivated, value becomes null
// and the system cursor returns. A button's toggled flag is true while its tool is idle and false
// while it is active.
void Interaction::setActiveTool(ToolRef value) {
  if (activeTool) {
    activeTool->deactivate();
    if (activeTool->button) activeTool->button->set_toggled(true);
  }
  if (value && value == activeTool) value = nullptr;
  // Assigned before activate and updateCustomCursors, since the latter reads activeTool to choose
  // the picture.
  activeTool = value;
  if (activeTool) {
    setToolsCursorVisibility(true);
    if (activeTool->button) activeTool->button->set_toggled(false);
    activeTool->activate();
    updateCustomCursors();
  } else {
    setSystemCursorVisibility(true);
  }
  // The game's mouse is disabled while a tool is in use, so one click does not serve both; this
  // comes last because isInUse depends on the new activeTool.
  if (FlxG::mouse) FlxG::mouse->enabled = !isInUse();
}

void Interaction::clearSelection() {
  if (selectedItems) selectedItems->clear();
}

// A key that has had no event yet is absent from the map and counts as not pressed.
bool Interaction::keyPressed(int32_t key) const {
  auto it = _keysDown.find(key);
  return it != _keysDown.end() && it->second;
}

bool Interaction::keyJustPressed(int32_t key) const {
  // Counted from the key's last release, on purpose: the turn after a key
  // is let go reads as "just pressed".
  auto it = _keysUp.find(key);
  // A key released in turn 7 reads true in turn 8 only. One with no recorded release counts from
  // turn 0. The subtraction is widened to 64 bits so it cannot overflow.
  int32_t releasedAt = it == _keysUp.end() ? 0 : it->second;
  return static_cast<int64_t>(_turn) - releasedAt == 1;
}

// Appends to items without clearing it, walking from the last member to the first so later members
// come out ahead. A hidden or non-existing group is skipped with everything in it.
void Interaction::findItemsWithinArea(ItemList& items, FlxTypedGroupBase* members, flixel::math::FlxRect* area) {
  if (!members || !area) return;
  for (int32_t i = members->get_length() - 1; i >= 0; --i) {
    Ref<flixel::FlxBasic> member(members->memberAt(i));
    if (!member || !member->get_visible() || !member->get_exists()) continue;
    // Tested before the object cast, so a member that resolves to a group is searched and its
    // contents are listed instead of itself.
    if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(member.get())) {
      findItemsWithinArea(items, group, area);
    } else if (auto* object = dynamic_cast<flixel::FlxObject*>(member.get())) {
      auto hit = object->getHitbox();
      // The comparisons are strict: an area from 0 to 10 does not hit a box starting at 10. A
      // zero-size area at 5 still hits a box from 0 to 10, so a single point can be used for
      // picking.
      bool overlaps = area->x < hit->x + hit->width && hit->x < area->x + area->width &&
                      area->y < hit->y + hit->height && hit->y < area->y + area->height;
      // The rectangle returns to its pool here, so it must not be read after this line.
      hit->put();
      if (overlaps) items.push_back(member);
    }
  }
}

// Searches the state first and then follows the chain of open substates, so their items are
// appended after the state's own.
void Interaction::findItemsWithinState(ItemList& items, flixel::FlxState* state, flixel::math::FlxRect* area) {
  if (!state) return;
  findItemsWithinArea(items, state, area);
  for (flixel::FlxState* sub = state->get_subState().get(); sub; sub = sub->get_subState().get())
    findItemsWithinArea(items, sub, area);
}

platform::display::Graphics* Interaction::getDebugGraphics() {
  if (!_debugShape) return nullptr;
  // Marks the shape as possibly drawn on, which tells postDraw to wipe it once when the tools go
  // inactive.
  _debugShapeUsed = true;
  return _debugShape->get_graphics().get();
}

// Moves the layer rather than the shape. With the game at x 10 and a scale of 2, a world x of 50
// and scroll of 20 give 30 in the shape and 70 in the container.
void Interaction::placeDebugShape() {
  auto* layer = _debugShape ? _debugShape->get_parent() : nullptr;
  if (!layer) return;
  // World pixels minus the scroll are game pixels: scale them like the game.
  layer->set_x(FlxG::game ? FlxG::game->get_x() : 0);
  layer->set_y(FlxG::game ? FlxG::game->get_y() : 0);
  layer->set_scaleX(scaleX());
  layer->set_scaleY(scaleY());
}

// Draws in world position minus the camera's scroll and relies on placeDebugShape for the rest.
// Members that are null or off screen are skipped.
void Interaction::drawItemsSelection() {
  platform::display::Graphics* gfx = getDebugGraphics();
  if (!gfx || !selectedItems || !FlxG::camera) return;
  const auto& scroll = FlxG::camera->scroll;
  for (const auto& member : selectedItems->members) {
    if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
    gfx->lineStyle(0.9, 0xFF0000);
    gfx->drawRect(member->x - scroll->x, member->y - scroll->y, member->get_width(), member->get_height());
  }
}

// Each picture gets its own hidden holder; the name is the key by which updateCustomCursors finds
// it, so it has to equal the tool's getName or cursorInUse.
void Interaction::registerCustomCursor(const std::string& name, Ref<platform::display::BitmapData> icon) {
  if (!icon || !_customCursor) return;
  auto holder = make<Sprite>();
  holder->set_visible(false);
  holder->set_name(name);
  holder->addChild(make<platform::display::Bitmap>(std::move(icon)));
  _customCursor->addChild(holder);
}

// Runs on each active update because a tool may change cursorInUse and the pointer may enter a
// debugger window. Over a window, or without a tool picture, the system cursor is used.
void Interaction::updateCustomCursors() {
  if (activeTool && !_debuggerInteraction && activeTool->cursor && _customCursor) {
    std::string name = activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    for (const auto& child : _customCursor->children())
      if (child) child->set_visible(child->get_name() == name);
    if (FlxG::mouse && FlxG::mouse->get_visible()) FlxG::mouse->set_visible(false);
  } else if (FlxG::mouse) {
    FlxG::mouse->set_useSystemCursor(true);
  }
}

// The two cursors are exclusive here: showing one hides the other.
void Interaction::setSystemCursorVisibility(bool status) {
  if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(status);
  if (_customCursor) _customCursor->set_visible(!status);
}

void Interaction::setToolsCursorVisibility(bool status) {
  // The system cursor goes off for either status, so passing false leaves both it and the tool
  // pictures hidden.
  if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(false);
  if (!_customCursor) return;
  _customCursor->set_visible(status);
  if (!status)
    for (const auto& child : _customCursor->children())
      if (child) child->set_visible(false);
}

void Interaction::saveSystemCursorInfo() {
  if (!FlxG::mouse) return;
  _wasMouseVisible = FlxG::mouse->get_visible();
  _wasUsingSystemCursor = FlxG::mouse->get_useSystemCursor();
}

void Interaction::restoreSystemCursor() {
  if (FlxG::mouse) {
    FlxG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
    FlxG::mouse->set_visible(_wasMouseVisible);
  }
  if (_customCursor) _customCursor->set_visible(false);
}

// The cursor state is saved as the debugger opens and put back as it closes, so the game gets back
// the cursor it had before the tools changed it.
void Interaction::handleDebuggerVisibilityChanged() {
  if (FlxG::debugger && FlxG::debugger->get_visible()) saveSystemCursorInfo();
  else restoreSystemCursor();
}

void Interaction::updateMouse(EventRef event) {
  auto* mouse = dynamic_cast<platform::app::MouseEvent*>(event.get());
  if (!mouse || !_flixelPointer || !flixelPointer) return;
  double ox = 0, oy = 0;
  // Half the picture's size in game pixels: a 16 pixel wide cursor at scale 2 gives 4. Without a
  // tool picture the offset stays 0.
  if (activeTool && activeTool->cursor) {
    ox = activeTool->cursor->get_width() / scaleX() * 0.5;
    oy = activeTool->cursor->get_height() / scaleY() * 0.5;
  }
  if (_customCursor) {
    _customCursor->set_x(mouse->stageX + ox);
    _customCursor->set_y(mouse->stageY + oy);
  }
  // Stage pixels are divided by the scale first, so stageX 300 at scale 2 is passed as 150.
  _flixelPointer->setGlobalScreenPositionUnsafe(platform::rt::toInt32(mouse->stageX / scaleX()),
                                                platform::rt::toInt32(mouse->stageY / scaleY()));
  _flixelPointer->updatePositions();
  flixelPointer->set(_flixelPointer->x + ox, _flixelPointer->y + oy);
}

// The walk starts with the object itself; a null or non-display target gives false.
bool Interaction::belongsToDebugger(platform::display::EventDispatcher* object) const {
  for (auto* o = dynamic_cast<DisplayObject*>(object); o; o = o->get_parent())
    if (dynamic_cast<FlxDebugger*>(o)) return true;
  return false;
}

void Interaction::handleMouseClick(EventRef event) {
  if (!event) return;
  bool down = event->get_type() == "mouseDown";
  // Only presses on the debugger are ignored. A release is recorded wherever it happens, so a drag
  // that ends over a window still ends.
  if (down && belongsToDebugger(event->get_target())) return;
  pointerJustPressed = down;
  pointerJustReleased = event->get_type() == "mouseUp";
  pointerPressed = down;
}

void Interaction::handleKeyEvent(EventRef event) {
  auto* key = dynamic_cast<platform::app::KeyboardEvent*>(event.get());
  if (!key) return;
  if (key->get_type() == "keyDown") {
    _keysDown[key->keyCode] = true;
  } else if (key->get_type() == "keyUp") {
    _keysDown[key->keyCode] = false;
    // The release is stamped with the current turn, which keyJustPressed compares against later.
    _keysUp[key->keyCode] = _turn;
  }
}

void Interaction::handleMouseInDebugger(EventRef event) {
  if (!event || !isActive()) return;
  if (event->get_type() == "mouseOver") _debuggerInteraction = true;
  else if (event->get_type() == "mouseOut") _debuggerInteraction = false;
  event->stopPropagation();
}

// While inactive nothing is consumed and the turn counter stands still.
void Interaction::update() {
  if (!isActive()) return;
  updateCustomCursors();
  // A copy: a tool may switch tools while it runs.
  auto tools = _tools;
  for (const auto& tool : tools)
    if (tool) tool->update();
  // The turn advances and the flags are cleared only after the tools ran, so each tool sees the
  // same click in the same turn.
  _turn += 1;
  pointerJustPressed = false;
  pointerJustReleased = false;
}

void Interaction::postDraw() {
  if (!isActive()) {
    // Wiped once after use, so old outlines do not stay on screen and idle frames skip the
    // clearing.
    if (_debugShapeUsed && _debugShape) {
      _debugShape->get_graphics()->clear();
      _debugShapeUsed = false;
    }
    return;
  }
  if (_debugShape) {
    // Outlines are redrawn from nothing each frame: clear, place the layer, let the tools draw,
    // then add the selection boxes on top.
    _debugShape->get_graphics()->clear();
    placeDebugShape();
  }
  auto tools = _tools;
  for (const auto& tool : tools)
    if (tool) tool->draw();
  if (shouldDrawItemsSelection) drawItemsSelection();
}

// The base call flips visibility first, so the test sees the new state. Dropping the tool turns
// the system cursor on, so the saved cursor state has to be restored after it.
void Interaction::toggleVisible() {
  Window::toggleVisible();
  if (!get_visible()) {
    setActiveTool(nullptr);
    restoreSystemCursor();
  }
}

void Interaction::destroy() {
  // Comes first so no event arrives during the teardown, and because detaching needs _container,
  // which is released further down.
  listen(false);
  if (_customCursor) {
    if (auto* parent = _customCursor->get_parent()) parent->removeChild(_customCursor);
    _customCursor->removeChildren();
    _customCursor = nullptr;
  }
  if (_debugShape) {
    // The layer is held only by its parent, so it is reached through the shape and removed from
    // there, taking the shape with it.
    if (auto* layer = _debugShape->get_parent()) {
      if (auto* holder = layer->get_parent()) holder->removeChild(Ref<DisplayObject>(layer));
    }
    _debugShape = nullptr;
  }
  activeTool = nullptr;
  flixel::util::FlxDestroyUtil::destroyArray(_tools);
  _tools.clear();
  selectedItems = flixel::util::FlxDestroyUtil::destroy(selectedItems);
  flixelPointer = flixel::util::FlxDestroyUtil::destroy(flixelPointer);
  _keysDown.clear();
  _keysUp.clear();
  // The container holds the window as a child: let go of it.
  _container = nullptr;
  // The window base's parts and pointer listeners go too, so nothing can
  // reach the destroyed window.
  Window::destroy();
}

}  // namespace flixel::system::debug::interaction

RT_REFLECT(flixel::system::debug::interaction::Interaction, "flixel.system.debug.interaction.Interaction") {
  using T = flixel::system::debug::interaction::Interaction;
  // The container defaults to null; the window then has no outline layer and its cursor sprite has
  // no parent, which is why the code tests for both.
  c.constructor<platform::rt::Ref<platform::display::Sprite>>({platform::rt::Value()});
  c.field("activeTool", &T::activeTool);
  c.field("selectedItems", &T::selectedItems);
  c.field("flixelPointer", &T::flixelPointer);
  c.field("pointerJustPressed", &T::pointerJustPressed);
  c.field("pointerJustReleased", &T::pointerJustReleased);
  c.field("pointerPressed", &T::pointerPressed);
  c.field("shouldDrawItemsSelection", &T::shouldDrawItemsSelection);
  c.field("_container", &T::_container);
  c.field("_customCursor", &T::_customCursor);
  c.field("_tools", &T::_tools);
  c.field("_turn", &T::_turn);
  c.field("_wasMouseVisible", &T::_wasMouseVisible);
  c.field("_wasUsingSystemCursor", &T::_wasUsingSystemCursor);
  c.field("_debuggerInteraction", &T::_debuggerInteraction);
  c.field("_flixelPointer", &T::_flixelPointer);
  c.method("isActive", &T::isActive);
  c.method("isInUse", &T::isInUse);
  c.method("addTool", &T::addTool);
  c.method("countToolsWithUIButton", &T::countToolsWithUIButton);
  c.method("setActiveTool", &T::setActiveTool);
  c.method("clearSelection", &T::clearSelection);
  c.method("keyPressed", &T::keyPressed);
  c.method("keyJustPressed", &T::keyJustPressed);
  c.method("drawItemsSelection", &T::drawItemsSelection);
  c.method("registerCustomCursor", &T::registerCustomCursor);
  c.method("updateCustomCursors", &T::updateCustomCursors);
  c.method("setSystemCursorVisibility", &T::setSystemCursorVisibility);
  c.method("setToolsCursorVisibility", &T::setToolsCursorVisibility);
  c.method("saveSystemCursorInfo", &T::saveSystemCursorInfo);
  c.method("restoreSystemCursor", &T::restoreSystemCursor);
  c.method("handleDebuggerVisibilityChanged", &T::handleDebuggerVisibilityChanged);
  c.method("postDraw", &T::postDraw);
}

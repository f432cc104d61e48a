/*
 * Turns window events into display events and draws the result. As a listener of the application
 * it receives them in onWindowEvent, which sorts them by type: keys, text and touches go to the
 * stage itself, mouse moves, buttons and wheel steps to the object found by the hit search, and
 * activation and frames to the listening objects across the tree. A frame polls sound and file
 * dialogs, broadcasts "enterFrame" and then renders, so listeners' changes are drawn in the same
 * frame. Size, focus and mouse position are stored before the matching event goes out, so
 * listeners read the new values.
 */
#include "platform/app/Stage.h"

#include <ctime>
#include <filesystem>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/TextEvent.h"
#include "platform/app/TouchEvent.h"
#include "platform/app/UncaughtErrorEvent.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/FileReference.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScratchList.h"
#include "platform/runtime/Trace.h"

namespace platform::display {

using app::WindowEvent;
using app::WindowEventType;

// Negative sizes become 0; attach replaces both with the window's size.
Stage::Stage(int32_t width, int32_t height) : _stageWidth(std::max(width, 0)), _stageHeight(std::max(height, 0)) {
  becomeStageRoot(this);
}

// Takes the stage off the application's listeners, so no event is sent to a destroyed object.
Stage::~Stage() { detach(); }

// The order matters: the window must exist before attach reads its size, and the root becomes
// Lib's current one before it is added, so code that runs on being added already finds it there.
rt::Ref<Stage> Stage::createFor(app::Application& application) {
  application.createWindow();
  auto stage = rt::make<Stage>();
  stage->attach(application);
  auto root = rt::make<Sprite>();
  app::Lib::set_current(root);
  stage->addChild(root);
  return stage;
}

// Detaches first, so the stage listens to one application at a time. The size comes from the
// window, while the frame rate and text input chosen on the stage beforehand are passed on to the
// new application and its window.
void Stage::attach(app::Application& application) {
  detach();
  _application = &application;
  application.addListener(this);
  if (auto* window = application.get_window().get()) {
    _stageWidth = window->get_width();
    _stageHeight = window->get_height();
    _focused = true;
  }
  application.set_frameRate(_frameRate);
  if (auto* window = application.get_window().get()) window->set_textInput(_textInput);
}

void Stage::detach() {
  if (auto* application = _application.get()) application->removeListener(this);
  _application = nullptr;
}

app::Window* Stage::get_window() const {
  auto* application = _application.get();
  return application ? application->get_window().get() : nullptr;
}

// Remembered even without a window; attach applies it once there is one.
bool Stage::set_textInput(bool on) {
  _textInput = on;
  if (auto* window = get_window()) window->set_textInput(on);
  return on;
}

std::string Stage::set_scaleMode(const std::string& value) { return _scaleMode = value; }
std::string Stage::set_align(const std::string& value) { return _align = value; }

double Stage::get_frameRate() const {
  auto* application = _application.get();
  return application ? application->get_frameRate() : _frameRate;
}

double Stage::set_frameRate(double value) {
  // A throwaway pacer applies its limits to the value. What it accepts is stored and passed on,
  // while the caller gets back the value it gave.
  app::FramePacer clamp(_frameRate);
  _frameRate = clamp.set_frameRate(value);
  if (auto* application = _application.get()) application->set_frameRate(_frameRate);
  return value;
}

std::string Stage::get_displayState() const {
  // The window has the last word. If it is full screen though the stage asked for "normal", the
  // answer is FULL_SCREEN; if it is not, the answer is NORMAL whatever was asked for.
  if (auto* window = get_window()) return window->get_fullscreen() ? (_displayState == NORMAL ? FULL_SCREEN : _displayState) : NORMAL;
  return _displayState;
}

std::string Stage::set_displayState(const std::string& value) {
  _displayState = (value == FULL_SCREEN || value == FULL_SCREEN_INTERACTIVE) ? value : NORMAL;
  if (auto* window = get_window()) window->set_fullscreen(_displayState != NORMAL);
  return value;
}

// Keeps 24 bits, so 0xFF112233 is stored as 0x112233; render adds full alpha again.
uint32_t Stage::set_color(uint32_t value) { return _color = value & 0xFFFFFF; }

void Stage::broadcast(const char* type) {
  // Every object on the stage that listens, in tree order; collected first
  // because listeners may change the tree.
  rt::ScratchList<rt::Ref<DisplayObject>> listenerList;
  rt::ScratchList<DisplayObject*> pendingList;
  auto& listeners = *listenerList;
  auto& pending = *pendingList;
  pending.push_back(this);
  while (!pending.empty()) {
    DisplayObject* o = pending.back();
    pending.pop_back();
    if (o->hasEventListener(type)) listeners.emplace_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
      const auto& children = c->children();
      // Pushed last to first, so the first child is popped first and its whole subtree comes
      // before its next sibling.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it) pending.push_back(it->get());
    }
  }
  // An earlier listener may have taken this object off the stage; it is then skipped. The
  // references in the list keep it alive until here.
  for (auto& o : listeners)
    if (o.get() == this || o->get_stage() == this) o->dispatchEvent(broadcastEvent(type));
}

// A reference count of 1 means that only the stage still holds the event, so it can be rearmed
// without changing an object somebody else reads.
const rt::Ref<Event>& Stage::broadcastEvent(const char* type) {
  // The same event object goes out again unless a listener kept it.
  if (_broadcastEvent && _broadcastEvent->get_refCount() == 1 && _broadcastEvent->get_type() == type)
    rearm(*_broadcastEvent);
  else
    _broadcastEvent = rt::make<Event>(type);
  return _broadcastEvent;
}

// The one place where exceptions from listeners, polling and drawing are caught; those that
// handleError rethrows leave through here to the caller.
void Stage::onWindowEvent(const WindowEvent& e) {
  try {
    handleWindowEvent(e);
  } catch (...) {
    handleError(std::current_exception());
  }
}

void Stage::handleError(const std::exception_ptr& error) {
  auto event = rt::make<app::UncaughtErrorEvent>(app::UncaughtErrorEvent::UNCAUGHT_ERROR, true, true,
                                                 app::UncaughtErrorEvent::textOf(error));
  event->exception = error;
  // False means a listener cancelled the event and so took charge of the error: it is neither
  // traced nor thrown again.
  if (!app::Lib::get_uncaughtErrorEvents()->dispatchEvent(event)) return;
  RT_TRACE("Uncaught error: " + event->error);
  if (error) std::rethrow_exception(error);
}

void Stage::handleWindowEvent(const WindowEvent& e) {
  switch (e.type) {
    case WindowEventType::Frame:
      frame();
      break;
    case WindowEventType::Activate:
      _focused = true;
      broadcast(Event::ACTIVATE);
      break;
    case WindowEventType::Deactivate:
      _focused = false;
      broadcast(Event::DEACTIVATE);
      break;
    case WindowEventType::Resize:
      _stageWidth = e.width;
      _stageHeight = e.height;
      dispatchEvent(rt::make<Event>(Event::RESIZE));
      break;
    case WindowEventType::KeyDown:
    case WindowEventType::KeyUp: {
      const char* type = e.type == WindowEventType::KeyDown ? app::KeyboardEvent::KEY_DOWN : app::KeyboardEvent::KEY_UP;
      auto event = rt::make<app::KeyboardEvent>(type, true, false, e.charCode, e.keyCode, e.keyLocation, e.ctrlKey,
                                                e.altKey, e.shiftKey);
      // A negative time means the window gave none; the event then keeps the moment of its
      // construction.
      if (e.timestamp >= 0) event->timestamp = e.timestamp;
      dispatchEvent(event);
      // Auto-repeat is left out, so holding the key asks once. The picture is taken at the end of
      // the next render.
      if (e.type == WindowEventType::KeyDown && e.keyCode == 301 && !e.repeat) requestScreenshot();
      break;
    }
    case WindowEventType::TextInput:
      if (!e.text.empty()) dispatchEvent(rt::make<app::TextEvent>(app::TextEvent::TEXT_INPUT, true, false, e.text));
      break;
    case WindowEventType::MouseMove:
    case WindowEventType::MouseDown:
    case WindowEventType::MouseUp:
    case WindowEventType::MouseWheel: {
      _mouseX = e.x;
      _mouseY = e.y;
      const char* type = app::MouseEvent::MOUSE_MOVE;
      bool down = e.type == WindowEventType::MouseDown;
      if (e.type == WindowEventType::MouseWheel) {
        type = app::MouseEvent::MOUSE_WHEEL;
      } else if (e.type != WindowEventType::MouseMove) {
        switch (e.button) {
          case app::MouseButton::Left: type = down ? app::MouseEvent::MOUSE_DOWN : app::MouseEvent::MOUSE_UP; break;
          case app::MouseButton::Middle:
            type = down ? app::MouseEvent::MIDDLE_MOUSE_DOWN : app::MouseEvent::MIDDLE_MOUSE_UP;
            break;
          case app::MouseButton::Right:
            type = down ? app::MouseEvent::RIGHT_MOUSE_DOWN : app::MouseEvent::RIGHT_MOUSE_UP;
            break;
        }
      }
      dispatchPointer(type, e);
      break;
    }
    case WindowEventType::MouseLeave:
      dispatchEvent(rt::make<Event>(app::MouseEvent::MOUSE_LEAVE));
      break;
    case WindowEventType::TouchBegin:
    case WindowEventType::TouchMove:
    case WindowEventType::TouchEnd: {
      const char* type = e.type == WindowEventType::TouchBegin ? app::TouchEvent::TOUCH_BEGIN
                         : e.type == WindowEventType::TouchEnd ? app::TouchEvent::TOUCH_END
                                                               : app::TouchEvent::TOUCH_MOVE;
      dispatchEvent(rt::make<app::TouchEvent>(type, true, false, e.touchPointID, e.touchPointID == 0, e.x, e.y));
      break;
    }
    default:
      break;
  }
}

namespace {

// Whether the content of `o` alone (children aside) covers the stage point.
bool contentCovers(const DisplayObject& o, double x, double y) {
  // The test uses a box in stage coordinates, not the drawn pixels. For a sprite it spans its own
  // graphics; any other container leaves it empty and covers nothing by itself.
  DisplayObject::BoundsBox box;
  geom::Matrix toStage = o.concatenatedMatrix();
  if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
    double x0, y0, x1, y1;
    if (sprite->get_graphics()->localBounds(x0, y0, x1, y1, false)) box.addTransformed(toStage, x0, y0, x1, y1);
  } else if (!dynamic_cast<const DisplayObjectContainer*>(&o)) {
    o.accumulateBounds(toStage, false, box);
  }
  // Right and bottom edges lie outside: a box from 0 to 10 covers x = 0 but not x = 10, so of two
  // boxes that touch only one is hit.
  return box.any && x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

// The container that takes a pointer event at the stage point, searching
// from the top-most child down. Leaves (bitmaps, shapes, text fields) do
// not take events themselves: a hit on one goes to its parent.
DisplayObjectContainer* hitContainer(DisplayObjectContainer& c, double x, double y) {
  const auto& children = c.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    DisplayObject* child = it->get();
    if (!child || !child->get_visible()) continue;
    DisplayObjectContainer* hit = nullptr;
    if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child)) {
      // Returns `inner` or something deeper inside it. Example: for a button within a panel whose
      // mouseChildren is off, the search in the panel finds the button and answers with the panel.
      hit = hitContainer(*inner, x, y);
      // A container that keeps its children's events takes them itself.
      if (hit && !c.get_mouseChildren()) hit = &c;
    } else if (contentCovers(*child, x, y)) {
      hit = &c;
    }
    // A container that takes no events lets the pointer through to what lies below.
    if (hit && (hit != &c || c.get_mouseEnabled())) return hit;
  }
  // The container's own graphics are tried last, because they lie beneath its children.
  if (c.get_mouseEnabled() && contentCovers(c, x, y)) return &c;
  return nullptr;
}

}  // namespace

// Where nothing is hit the stage is the target, so a pointer event always has one.
DisplayObject* Stage::hitTarget(double x, double y) {
  DisplayObjectContainer* hit = hitContainer(*this, x, y);
  return hit ? hit : this;
}

// When the pointer has moved from A to B and the button goes down, A gets "mouseOut", then B
// "mouseOver" and "mouseDown". The references keep both objects alive while listeners change the
// tree.
void Stage::dispatchPointer(const char* type, const app::WindowEvent& e) {
  rt::Ref<DisplayObject> target(hitTarget(e.x, e.y));
  rt::Ref<DisplayObject> previous(_pointerTarget.get());
  if (previous.get() != target.get()) {
    // Stored before any listener runs, so a pointer event sent from within one compares with the
    // new target.
    _pointerTarget = target.get();
    // An object that has left this stage gets no "mouseOut".
    if (previous && previous->get_stage() == this) sendPointer(*previous, app::MouseEvent::MOUSE_OUT, e);
    sendPointer(*target, app::MouseEvent::MOUSE_OVER, e);
  }
  sendPointer(*target, type, e);
}

void Stage::sendPointer(DisplayObject& target, const char* type, const app::WindowEvent& e) {
  // The constructor copies this position to stageX and stageY, which keep it when the local pair
  // is replaced below.
  auto event = rt::make<app::MouseEvent>(type, true, false, e.x, e.y, e.ctrlKey, e.altKey, e.shiftKey,
                                         e.type == WindowEventType::MouseDown, e.delta);
  if (&target != this) {
    auto local = target.globalToLocal(rt::make<geom::Point>(e.x, e.y).get());
    event->localX = local->x;
    event->localY = local->y;
  }
  target.dispatchEvent(event);
}

void Stage::frame() {
  // Sound completions and refills land before the frame's own work.
  media::SoundMixer::poll();
  display::FileReference::pollDialogs();
  broadcast(Event::ENTER_FRAME);
  render();
}

void Stage::render() {
  app::Window* window = get_window();
  if (!window || window->get_closed()) return;
  window->makeCurrent();
  // Made on the first render, when the window's context is already current.
  if (!_renderer) _renderer = rt::make<gl::DisplayListRenderer>();
  _renderer->render(*this, _stageWidth, _stageHeight, 0xFF000000u | _color);
  if (_screenshotRequested) {
    // Cleared before saving, so a failed attempt is not repeated each frame.
    _screenshotRequested = false;
    saveScreenshot();
  }
}

rt::Ref<BitmapData> Stage::screenshot() {
  // Without a window, or before the first render, there is no frame to read and the result is an
  // empty 0 x 0 bitmap.
  if (!_renderer || !get_window()) return rt::make<BitmapData>(0, 0);
  get_window()->makeCurrent();
  return _renderer->readFrame(0, 0, _stageWidth, _stageHeight);
}

void Stage::saveScreenshot() {
  // A folder or file that cannot be written ends in a trace line and does not reach handleError.
  try {
    std::filesystem::create_directories("screenshots");
    std::time_t now = std::time(nullptr);
    char name[64];
    // The path is relative to the working directory, and the name is exact to the second in local
    // time.
    std::strftime(name, sizeof name, "screenshots/screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
    screenshot()->savePng(name);
    RT_TRACE(std::string("Saved ") + name);
  } catch (const std::exception& e) {
    RT_TRACE(std::string("Could not save the screenshot: ") + e.what());
  }
}

}  // namespace platform::display

RT_REFLECT(platform::display::Stage, "openfl.display.Stage") {
  using platform::display::Stage;
  // Size, mouse position and window are registered with a getter only, since they follow the
  // window and its events.
  c.property("stageWidth", &Stage::get_stageWidth);
  c.property("stageHeight", &Stage::get_stageHeight);
  c.property("scaleMode", &Stage::get_scaleMode, &Stage::set_scaleMode);
  c.property("align", &Stage::get_align, &Stage::set_align);
  c.property("frameRate", &Stage::get_frameRate, &Stage::set_frameRate);
  c.property("displayState", &Stage::get_displayState, &Stage::set_displayState);
  c.property("color", &Stage::get_color, &Stage::set_color);
  c.property("mouseX", &Stage::get_mouseX);
  c.property("mouseY", &Stage::get_mouseY);
  c.property("window", &Stage::get_window);
  c.property("textInput", &Stage::get_textInput, &Stage::set_textInput);
  c.method("requestScreenshot", &Stage::requestScreenshot);
}

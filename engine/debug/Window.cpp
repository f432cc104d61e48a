/*
 * Builds a debugger window from stretched bitmaps and lets the mouse move and resize it.
 * `constructed` makes the parts, then `init` waits for a frame on which there is a stage and adds
 * the pointer listeners. `onMouseMove` tracks whether the pointer is over the header or the grip,
 * `onMouseDown` turns that into a drag or a resize, and `onMouseUp` ends either. Moves pass
 * through `bound`, size changes through `updateSize`. Windows that cannot be closed share a
 * running counter and one list of shown flags in the save slot.
 */
#include "engine/debug/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/GraphicCloseButton.h"
#include "engine/debug/GraphicWindowHandle.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

int32_t Window::windowAmount = 0;

namespace {

// The size limit of a window without bounds. It is far above any 32-bit width, so the clamp in
// updateSize then cuts nothing.
constexpr double kNoLimit = 1.79e308;
constexpr const char* kSettingsKey = "windowSettings";
constexpr int32_t kFirstSettings = 10;

// Sizes reach 1.79e308: truncate toward zero, but stay within 32 bits.
int32_t saturatingInt(double value) {
  // NaN would fail both comparisons below and reach the cast, which is undefined for it, as it is
  // for values out of range. Examples: 1.79e308 gives 2147483647 and -3.7 gives -3.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

Ref<Bitmap> bar(int32_t width, int32_t height, uint32_t color) {
  return make<Bitmap>(make<BitmapData>(width, height, true, color));
}

}  // namespace

// Only stores the arguments; the parts are made in constructed(), which also derives maxSize from
// the bounds.
Window::Window(std::string title, Ref<BitmapData> icon, double width, double height, bool resizable,
               Ref<Rectangle> bounds, bool closable, bool alwaysOnTop)
    : _bounds(std::move(bounds)),
      _resizable(resizable),
      _closable(closable),
      _alwaysOnTop(alwaysOnTop),
      _initialTitle(std::move(title)),
      _initialIcon(std::move(icon)),
      _initialWidth(width),
      _initialHeight(height) {}

void Window::constructed() {
  Sprite::constructed();
  minSize = make<Point>(50, 30);
  _width = saturatingInt(std::fabs(_initialWidth));
  _height = saturatingInt(std::fabs(_initialHeight));
  // Passes the stored bounds through updateBounds to get maxSize. This has to come before
  // updateSize below, which clamps only when both limits exist.
  updateBounds(std::move(_bounds));
  _drag = make<Point>(0, 0);

  // These strips are 1 pixel wide, so the horizontal scale set in updateSize is the width in
  // pixels. The background is also 1 pixel high, so its vertical scale is its height.
  _shadow = bar(1, 2, 0xFF000000);
  _background = bar(1, 1, BG_COLOR);
  _header = bar(1, HEADER_HEIGHT, HEADER_COLOR);
  // The background starts under the header, not behind it, so the two translucent colours do not
  // mix.
  _background->set_y(_header->get_height());
  _title = DebuggerUtil::createTextField(2, -1);
  _title->set_alpha(HEADER_ALPHA);
  _title->set_text(_initialTitle);
  addChild(_shadow);
  addChild(_background);
  addChild(_header);
  addChild(_title);

  if (_initialIcon) {
    _icon = make<Bitmap>(std::move(_initialIcon));
    _icon->set_x(5);
    _icon->set_y(2);
    _icon->set_alpha(HEADER_ALPHA);
    // The title moves right to make room: with an icon 16 wide it starts at 5 + 16 + 2 = 23.
    _title->set_x(_icon->get_x() + _icon->get_width() + 2);
    addChild(_icon);
  }
  if (_resizable) {
    _handle = make<Bitmap>(make<_Window::GraphicWindowHandle>(0, 0));
    addChild(_handle);
  }
  if (_closable) {
    _closeButton = make<flixel::system::ui::FlxSystemButton>(make<GraphicCloseButton>(0, 0),
                                                             Callable::bind(this, &Window::close));
    _closeButton->set_alpha(HEADER_ALPHA);
    addChild(_closeButton);
  } else {
    // The number follows the order of construction, so these windows must be created in the same
    // order on each run to find their own entry in the saved list. It has to be set before
    // loadSaveData, which reads it.
    _id = windowAmount;
    loadSaveData();
    windowAmount += 1;
  }
  // A size of 0 by 0 means none was asked for, and the layout waits for a later resize. One side
  // is enough to start it: without bounds, 0 by 100 becomes 50 by 100 through minSize.
  if (_width != 0 || _height != 0) updateSize();
  bound();
  // The window may not be on a stage yet, so init is tried on each frame until it finds one.
  addEventListener("enterFrame", Callable::bind(this, &Window::init));
}

void Window::init(EventRef) {
  platform::display::Stage* stage = get_stage();
  if (!stage) return;
  removeEventListener("enterFrame", Callable::bind(this, &Window::init));
  // The stage is remembered because the window may have left it by the time removeListeners runs,
  // and get_stage() could no longer name it.
  _listeningStage = stage;
  stage->addEventListener("mouseMove", Callable::bind(this, &Window::onMouseMove));
  stage->addEventListener("mouseUp", Callable::bind(this, &Window::onMouseUp));
  addEventListener("mouseDown", Callable::bind(this, &Window::onMouseDown));
}

void Window::removeListeners() {
  // Also the pending "enterFrame" one: nothing may call a destroyed window.
  removeEventListener("enterFrame", Callable::bind(this, &Window::init));
  // Null when init never found a stage or the stage is already gone; there is nothing to remove
  // then.
  if (platform::display::Stage* stage = _listeningStage.get()) {
    stage->removeEventListener("mouseMove", Callable::bind(this, &Window::onMouseMove));
    stage->removeEventListener("mouseUp", Callable::bind(this, &Window::onMouseUp));
  }
  _listeningStage = nullptr;
  removeEventListener("mouseDown", Callable::bind(this, &Window::onMouseDown));
}

void Window::destroy() {
  minSize = nullptr;
  maxSize = nullptr;
  _bounds = nullptr;
  // Parts that now belong to another parent are not removed from it. With the references null,
  // updateSize, bound and onMouseDown return early on a destroyed window.
  for (Ref<Bitmap>* part : {&_shadow, &_background, &_header, &_handle}) {
    if (*part && (*part)->get_parent() == this) removeChild(*part);
    *part = nullptr;
  }
  if (_title && _title->get_parent() == this) removeChild(_title);
  _title = nullptr;
  _drag = nullptr;
  _closeButton = flixel::util::FlxDestroyUtil::destroy(_closeButton);
  removeListeners();
}

void Window::toggleVisible() { setVisible(!get_visible()); }

// Returns null when there is no save, no bound slot or no data. Callers write into the returned
// array and flush without setting the key again, so it has to be the very array the save data
// holds.
Ref<platform::rt::Array> Window::settingsList(bool create) {
  auto& save = flixel::FlxG::save;
  if (!save || !save->checkBinding() || !save->data) return nullptr;
  Value list = save->data->get(kSettingsKey);
  if (list.isArray()) {
    if (auto array = list.asArray()) return array;
  }
  if (!create) return nullptr;
  // Missing, or not a list in a damaged save: start a fresh one.
  auto fresh = make<platform::rt::Array>();
  // Entries 0 to 9 start as true, so the first ten numbered windows are shown when nothing was
  // recorded.
  for (int32_t i = 0; i < kFirstSettings; ++i) fresh->push(Value(true));
  save->data->set(kSettingsKey, Value(fresh));
  flushSettings();
  return fresh;
}

void Window::flushSettings() {
  if (flixel::FlxG::save) flixel::FlxG::save->flush();
}

void Window::loadSaveData() {
  // Without a bound save slot the window keeps its visibility in memory.
  auto list = settingsList(true);
  if (!list) return;
  // A number past the end of the list reads as null, which counts as hidden. set_visible is used
  // instead of setVisible so that loading does not write the list back.
  Value entry = _id < list->get_length() ? list->at(_id) : Value();
  set_visible(!entry.isNull() && entry.asBool());
}

void Window::setVisible(bool value) {
  set_visible(value);
  if (!_closable) {
    if (auto list = settingsList(true)) {
      list->setAt(_id, Value(get_visible()));
      flushSettings();
    }
  }
  // The button is toggled while the window is hidden, the reverse of the window's own state.
  if (toggleButton) toggleButton->set_toggled(!get_visible());
  if (get_visible() && _alwaysOnTop) putOnTop();
}

void Window::putOnTop() {
  if (auto* parent = get_parent()) parent->addChild(Ref<platform::display::DisplayObject>(this));
}

void Window::reposition(double x, double y) {
  set_x(x);
  set_y(y);
  bound();
}

void Window::resize(double width, double height) {
  _width = saturatingInt(std::fabs(width));
  _height = saturatingInt(std::fabs(height));
  updateSize();
}

void Window::updateBounds(Ref<Rectangle> bounds) {
  _bounds = std::move(bounds);
  // Only the limits change here; the present size and position stay until updateSize and bound
  // run.
  maxSize = _bounds ? make<Point>(_bounds->width, _bounds->height) : make<Point>(kNoLimit, kNoLimit);
}

void Window::updateSize() {
  // Lower limit first, upper second: an upper limit below the lower one wins.
  if (minSize && maxSize) {
    // With a minimum of 50 and a maximum of 300, a width of 20 becomes 50 and one of 400 becomes
    // 300.
    _width = saturatingInt(std::min(std::max(static_cast<double>(_width), minSize->x), maxSize->x));
    _height = saturatingInt(std::min(std::max(static_cast<double>(_height), minSize->y), maxSize->y));
  }
  if (!_header) return;
  _header->set_scaleX(_width);
  _background->set_scaleX(_width);
  // The header's height is taken off: a window 100 high has a background of 85 under its 15-pixel
  // header.
  _background->set_scaleY(static_cast<double>(_height) - _header->get_height());
  _shadow->set_scaleX(_width);
  _shadow->set_y(_height);
  _title->set_width(static_cast<double>(_width) - 4);
  if (_resizable && _handle) {
    _handle->set_x(_width - _handle->get_width());
    _handle->set_y(_height - _handle->get_height());
  }
  if (_closeButton) {
    // Right-aligned with a 3-pixel gap: a button 10 wide in a window 200 wide sits at x 187.
    _closeButton->set_x(_width - _closeButton->get_width() - 3);
    _closeButton->set_y(3);
  }
}

void Window::bound() {
  if (!_bounds) return;
  // For bounds from 0 to 800 and a window 200 wide, an x of 700 becomes 600 and one of -20 becomes
  // 0.
  set_x(std::min(std::max(get_x(), _bounds->get_left()), _bounds->get_right() - _width));
  set_y(std::min(std::max(get_y(), _bounds->get_top()), _bounds->get_bottom() - _height));
}

void Window::close() { destroy(); }

void Window::onMouseMove(EventRef) {
  double mx = std::max(0.0, get_mouseX());
  double my = std::max(0.0, get_mouseY());
  auto* parent = get_parent();
  // Under a hidden parent the flags are cleared, so a press starts nothing, and a drag in progress
  // stands still.
  if (parent && !parent->get_visible()) {
    _overHeader = _overHandle = false;
    return;
  }
  if (_dragging) {
    // The pointer can leave the header when bound() holds the window back, so the flag is set
    // without testing the position.
    _overHeader = true;
    // Uses the parent's coordinates because the window's own move along with it. Grabbed 20 pixels
    // in, with the pointer at 300 in the parent, the window goes to x 280.
    if (parent && _drag) reposition(parent->get_mouseX() - _drag->x, parent->get_mouseY() - _drag->y);
  } else if (_resizing) {
    _overHandle = true;
    // The offset was measured from the pointer to the far edges: adding it
    // keeps the grabbed point of the grip under the pointer.
    if (_drag) resize(mx + _drag->x, my + _drag->y);
  } else if (mx >= 0 && mx <= _width && my >= 0 && my <= _height) {
    _overHeader = _header && mx <= _header->get_width() && my <= _header->get_height();
    if (_resizable && _handle)
      _overHandle = mx >= _width - _handle->get_width() && my >= _height - _handle->get_height();
  } else {
    _overHeader = _overHandle = false;
  }
}

void Window::onMouseDown(EventRef) {
  if (!_drag) return;
  // The header is asked first, so it wins if both flags are set.
  if (_overHeader) {
    if (_alwaysOnTop) putOnTop();
    _dragging = true;
    _drag->x = get_mouseX();
    _drag->y = get_mouseY();
  } else if (_overHandle) {
    if (_alwaysOnTop) putOnTop();
    _resizing = true;
    // The distance from the pointer to the right and bottom edges. In a window 200 wide grabbed at
    // 195 it is 5; moving the pointer to 245 then asks for a width of 250.
    _drag->x = _width - get_mouseX();
    _drag->y = _height - get_mouseY();
  }
}

// Heard from the stage, so a release outside the window ends the drag or resize too.
void Window::onMouseUp(EventRef) { _dragging = _resizing = false; }

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::Window, "flixel.system.debug.Window") {
  using T = flixel::system::debug::Window;
  using platform::rt::Ref;
  using platform::rt::Value;
  // The title has no default; the seven values belong to the arguments after it.
  c.constructor<std::string, Ref<platform::display::BitmapData>, double, double, bool,
                Ref<platform::geom::Rectangle>, bool, bool>(
      {Value(), Value(0.0), Value(0.0), Value(true), Value(), Value(false), Value(true)});
  c.field("minSize", &T::minSize);
  c.field("maxSize", &T::maxSize);
  c.field("toggleButton", &T::toggleButton);
  c.field("_width", &T::_width);
  c.field("_height", &T::_height);
  c.field("_bounds", &T::_bounds);
  c.field("_background", &T::_background);
  c.field("_header", &T::_header);
  c.field("_shadow", &T::_shadow);
  c.field("_title", &T::_title);
  c.field("_handle", &T::_handle);
  c.field("_icon", &T::_icon);
  c.field("_closeButton", &T::_closeButton);
  c.field("_overHeader", &T::_overHeader);
  c.field("_overHandle", &T::_overHandle);
  c.field("_drag", &T::_drag);
  c.field("_dragging", &T::_dragging);
  c.field("_resizing", &T::_resizing);
  c.field("_resizable", &T::_resizable);
  c.field("_closable", &T::_closable);
  c.field("_alwaysOnTop", &T::_alwaysOnTop);
  c.field("_id", &T::_id);
  c.method("destroy", &T::destroy);
  c.method("toggleVisible", &T::toggleVisible);
  c.method("update", &T::update);
  c.method("setVisible", &T::setVisible);
  c.method("putOnTop", &T::putOnTop);
  c.method("reposition", &T::reposition);
  c.method("resize", &T::resize);
  c.method("updateBounds", &T::updateBounds);
  c.method("updateSize", &T::updateSize);
  c.method("bound", &T::bound);
  c.method("close", &T::close);
  c.method("init", &T::init);
  c.method("onMouseMove", &T::onMouseMove);
  c.method("onMouseDown", &T::onMouseDown);
  c.method("onMouseUp", &T::onMouseUp);
  c.method("loadSaveData", &T::loadSaveData);
  c.staticField("windowAmount", &T::windowAmount);
  // The cast keeps the bits, but a colour with a high alpha turns negative: 0xDD5F5F5F is exposed
  // as -580952225.
  c.constant("BG_COLOR", Value(static_cast<int32_t>(T::BG_COLOR)));
  c.constant("HEADER_COLOR", Value(static_cast<int32_t>(T::HEADER_COLOR)));
  c.constant("HEADER_ALPHA", Value(T::HEADER_ALPHA));
  c.constant("HEADER_HEIGHT", Value(T::HEADER_HEIGHT));
}

/*
 * Queues the stage's typed text and key presses while a field is focused, and turns them into
 * edits of a UTF-8 string inside `update`. Carets, selections and scroll positions count code
 * points, and `byteOffset` converts them wherever the string itself is cut. Edits only mark the
 * layout dirty; `relayout` later picks the visible window and the pixel offsets that `draw` uses.
 * One weak reference, shared by all fields, names the focused one, and taking or dropping focus
 * attaches or detaches the stage listeners.
 */
#include "platform/ui/kit/FlxUIInputText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "platform/app/Clipboard.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Stage.h"
#include "platform/app/TextEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUI.h"

namespace flixel::addons::ui {

using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using flixel::util::FlxUnicodeUtil;

namespace {

// The box's border and the text field's own gutter on each side.
constexpr double kBorder = 1;
constexpr double kGutter = 2;

// Weak, so having the focus does not keep a field alive; once the field is gone, `get()` gives
// null and nobody is focused.
platform::rt::WeakRef<FlxUIInputText>& focusedField() {
  static platform::rt::WeakRef<FlxUIInputText> field;
  return field;
}

// Byte offset of the code point `index` (the length for one past the end).
size_t byteOffset(const std::string& text, int32_t index) {
  // Walks from the start, so the cost grows with `index`. In "aéb" index 2 gives byte 3, because
  // "é" takes two bytes. A negative index gives 0.
  size_t pos = 0;
  for (int32_t i = 0; i < index && pos < text.size(); ++i) pos += FlxUnicodeUtil::decodeAt(text, pos).size;
  return pos;
}

// A typed text without line breaks and other control characters.
std::string printable(const std::string& typed) {
  // Filtering byte by byte is enough for UTF-8, since every byte of a multi-byte character is 0x80
  // or above and passes. A pasted "a", line break, "b" becomes "ab".
  std::string out;
  for (unsigned char ch : typed)
    if (ch >= 0x20 && ch != 0x7F) out.push_back(static_cast<char>(ch));
  return out;
}

}  // namespace

// The 8 pixel minimum leaves 2 pixels for text once border and gutter are taken off both sides (8
// - 2 * 3).
FlxUIInputText::FlxUIInputText(double x, double y, double width, std::string text, int32_t size)
    : FlxSprite(x, y), _text(std::move(text)), _size(size), _fieldWidth(std::max(8.0, width)) {}

// `_measure` takes the display's text format so that measured widths match what is drawn. The
// caret and selection are single white pixels, which `draw` stretches and tints. The caret starts
// behind the initial text.
void FlxUIInputText::constructed() {
  FlxSprite::constructed();
  _display = make<FlxUIText>(0, 0, 0, std::string(), _size);
  _display->set_color(flixel::util::FlxColor(0xFF000000u));
  _measure = make<platform::display::TextField>();
  _measure->set_defaultTextFormat(_display->get_textField()->get_defaultTextFormat());
  _caretSprite = make<flixel::FlxSprite>();
  _caretSprite->makeGraphic(1, 1, flixel::util::FlxColor(0xFFFFFFFFu));
  _selectionSprite = make<flixel::FlxSprite>();
  _selectionSprite->makeGraphic(1, 1, flixel::util::FlxColor(0xFFFFFFFFu));
  _caret = FlxUnicodeUtil::uLength(_text);
  drawBox();
  relayout();
}

// "Xg" is only there to get a line height from a tall letter and a descender; the `relayout` that
// follows in `constructed` replaces it. A text height of 16 gives a box of 18 and a caret of 14.
// Border and background colours are painted into the bitmap here, while caret and selection
// colours are applied on each draw.
void FlxUIInputText::drawBox() {
  _display->set_text("Xg");
  const int32_t w = static_cast<int32_t>(std::lround(_fieldWidth));
  const int32_t h = static_cast<int32_t>(std::ceil(_display->get_height())) + 2 * static_cast<int32_t>(kBorder);
  auto box = make<BitmapData>(w, h, true, borderColor);
  for (int32_t py = 1; py < h - 1; ++py)
    for (int32_t px = 1; px < w - 1; ++px) box->setPixel32(px, py, backgroundColor);
  // A key of its own keeps this box from sharing a cached bitmap with a field of another size or
  // colour.
  const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("inputtext") : "inputtext";
  loadGraphic(box, false, 0, 0, false, key);
  if (graphic) graphic->persist = false;
  _caretSprite->setGraphicSize(1, h - 4);
  _caretSprite->updateHitbox();
  _selectionSprite->setGraphicSize(1, h - 4);
  _selectionSprite->updateHitbox();
}

// Drops the selection, as its ends belonged to the old text. With the caret at 5, setting "hi"
// moves it to 2. `maxLength` limits only typed and pasted text, not this setter.
std::string FlxUIInputText::set_text(const std::string& value) {
  _text = value;
  _caret = std::min(_caret, FlxUnicodeUtil::uLength(_text));
  _anchor = -1;
  _layoutDirty = true;
  return _text;
}

FlxUIInputText* FlxUIInputText::get_focused() { return focusedField().get(); }

bool FlxUIInputText::get_hasFocus() const { return focusedField().get() == this; }

bool FlxUIInputText::set_hasFocus(bool value) {
  // Setting the same state again does nothing, so a click into the focused field neither attaches
  // the listeners twice nor reports a lost focus.
  if (value == get_hasFocus()) return value;
  if (value) {
    // The old field lets go completely first, including its `onFocusLost`; its `listen(false)`
    // switches the stage's text input off, and ours switches it on again below.
    if (auto* other = focusedField().get()) other->set_hasFocus(false);
    focusedField() = this;
    _blink = 0;
    listen(true);
  } else {
    // Must be cleared before `listen(false)`, which leaves text input on while any field is
    // focused. It also means `onFocusLost` handlers already see this field as unfocused.
    focusedField() = nullptr;
    listen(false);
    _pending.clear();
    _anchor = -1;
    _layoutDirty = true;
    if (onFocusLost) onFocusLost();
  }
  return value;
}

// The anchor may lie on either side of the caret: anchor 5 with caret 2 selects [2, 5).
int32_t FlxUIInputText::get_selectionBegin() const { return _anchor < 0 ? _caret : std::min(_anchor, _caret); }
int32_t FlxUIInputText::get_selectionEnd() const { return _anchor < 0 ? _caret : std::max(_anchor, _caret); }

std::string FlxUIInputText::get_selectedText() const {
  const size_t from = byteOffset(_text, get_selectionBegin()), to = byteOffset(_text, get_selectionEnd());
  return _text.substr(from, to - from);
}

void FlxUIInputText::selectAll() {
  _anchor = 0;
  _caret = FlxUnicodeUtil::uLength(_text);
  _layoutDirty = true;
}

// Ends any selection, clamps to the text and restarts the blink so that the caret is visible at
// its new place.
int32_t FlxUIInputText::set_caretIndex(int32_t value) {
  _anchor = -1;
  _caret = std::clamp(value, 0, FlxUnicodeUtil::uLength(_text));
  _blink = 0;
  _layoutDirty = true;
  return _caret;
}

// The stage's typed text and keys, kept for the next update: the field
// changes (and reports) inside the screen's update, in the order typed.
void FlxUIInputText::listen(bool on) {
  if (on) {
    // Without a stage nothing is attached and `_stage` stays null, so a later `listen(false)` only
    // resets the modifier flags.
    auto* stage = FlxG::get_stage();
    if (!stage) return;
    // Remembered so that the listeners are removed from the very stage that got them, with the
    // same callables kept in the members.
    _stage = stage;
    _textListener = platform::rt::Callable::bind(this, &FlxUIInputText::onStageText);
    _keyListener = platform::rt::Callable::bind(this, &FlxUIInputText::onStageKey);
    stage->addEventListener(platform::app::TextEvent::TEXT_INPUT, _textListener);
    stage->addEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
    stage->addEventListener(platform::app::KeyboardEvent::KEY_UP, _keyListener);
    stage->set_textInput(true);
    return;
  }
  if (auto* stage = _stage.get()) {
    stage->removeEventListener(platform::app::TextEvent::TEXT_INPUT, _textListener);
    stage->removeEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
    stage->removeEventListener(platform::app::KeyboardEvent::KEY_UP, _keyListener);
    if (!focusedField().get()) stage->set_textInput(false);
  }
  _stage = nullptr;
  // A modifier released after this point is no longer heard, so a flag left set would make the
  // next focus start with the key held.
  _ctrlHeld = false;
  _shiftHeld = false;
}

void FlxUIInputText::onStageText(platform::rt::Value event) {
  auto text = event.as<platform::app::TextEvent>();
  if (!text || _ctrlHeld) return;
  _pending.push_back({true, text->text, 0, false, false});
}

// A key release only updates the held flags. Each press is queued with the modifiers as they were
// at that moment, so a later release of Shift does not alter it.
void FlxUIInputText::onStageKey(platform::rt::Value event) {
  auto key = event.as<platform::app::KeyboardEvent>();
  if (!key) return;
  const bool down = key->get_type() == platform::app::KeyboardEvent::KEY_DOWN;
  using flixel::input::keyboard::FlxKey;
  // The modifier keys' own events, or the flags a key event carries.
  if (key->keyCode == FlxKey::CONTROL) _ctrlHeld = down;
  if (key->keyCode == FlxKey::SHIFT) _shiftHeld = down;
  if (down && key->keyCode != FlxKey::CONTROL && key->keyCode != FlxKey::SHIFT)
    _pending.push_back(
        {false, std::string(), key->keyCode, _ctrlHeld || key->ctrlKey, _shiftHeld || key->shiftKey});
}

void FlxUIInputText::update(double elapsed) {
  FlxSprite::update(elapsed);
  Ref<FlxUIInputText> self(this);  // a screen's handler may drop the last other holder
  // The click is handled before the queue, so input applied in this update lands at the new caret
  // position. A press elsewhere drops the focus, which also discards the queue.
  if (FlxG::mouse && FlxG::mouse->get_justPressed()) {
    if (takesPointer()) {
      set_hasFocus(true);
      placeCaretAtPointer();
    } else if (get_hasFocus()) {
      set_hasFocus(false);
    }
  }
  if (get_hasFocus()) {
    // The phase wraps: 0.9 plus 0.2 seconds gives 0.1, back in the visible half.
    _blink = std::fmod(_blink + elapsed, BLINK_PERIOD);
    applyPending();
  }
}

void FlxUIInputText::applyPending() {
  std::vector<Pending> pending;
  // Swapped out first because handlers run inside the loop; whatever gets queued meanwhile goes to
  // the fresh vector and cannot disturb the iteration.
  pending.swap(_pending);
  for (const auto& item : pending) {
    if (!_display) return;  // destroyed by a handler
    const bool changed = item.isText ? insert(item.text) : applyKey(item);
    if (changed) userChanged();
  }
}

// Clears the anchor even when nothing was selected. With "hello", anchor 4 and caret 1, bytes 1 to
// 4 go, leaving "ho" with the caret at 1.
bool FlxUIInputText::eraseSelection() {
  const int32_t from = get_selectionBegin(), to = get_selectionEnd();
  _anchor = -1;
  if (from == to) return false;
  const size_t a = byteOffset(_text, from), b = byteOffset(_text, to);
  _text.erase(a, b - a);
  _caret = from;
  _layoutDirty = true;
  return true;
}

// Typed or pasted text goes in place of the selection.
bool FlxUIInputText::insert(const std::string& typed) {
  std::string text = printable(typed);
  if (text.empty()) return false;
  // The selection goes before the room is counted, so replaced characters free space. With
  // `maxLength` 5, "abcd" with "cd" selected and "xyz9" typed: 2 remain, room is 3, and the result
  // is "abxyz" with the caret at 5.
  bool changed = eraseSelection();
  if (maxLength > 0) {
    const int32_t room = maxLength - FlxUnicodeUtil::uLength(_text);
    // Nothing fits, but a selection may already have been removed, and that still counts as a
    // change.
    if (room <= 0) return changed;
    text = FlxUnicodeUtil::uSub(text, 0, room);
  }
  _text.insert(byteOffset(_text, _caret), text);
  _caret += FlxUnicodeUtil::uLength(text);
  _layoutDirty = true;
  return true;
}

// The first selecting move fixes the anchor at the old caret; later ones keep it. Returning to the
// anchor, or pushing against an end of the text, leaves an empty selection, which is stored as -1.
// Sets no dirty flag itself and relies on `applyKey` for that.
void FlxUIInputText::moveCaret(int32_t to, bool select) {
  if (select && _anchor < 0) _anchor = _caret;
  if (!select) _anchor = -1;
  _caret = std::clamp(to, 0, FlxUnicodeUtil::uLength(_text));
  if (_anchor == _caret) _anchor = -1;
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V; true when the text changed.
bool FlxUIInputText::applyShortcut(int32_t keyCode) {
  using flixel::input::keyboard::FlxKey;
  switch (keyCode) {
    case FlxKey::A: selectAll(); return false;
    case FlxKey::C:
      if (get_selectionBegin() != get_selectionEnd()) platform::app::Clipboard::set_text(get_selectedText());
      return false;
    // Without a selection the clipboard keeps its content, as with copy.
    case FlxKey::X:
      if (get_selectionBegin() == get_selectionEnd()) return false;
      platform::app::Clipboard::set_text(get_selectedText());
      return eraseSelection();
    case FlxKey::V: {
      std::optional<std::string> pasted = platform::app::Clipboard::get_text();
      return pasted && insert(*pasted);
    }
    default: return false;
  }
}

// True when the text changed; moves only change the caret and the selection.
bool FlxUIInputText::applyKey(const Pending& key) {
  using flixel::input::keyboard::FlxKey;
  const int32_t length = FlxUnicodeUtil::uLength(_text);
  // Done up front for every key, so the branches below need not mark the layout themselves, and
  // the caret stays visible while keys are pressed.
  _blink = 0;
  _layoutDirty = true;
  if (key.ctrl) return applyShortcut(key.keyCode);
  const bool selected = get_selectionBegin() != get_selectionEnd();
  switch (key.keyCode) {
    case FlxKey::BACKSPACE: {
      if (selected) return eraseSelection();
      if (_caret == 0) return false;
      // Removes one whole code point, however many bytes it has, so the string stays valid UTF-8.
      const size_t from = byteOffset(_text, _caret - 1), to = byteOffset(_text, _caret);
      _text.erase(from, to - from);
      --_caret;
      return true;
    }
    case FlxKey::DELETE: {
      if (selected) return eraseSelection();
      if (_caret >= length) return false;
      const size_t from = byteOffset(_text, _caret), to = byteOffset(_text, _caret + 1);
      _text.erase(from, to - from);
      return true;
    }
    case FlxKey::LEFT:
      // A plain arrow with a selection jumps to its edge rather than moving one further: for [2,
      // 5), Left goes to 2 and Right to 5.
      moveCaret(selected && !key.shift ? get_selectionBegin() : _caret - 1, key.shift);
      return false;
    case FlxKey::RIGHT:
      moveCaret(selected && !key.shift ? get_selectionEnd() : _caret + 1, key.shift);
      return false;
    case FlxKey::HOME: moveCaret(0, key.shift); return false;
    case FlxKey::END: moveCaret(length, key.shift); return false;
    default: return false;
  }
}

void FlxUIInputText::userChanged() {
  // Keeps the field alive through both callbacks. `onUserEdit` may destroy it, hence the second
  // look at `_display` before the event is sent.
  Ref<FlxUIInputText> self(this);
  if (onUserEdit) onUserEdit();
  if (broadcastToFlxUI && _display) FlxUI::event(CHANGE_EVENT, self, platform::rt::Value(_text));
}

bool FlxUIInputText::pointerOver() const {
  return _display && mouseOver(*this, {const_cast<FlxUIInputText*>(this)});
}

// The caret goes to the character boundary nearest the pointer.
void FlxUIInputText::placeCaretAtPointer() {
  // The search below uses `_scroll` and `_shownEnd`, which are out of date if the text changed
  // since the last layout.
  relayout();
  auto cameras = get_cameras();
  if (!cameras || cameras->items.empty() || !cameras->items[0]) return;
  auto point = flixel::math::FlxPoint::get();
  double px = 0;
  for (const auto& camera : cameras->items) {
    if (!camera) continue;
    FlxG::mouse->getWorldPosition(camera.get(), point);
    if (overlapsPoint(point, true, camera.get())) {
      // overlapsPoint in screen space: the field's on-camera left edge.
      auto shown = getScreenPosition(nullptr, camera.get());
      // Distance from the text's left edge: a pointer at 25 over a field at 10 gives 25 - 10 - 1 -
      // 2 = 12. The first camera in which the pointer hits the field decides.
      px = point->x - shown->x - kBorder - kGutter;
      shown->put();
      break;
    }
  }
  point->put();
  int32_t best = _scroll;
  double bestDistance = std::abs(px);
  // Only boundaries in the visible window are tried. With boundaries at 0, 8 and 16 and `px` 12,
  // the last two are both 4 away; the strict comparison keeps the left one.
  for (int32_t i = _scroll + 1; i <= _shownEnd; ++i) {
    const double distance = std::abs(measure(_scroll, i) - px);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  set_caretIndex(best);
}

// Width of the code points [from, to), using the separate text field so that the shown text is not
// disturbed.
double FlxUIInputText::measure(int32_t from, int32_t to) {
  if (to <= from) return 0;
  const size_t a = byteOffset(_text, from), b = byteOffset(_text, to);
  _measure->set_text(_text.substr(a, b - a));
  return _measure->get_textWidth();
}

// Picks the visible window [scroll, end) around the caret, by halving
// searches over at most one field's width of characters.
void FlxUIInputText::relayout() {
  if (!_layoutDirty || !_display) return;
  _layoutDirty = false;
  const int32_t length = FlxUnicodeUtil::uLength(_text);
  const double room = std::max(1.0, _fieldWidth - 2 * (kBorder + kGutter));
  // No glyph is narrower than a pixel, so no more than `room` characters fit.
  const int32_t most = static_cast<int32_t>(room) + 1;
  _caret = std::clamp(_caret, 0, length);
  _scroll = std::clamp(_scroll, 0, _caret);
  // Past `most` characters a span is too wide without measuring it.
  if (_caret - _scroll > most || measure(_scroll, _caret) > room) {
    int32_t lo = std::max(_scroll, _caret - most), hi = _caret;  // smallest start that fits
    while (lo < hi) {
      const int32_t mid = (lo + hi) / 2;
      if (measure(mid, _caret) <= room) hi = mid; else lo = mid + 1;
    }
    _scroll = lo;
  } else if (_scroll > 0 && length - _scroll <= most && measure(_scroll, length) < room) {
    // Text taken away at the end: show more of the start again.
    int32_t lo = std::max(0, length - most), hi = _scroll;
    while (lo < hi) {
      const int32_t mid = (lo + hi) / 2;
      if (measure(mid, length) <= room) hi = mid; else lo = mid + 1;
    }
    _scroll = std::min(lo, _caret);
  }
  int32_t lo = _caret, hi = std::min(length, _scroll + most);  // largest end that fits
  while (lo < hi) {
    // Rounded up, because `lo = mid` must make progress: with 4 and 5 left, rounding down would
    // try 4 for ever.
    const int32_t mid = (lo + hi + 1) / 2;
    if (measure(_scroll, mid) <= room) lo = mid; else hi = mid - 1;
  }
  _shownEnd = lo;
  const size_t a = byteOffset(_text, _scroll), b = byteOffset(_text, _shownEnd);
  _shown = _text.substr(a, b - a);
  _display->set_text(_shown);
  _caretX = measure(_scroll, _caret);
  // Clips the highlight to the window. A selection [2, 30) in a window [10, 25) is drawn from 10
  // to 25, and one wholly outside gets width 0.
  const int32_t from = std::clamp(get_selectionBegin(), _scroll, _shownEnd);
  const int32_t to = std::clamp(get_selectionEnd(), _scroll, _shownEnd);
  _selectionX = measure(_scroll, from);
  _selectionWidth = to > from ? measure(from, to) : 0;
}

void FlxUIInputText::draw() {
  if (!_display) return;
  // Layout waits until here, so several edits in one update cost a single pass.
  relayout();
  FlxSprite::draw();
  if (!get_visible()) return;
  stampDrawn();
  auto cameras = get_cameras();
  // Drawn in this order so the highlight lies over the box but under the text, with the caret on
  // top. These parts belong to no group, so position, scroll factor, cameras and alpha are copied
  // to each by hand every frame.
  if (_selectionWidth > 0 && get_hasFocus()) {
    _selectionSprite->setGraphicSize(std::max(1, static_cast<int32_t>(std::lround(_selectionWidth))),
                                     static_cast<int32_t>(std::lround(_caretSprite->get_height())));
    _selectionSprite->updateHitbox();
    _selectionSprite->set_x(std::floor(x + kBorder + kGutter + _selectionX));
    _selectionSprite->set_y(y + 2);
    _selectionSprite->set_color(flixel::util::FlxColor(selectionColor));
    _selectionSprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
    _selectionSprite->set_cameras(cameras);
    _selectionSprite->set_alpha(alpha);
    _selectionSprite->draw();
  }
  _display->set_x(x + kBorder);
  _display->set_y(y + kBorder);
  _display->scrollFactor->set(scrollFactor->x, scrollFactor->y);
  _display->set_cameras(cameras);
  _display->set_alpha(alpha);
  _display->draw();
  if (!get_hasFocus() || _blink >= BLINK_PERIOD / 2) return;
  _caretSprite->set_x(std::floor(x + kBorder + kGutter + _caretX));
  _caretSprite->set_y(y + 2);
  _caretSprite->set_color(flixel::util::FlxColor(caretColor));
  _caretSprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
  _caretSprite->set_cameras(cameras);
  _caretSprite->set_alpha(alpha);
  _caretSprite->draw();
}

void FlxUIInputText::destroy() {
  if (get_hasFocus()) {
    // Cleared first so that giving up the focus does not call back into an owner that may itself
    // be going away.
    onFocusLost = nullptr;
    set_hasFocus(false);
  }
  listen(false);
  FlxUIClickable::releaseLock(this);
  onUserEdit = nullptr;
  onFocusLost = nullptr;
  _pending.clear();
  if (_display) _display->destroy();
  if (_caretSprite) _caretSprite->destroy();
  if (_selectionSprite) _selectionSprite->destroy();
  // A null `_display` marks the field as destroyed; `draw`, `relayout`, `pointerOver` and the
  // pending loop all test it.
  _display = nullptr;
  _caretSprite = nullptr;
  _selectionSprite = nullptr;
  _measure = nullptr;
  _textListener = nullptr;
  _keyListener = nullptr;
  FlxSprite::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIInputText, "flixel.addons.ui.FlxUIInputText") {
  using T = flixel::addons::ui::FlxUIInputText;
  c.constructor<double, double, double, std::string, int32_t>(
      {0.0, 0.0, 150.0, std::string(), flixel::addons::ui::FlxUIText::DEFAULT_SIZE});
  // Scripts get the same setters as C++ code, so assigning `text` sends no event, while
  // `selectedText` and `shownText` have no setter and can only be read.
  c.property("text", &T::get_text, &T::set_text);
  c.property("hasFocus", &T::get_hasFocus, &T::set_hasFocus);
  c.property("caretIndex", &T::get_caretIndex, &T::set_caretIndex);
  c.property("selectedText", &T::get_selectedText);
  c.method("selectAll", &T::selectAll);
  c.property("shownText", &T::get_shownText);
  c.field("name", &T::name);
  c.field("maxLength", &T::maxLength);
  c.field("broadcastToFlxUI", &T::broadcastToFlxUI);
  c.field("backgroundColor", &T::backgroundColor);
  c.field("borderColor", &T::borderColor);
  c.field("caretColor", &T::caretColor);
  c.constant("CHANGE_EVENT", platform::rt::Value(T::CHANGE_EVENT));
}

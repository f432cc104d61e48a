#pragma once
// A single-line text field. A click on it takes the keyboard focus (one
// field at a time in the whole screen) and places the caret; a click
// anywhere else drops it. While focused it takes the platform's typed text
// and the usual editing keys: Backspace, Delete, Left, Right, Home and End
// (with Shift they select), Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V
// copy, cut and paste through the system clipboard, and typing or pasting
// replaces the selection. Enter is left to the screen. Each change by the
// user sends "change_input_text" (sender the field) after the text changed;
// setting `text` from code sends nothing.
//
// While a field has the focus the keyboard manager keeps the keys it takes
// away from FlxG.keys (see FlxKeyboard), so no screen or volume key reacts
// to what is typed; Enter, Escape, Tab, Up and Down still reach the screen.
//
// Decided: nothing is typed while Control is held (Ctrl+V types no "v").
//
// Only the part of the text that fits is laid out, scrolled to keep the
// caret in view, so a very long text costs one short line per change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"
#include "platform/ui/kit/FlxUIClickable.h"
#include "platform/ui/kit/FlxUIText.h"

namespace platform::display {
class Stage;
}

namespace flixel::addons::ui {

class FlxUIInputText : public flixel::FlxSprite, public FlxUIClickable {
  RT_DECLARE_CLASS(FlxUIInputText, flixel::FlxSprite)
 public:
  static constexpr const char* CHANGE_EVENT = "change_input_text";
  // Seconds per caret blink (shown half of it).
  static constexpr double BLINK_PERIOD = 1.0;

  explicit FlxUIInputText(double x = 0, double y = 0, double width = 150, std::string text = "",
                          int32_t size = FlxUIText::DEFAULT_SIZE);
  void constructed() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  const std::string& get_text() const { return _text; }
  // From code: no event; the caret stays where it was, within the text.
  std::string set_text(const std::string& value);
  bool get_hasFocus() const;
  bool set_hasFocus(bool value);
  int32_t get_caretIndex() const { return _caret; }
  int32_t set_caretIndex(int32_t value);
  // The selected code points [begin, end); begin == end when none.
  int32_t get_selectionBegin() const;
  int32_t get_selectionEnd() const;
  std::string get_selectedText() const;
  void selectAll();

  // The field that has the focus, or null.
  static FlxUIInputText* get_focused();

  flixel::FlxBasic* clickTarget() override { return this; }
  bool pointerOver() const override;

  // What the field shows now: the visible part of the text and the
  // caret's offset from the text's left edge.
  const std::string& get_shownText() const { return _shown; }
  double get_caretX() const { return _caretX; }
  const platform::rt::Ref<FlxUIText>& get_display() const { return _display; }

  std::string name;
  // Code points at most; 0 for no limit.
  int32_t maxLength = 0;
  bool broadcastToFlxUI = true;
  uint32_t backgroundColor = 0xFFFFFFFFu;
  uint32_t borderColor = 0xFF000000u;
  uint32_t caretColor = 0xFF000000u;
  uint32_t selectionColor = 0xFF9CC8FFu;
  // For widgets built on a field (the stepper): after each user change, and
  // when the focus goes.
  std::function<void()> onUserEdit;
  std::function<void()> onFocusLost;

 private:
  struct Pending {
    bool isText;
    std::string text;
    int32_t keyCode;
    bool ctrl;
    bool shift;
  };

  void onStageText(platform::rt::Value event);
  void onStageKey(platform::rt::Value event);
  void listen(bool on);
  void applyPending();
  bool applyKey(const Pending& key);
  bool applyShortcut(int32_t keyCode);
  bool insert(const std::string& typed);
  // Takes the selection out; false when there was none.
  bool eraseSelection();
  void moveCaret(int32_t to, bool select);
  void userChanged();
  void placeCaretAtPointer();
  void relayout();
  double measure(int32_t from, int32_t to);
  void drawBox();

  std::string _text;
  int32_t _size;
  double _fieldWidth;
  int32_t _caret = 0;
  // Where the selection started (the caret is its other end); -1 for none.
  int32_t _anchor = -1;
  int32_t _scroll = 0;
  int32_t _shownEnd = 0;
  double _caretX = 0;
  double _blink = 0;
  bool _layoutDirty = true;
  bool _ctrlHeld = false;
  bool _shiftHeld = false;
  std::string _shown;
  std::vector<Pending> _pending;
  platform::rt::Ref<FlxUIText> _display;
  platform::rt::Ref<flixel::FlxSprite> _caretSprite;
  platform::rt::Ref<flixel::FlxSprite> _selectionSprite;
  double _selectionX = 0, _selectionWidth = 0;
  platform::rt::Ref<platform::display::TextField> _measure;
  platform::rt::Callable _textListener, _keyListener;
  platform::rt::WeakRef<platform::display::Stage> _stage;
};

}  // namespace flixel::addons::ui

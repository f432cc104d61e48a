/*
 * Draws one row as a background bitmap with a text label above it and shows selection by swapping
 * between two shared bitmaps. Both children are built in constructed, so setItem and set_selected
 * need it to have run first.
 */
#include "engine/debug/completion/CompletionListEntry.h"

#include "engine/debug/DebuggerUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::completion {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

Ref<BitmapData> CompletionListEntry::normalBitmapData;
Ref<BitmapData> CompletionListEntry::highlightBitmapData;

void CompletionListEntry::constructed() {
  Sprite::constructed();
  initBitmapDatas();
  background = make<Bitmap>();
  addChild(background);
  background->set_bitmapData(normalBitmapData);
  label = DebuggerUtil::createTextField();
  label->set_x(GUTTER);
  addChild(label);
}

// Each bitmap is made only while its static is null, so the first row creates the pair and later
// rows reuse it.
void CompletionListEntry::initBitmapDatas() {
  if (!normalBitmapData) normalBitmapData = make<BitmapData>(WIDTH, HEIGHT, true, COLOR_NORMAL);
  if (!highlightBitmapData) highlightBitmapData = make<BitmapData>(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

void CompletionListEntry::setItem(const std::string& item) {
  label->set_text(item);
  // Once fixed at 150 the label no longer passes this test, so later texts leave its size alone.
  if (label->get_width() > WIDTH) {
    label->set_width(WIDTH);
    label->set_autoSize(platform::text::TextFieldAutoSize::NONE);
  }
}

bool CompletionListEntry::set_selected(bool value) {
  // Skipping equal values relies on constructed having shown the normal bitmap, which matches the
  // initial false.
  if (value == _selected) return value;
  _selected = value;
  background->set_bitmapData(value ? highlightBitmapData : normalBitmapData);
  return value;
}

}  // namespace flixel::system::debug::completion

RT_REFLECT(flixel::system::debug::completion::CompletionListEntry,
           "flixel.system.debug.completion.CompletionListEntry") {
  using T = flixel::system::debug::completion::CompletionListEntry;
  using platform::rt::Value;
  c.constructor<>();
  c.constant("WIDTH", Value(T::WIDTH));
  c.constant("HEIGHT", Value(T::HEIGHT));
  // 0xFF5F5F5F exceeds a signed 32-bit integer, so reflection reports the same bits as -10526881.
  c.constant("COLOR_NORMAL", Value(static_cast<int32_t>(T::COLOR_NORMAL)));
  c.constant("COLOR_HIGHLIGHT", Value(static_cast<int32_t>(T::COLOR_HIGHLIGHT)));
  c.constant("GUTTER", Value(T::GUTTER));
  c.staticField("normalBitmapData", &T::normalBitmapData);
  c.staticField("highlightBitmapData", &T::highlightBitmapData);
  c.staticMethod("initBitmapDatas", &T::initBitmapDatas);
  c.property("selected", &T::get_selected, &T::set_selected);
  c.field("background", &T::background);
  c.field("label", &T::label);
  c.method("setItem", &T::setItem);
}

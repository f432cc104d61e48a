#include "platform/ui/kit/FileDialogNotice.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxSave.h"
#include "platform/display/BitmapData.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/TextFormat.h"

namespace flixel::addons::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

FileDialogNotice::FileDialogNotice() = default;

namespace {

// A notice asked for before the game has its plug-in list (the engine binds
// its first save while it is still being set up) has no owner but this until
// the first screen is made; without it, the notice would be freed with the
// caller's reference and never seen.
Ref<FileDialogNotice>& unlisted() {
  static Ref<FileDialogNotice> notice;
  return notice;
}

}  // namespace

Ref<FileDialogNotice> FileDialogNotice::instance() {
  static platform::rt::WeakRef<FileDialogNotice> current;
  if (auto shown = current.lock()) return shown;
  auto made = make<FileDialogNotice>();
  current = made;
  if (flixel::FlxG::plugins) {
    flixel::FlxG::plugins->add(made);
  } else if (flixel::FlxG::signals) {
    unlisted() = made;
    flixel::FlxG::signals->preStateCreate.addOnce([](Ref<flixel::FlxState>) { listUnlisted(); });
  }
  return made;
}

void FileDialogNotice::listUnlisted() {
  Ref<FileDialogNotice> notice = std::move(unlisted());
  if (!notice || !flixel::FlxG::plugins) return;
  flixel::FlxG::plugins->add(notice);
  // Shown before the game had its display list: put it over the game now.
  if (notice->_left > 0) notice->place();
}

void FileDialogNotice::build() {
  if (_layer) return;
  _layer = make<platform::display::Sprite>();
  _strip = make<Bitmap>(make<BitmapData>(std::max(1, flixel::FlxG::width), static_cast<int32_t>(STRIP_HEIGHT), true,
                                         STRIP_COLOR));
  _layer->addChild(_strip);
  _text = make<platform::display::TextField>();
  _text->set_selectable(false);
  _text->set_width(std::max(1, flixel::FlxG::width) - 20.0);
  _text->set_height(STRIP_HEIGHT);
  _text->set_x(10);
  _text->set_y(3);
  _text->set_defaultTextFormat(make<platform::text::TextFormat>(
      flixel::system::FlxAssets::FONT_DEFAULT, 16.0, 0xFFFFFFu, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt, platform::text::TextFormatAlign::CENTER));
  _layer->addChild(_text);
}

// Over the cameras, scaled and placed as the game is on the window.
void FileDialogNotice::place() {
  if (!_layer || !flixel::FlxG::game) return;
  double scaleX = 1, scaleY = 1;
  if (const auto& mode = flixel::FlxG::get_scaleMode(); mode && mode->scale) {
    scaleX = mode->scale->x > 0 ? mode->scale->x : 1;
    scaleY = mode->scale->y > 0 ? mode->scale->y : 1;
  }
  _layer->set_scaleX(scaleX);
  _layer->set_scaleY(scaleY);
  _layer->set_x(0);
  _layer->set_y((flixel::FlxG::height - STRIP_HEIGHT - STRIP_MARGIN) * scaleY);
  flixel::FlxG::game->addChild(_layer);  // to the top again: later overlays go beneath
}

void FileDialogNotice::show(const std::string& text, bool ok) {
  build();
  _shown = text;
  _ok = ok;
  _text->set_textColor(ok ? 0xFFFFFFu : 0xFF8080u);
  _text->set_text(text);
  _left = ok ? SHOWN_SECONDS : ERROR_SECONDS;
  _layer->set_visible(true);
  place();
}

std::string FileDialogNotice::get_shownText() const { return _left > 0 ? _shown : ""; }

void FileDialogNotice::hide() {
  _left = 0;
  if (_layer) _layer->set_visible(false);
}

void FileDialogNotice::update(double elapsed) {
  if (_left <= 0) return;
  _left -= elapsed;
  if (_left <= 0) hide();
}

void FileDialogNotice::draw() {}

void FileDialogNotice::destroy() {
  if (_layer && _layer->get_parent()) _layer->get_parent()->removeChild(_layer);
  _layer = nullptr;
  _strip = nullptr;
  _text = nullptr;
  FlxBasic::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FileDialogNotice, "flixel.addons.ui.FileDialogNotice") {
  using T = flixel::addons::ui::FileDialogNotice;
  c.property("shownText", &T::get_shownText);
  c.method("show", &T::show);
}

RT_STATIC_INIT(FileDialogNoticeHandler, 0) {
  platform::display::FileReference::set_noticeHandler([](const std::string& text, bool ok) {
    flixel::addons::ui::FileDialogNotice::instance()->show(text, ok);
  });
  flixel::util::FlxSave::set_noticeHandler(
      [](const std::string& text) { flixel::addons::ui::FileDialogNotice::instance()->show(text, false); });
}

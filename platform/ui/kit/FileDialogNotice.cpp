#include "platform/ui/kit/FileDialogNotice.h"

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

using platform::rt::make;
using platform::rt::Ref;

FileDialogNotice::FileDialogNotice() = default;

Ref<FileDialogNotice> FileDialogNotice::instance() {
  static platform::rt::WeakRef<FileDialogNotice> current;
  if (auto shown = current.lock()) return shown;
  auto made = make<FileDialogNotice>();
  current = made;
  if (flixel::FlxG::plugins) flixel::FlxG::plugins->add(made);
  return made;
}

void FileDialogNotice::show(const std::string& text, bool ok) {
  if (!_text) {
    _text = make<flixel::text::FlxText>(0, 0, flixel::FlxG::width, text);
    _text->setFormat(std::nullopt, 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"),
                     flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    _text->scrollFactor->set(0, 0);
  }
  _text->set_text(text);
  _text->set_color(flixel::util::FlxColor(ok ? 0xFFFFFFFFu : 0xFFFF6060u));
  _text->y = flixel::FlxG::height - 60;
  _left = SHOWN_SECONDS;
}

std::string FileDialogNotice::get_shownText() const { return _left > 0 && _text ? _text->get_text() : ""; }

void FileDialogNotice::update(double elapsed) {
  if (_left > 0) _left -= elapsed;
}

void FileDialogNotice::draw() {
  if (_left > 0 && _text) _text->draw();
}

void FileDialogNotice::destroy() {
  if (_text) _text->destroy();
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

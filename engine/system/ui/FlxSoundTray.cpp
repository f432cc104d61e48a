/*
 * Builds the volume overlay from display objects and runs it as a small timed sequence. show
 * resets the hold timer, places the tray at the top and lights the bars; update first counts the
 * hold down, then slides the tray up, and at the end hides it, clears active and saves. A further
 * show during the hold or the slide starts the sequence again, so a run of volume changes is
 * written once, after the last one.
 */
#include "engine/system/ui/FlxSoundTray.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/text/TextFormat.h"

namespace flixel::system::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

// _width and _defaultScale are set before screenCenter, which computes the position from both.
FlxSoundTray::FlxSoundTray() {
  _width = 80;
  _defaultScale = 2.0;
  set_visible(false);
  set_scaleX(_defaultScale);
  set_scaleY(_defaultScale);

  auto background = make<Bitmap>(make<BitmapData>(_width, 30, true, 0x7F000000));
  screenCenter();
  addChild(background);

  _text = make<platform::display::TextField>();
  _text->set_width(background->get_width());
  _text->set_height(background->get_height());
  _text->set_multiline(true);
  _text->set_wordWrap(true);
  _text->set_selectable(false);
  _text->set_defaultTextFormat(make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 10.0, 0xFFFFFFu, std::nullopt,
                                                                std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                                platform::text::TextFormatAlign::CENTER));
  addChild(_text);
  _text->set_text("VOLUME");
  _text->set_y(16);

  for (int32_t i = 0; i < 10; ++i) {
    // Bar i is i + 1 pixels tall and starts at 14 - i, so the bars share a bottom edge at 15 while
    // they grow to the right: the first spans 14 to 15, the last 5 to 15.
    auto bar = make<Bitmap>(make<BitmapData>(4, i + 1, false, 0xFFFFFFFF));
    bar->set_x(10 + 6 * i);
    bar->set_y(14 - i);
    addChild(bar);
    _bars.push_back(bar);
  }
  // Read after the children are added, since a sprite's height comes from its contents; this parks
  // the tray just above the top edge.
  set_y(-get_height());
  set_visible(false);
}

void FlxSoundTray::show(bool silent) {
  if (!silent) {
    // Loaded to destroy itself when done, so that beeps do not pile up
    // live sounds until the next state switch.
    if (auto beep = FlxAssets::getSound(BEEP))
      if (FlxG::sound)
        if (auto sound = FlxG::sound->load(platform::rt::Value(beep), 1, false, nullptr, true)) sound->play();
  }
  _timer = 1;
  set_y(0);
  set_visible(true);
  active = true;
  int32_t lit = 0;
  // Rounds to the nearest tenth, halves upwards: volume 0.25 gives 2.5 + 0.5 and lights 3 bars.
  // Muted, or without a sound service, lit stays 0.
  if (FlxG::sound && !FlxG::sound->muted) lit = static_cast<int32_t>(std::floor(FlxG::sound->get_volume() * 10 + 0.5));
  for (int32_t i = 0; i < static_cast<int32_t>(_bars.size()); ++i) _bars[i]->set_alpha(i < lit ? 1.0 : 0.5);
}

void FlxSoundTray::update(double ms) {
  // The frame that uses up the hold returns as well, so the slide starts one update later.
  if (_timer > 0) {
    _timer -= ms / 1000.0;
    return;
  }
  // At a game height of 480 a 16 ms frame moves the tray by 0.016 * 480 * 2 = 15.36 pixels.
  if (get_y() > -get_height()) set_y(get_y() - ms / 1000.0 * FlxG::height * 2);
  if (get_y() <= -get_height()) {
    set_visible(false);
    active = false;
    save();
  }
}

void FlxSoundTray::save() {
  if (!FlxG::save || !FlxG::save->data || !FlxG::sound) return;
  FlxG::save->data->set("mute", FlxG::sound->muted);
  FlxG::save->data->set("volume", FlxG::sound->get_volume());
  // A failed flush is only traced; the new values stay in the save's data.
  if (!FlxG::save->flush()) RT_TRACE("The volume setting could not be saved");
}

void FlxSoundTray::screenCenter() {
  set_scaleX(_defaultScale);
  set_scaleY(_defaultScale);
  platform::display::Stage* stage = FlxG::get_stage();
  double stageWidth = stage ? stage->get_stageWidth() : 0;
  double gameX = FlxG::game ? FlxG::game->get_x() : 0;
  // The game object's x is subtracted to give a position relative to it: a 1280 wide stage, a tray
  // of 80 * 2 and a game at 100 give 560 - 100 = 460.
  set_x((stageWidth - _width * _defaultScale) * 0.5 - gameX);
}

}  // namespace flixel::system::ui

RT_REFLECT(flixel::system::ui::FlxSoundTray, "flixel.system.ui.FlxSoundTray") {
  c.constructor<>();
  c.field("active", &FlxSoundTray::active);
  c.field("_timer", &FlxSoundTray::_timer);
  c.field("_bars", &FlxSoundTray::_bars);
  c.field("_width", &FlxSoundTray::_width);
  c.field("_defaultScale", &FlxSoundTray::_defaultScale);
  c.method("show", &FlxSoundTray::show, {false});
  c.method("update", &FlxSoundTray::update);
  c.method("screenCenter", &FlxSoundTray::screenCenter);
}

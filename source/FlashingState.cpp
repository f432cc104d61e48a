/*
 * Shows a full-screen warning and waits for one answer, which update() stores in the preferences
 * before it starts the way out. Accept leads through a flicker and a timer to the title, back
 * through a fade of the text. The static leftState outlives the instance, and while it is true the
 * keys are ignored.
 */
#include "FlashingState.h"

#include <algorithm>

#include "ClientPrefs.h"
#include "Paths.h"
#include "TitleState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using flixel::tweens::FlxTween;
using flixel::addons::transition::FlxTransitionableState;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Value;

const std::string FlashingState::WARNING =
    "Hey, watch out!\n\n\t\t\tThis Mod contains some flashing lights!\n\n\t\t\tPress ENTER to disable them now or go "
    "to Options Menu.\n\n\t\t\tPress ESCAPE to ignore this message.\n\n\t\t\tYou've been warned!";
bool FlashingState::leftState = false;

std::string FlashingState::shownWarning() {
  // The tabs that indent the warning's lines would push each centred line
  // off centre (the longest to the right edge): the lines are shown without them.
  std::string shown = WARNING;
  // std::remove only moves the kept characters forward; erase then cuts off the leftover tail. The
  // line breaks stay.
  shown.erase(std::remove(shown.begin(), shown.end(), '\t'), shown.end());
  return shown;
}

void FlashingState::create() {
  MusicBeatState::create();
  auto black = make<flixel::FlxSprite>();
  black->makeGraphic(FlxG::width, FlxG::height, flixel::util::FlxColor(0xFF000000u));
  // Added before the text, so it is drawn behind it.
  add(black);
  warnText = make<flixel::text::FlxText>(0, 0, FlxG::width, shownWarning(), 32);
  warnText->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"));
  // Only the vertical axis needs centring: the text field is as wide as the screen and centres its
  // own lines.
  warnText->screenCenter(flixel::util::FlxAxes::Y);
  add(warnText);
}

void FlashingState::update(double elapsed) {
  if (!leftState) {
    auto c = get_controls();
    // Without controls both answers read as false and the screen keeps waiting.
    bool back = c && c->get_BACK();
    bool accept = c && c->get_ACCEPT();
    if (back || accept) {
      // Set before the exit starts, so a key pressed during the flicker or the fade cannot answer
      // again and start a second exit.
      leftState = true;
      FlxTransitionableState::skipNextTransIn = true;
      FlxTransitionableState::skipNextTransOut = true;
      // Either answer is kept, so the question is asked once: accept
      // switches the lights off, back keeps them on.
      ClientPrefs::flashing = back;
      ClientPrefs::saveSettings();
      // If both keys arrive in the same frame, back wins: flashing is saved as true and the fade
      // runs.
      if (!back) {
        FlxG::sound->play(Value(Paths::sound("confirmMenu")));
        // Flickers for one second in steps of 0.1 and leaves the text hidden at the end.
        flixel::effects::FlxFlicker::flicker(warnText.get(), 1, 0.1, false, true,
                                    Callable::bind(this, &FlashingState::onFlickerDone));
      } else {
        FlxG::sound->play(Value(Paths::sound("cancelMenu")));
        FlxTween::tween(Value(warnText), Record::of({{"alpha", 0.0}}), 1,
                        Record::of({{"onComplete", Callable::bind(this, &FlashingState::toTitle)}}));
      }
    }
  }
  MusicBeatState::update(elapsed);
}

void FlashingState::onFlickerDone(Value flicker) {
  (void)flicker;
  // Runs once, so the title follows about 1.5 seconds after accept: one for the flicker and a half
  // here.
  make<flixel::util::FlxTimer>()->start(0.5, Callable::bind(this, &FlashingState::toTitle), 1);
}

void FlashingState::toTitle(Value unused) {
  (void)unused;
  MusicBeatState::switchState(make<TitleState>());
}

void FlashingState::destroy() {
  // Only this reference is dropped; the text is a member of the state, whose own destroy() takes
  // care of it.
  warnText = nullptr;
  MusicBeatState::destroy();
}

RT_REFLECT(FlashingState, "FlashingState") {
  c.constructor<>();
  c.staticField("leftState", &FlashingState::leftState);
  c.field("warnText", &FlashingState::warnText);
  c.method("create", &FlashingState::create);
  c.method("update", &FlashingState::update);
}

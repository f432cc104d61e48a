/*
 * Builds a screen with a title, a looping progress bar and a Back button. The bar is tied to the
 * song record by field name, so update only writes the new fraction there, before the base update
 * runs the screen's members. Leaving goes through goBack, which makes a new DemoState instead of
 * keeping the old one.
 */
#include "demo/DemoNextState.h"

#include <cmath>

#include "demo/DemoState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"

namespace demo {

using flixel::FlxG;
using flixel::ui::FlxBar;
using flixel::ui::FlxBarFillDirection;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Record;

DemoNextState::DemoNextState() : FlxTransitionableState(DemoState::fadeIn(), DemoState::tilesOut()) {}

void DemoNextState::create() {
  FlxG::cameras->set_bgColor(0xFF182818u);
  title = make<flixel::text::FlxText>(0, 200, 1280, std::string("The next screen"), 40);
  title->setFormat(std::nullopt, 40, FlxColor(0xFFE0F0C0u), std::string("center"));
  title->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF203020u), 2);
  add(title);

  // Song play's time bar: 0..1 in 800 steps, black and white.
  song = Record::of({{"songPercent", 0.0}});
  timeBar = make<FlxBar>(440, 320, FlxBarFillDirection::LEFT_TO_RIGHT, 400, 12, platform::rt::Value(song),
                         "songPercent", 0, 1);
  // Over a full run of 8 seconds, each of the 800 steps stands for 10 milliseconds.
  timeBar->set_numDivisions(800);
  timeBar->createFilledBar(FlxColor(0xFF000000u), FlxColor(0xFFFFFFFFu), true, FlxColor(0xFF000000u));
  timeBar->updateBar();
  add(timeBar);

  backButton = make<flixel::ui::FlxButton>(BACK_X, BACK_Y, std::string("Back"),
                                           platform::rt::Callable::bind(this, &DemoNextState::goBack));
  add(backButton);
  FlxTransitionableState::create();
}

void DemoNextState::update(double elapsed) {
  // Wraps and keeps the remainder: 7.9 plus 0.2 becomes 0.1, not 0, so the loop does not lose
  // time. The fraction written below therefore stays under 1.
  _time = std::fmod(_time + elapsed, SONG_LENGTH);
  song->set("songPercent", _time / SONG_LENGTH);
  FlxTransitionableState::update(elapsed);
}

void DemoNextState::goBack() { FlxG::switchState(make<DemoState>(DemoState::fadeIn())); }

// Drops this screen's own references, then lets the base class tear down the members that were
// added.
void DemoNextState::destroy() {
  title = nullptr;
  timeBar = nullptr;
  backButton = nullptr;
  song = nullptr;
  FlxTransitionableState::destroy();
}

}  // namespace demo

RT_REFLECT(demo::DemoNextState, "demo.DemoNextState") { c.constructor<>(); }

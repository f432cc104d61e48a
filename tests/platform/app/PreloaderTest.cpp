/*
 * Drives a Preloader over a display that logs its events and may cancel "complete". start puts the
 * display on the stage and sends progress and then "complete"; uncancelled, that ends in the
 * hand-over at once, while a cancelled one waits for "unload" from the display. The hand-over
 * callback is counted, since it must run exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Preloader.h"
#include "platform/app/Stage.h"
#include "platform/display/ProgressEvent.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"

using platform::app::Preloader;
using platform::display::Event;
using platform::display::Sprite;
using platform::display::Stage;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A display that logs what reaches it; it may cancel "complete".
struct Logged {
  explicit Logged(bool cancel) : display(make<Sprite>()) {
    for (const char* type : {Event::ADDED_TO_STAGE, "progress", Event::COMPLETE}) {
      // The listener captures this, so a Logged has to stay at its address for as long as its
      // display can dispatch.
      display->addEventListener(type, Callable::from([this, cancel](Ref<Event> e) {
        std::string entry = e->get_type();
        // The cast gives null for any other event, so only progress gets the byte counts, as in
        // "progress 1234/1234".
        if (auto progress = e.cast<platform::display::ProgressEvent>())
          entry += " " + std::to_string(static_cast<int>(progress->bytesLoaded)) + "/" +
                   std::to_string(static_cast<int>(progress->bytesTotal));
        if (e->get_type() == Event::COMPLETE) {
          entry += e->get_cancelable() ? " cancelable" : "";
          if (cancel) e->preventDefault();
        }
        // Taken while the event is being handled, which shows that the display is still on the
        // stage when "complete" reaches it.
        entry += display->get_stage() ? " on stage" : "";
        log.push_back(entry);
      }));
    }
  }
  Ref<Sprite> display;
  std::vector<std::string> log;
};

}  // namespace

TEST(PreloaderTest, AnUncancelledCompleteHandsOverAtOnce) {
  auto stage = make<Stage>(320, 240);
  Logged shown(false);
  int handOvers = 0;
  auto preloader = make<Preloader>(shown.display, [&] { ++handOvers; }, 1234);
  preloader->start(*stage);
  EXPECT_EQ(shown.log, (std::vector<std::string>{"addedToStage on stage", "progress 1234/1234 on stage",
                                                 "complete cancelable on stage"}));
  EXPECT_TRUE(preloader->get_finished());
  EXPECT_EQ(handOvers, 1);
  EXPECT_FALSE(shown.display->get_stage());
  // The static count reads 0 again after the finish, although progress reported 1234.
  EXPECT_EQ(Preloader::get_bytesLoaded(), 0);
}

TEST(PreloaderTest, ACancelledCompleteWaitsForUnload) {
  auto stage = make<Stage>(320, 240);
  Logged shown(true);
  int handOvers = 0;
  auto preloader = make<Preloader>(shown.display, [&] { ++handOvers; });
  preloader->start(*stage);
  EXPECT_FALSE(preloader->get_finished());
  EXPECT_EQ(handOvers, 0);
  EXPECT_TRUE(shown.display->get_stage());
  // A passing frame does not end the wait.
  stage->frame();
  EXPECT_EQ(handOvers, 0);
  // Dispatched on the display itself, as a preloader's own closing animation would do when it is
  // done.
  shown.display->dispatch(Event::UNLOAD);
  EXPECT_TRUE(preloader->get_finished());
  EXPECT_EQ(handOvers, 1);
  EXPECT_FALSE(shown.display->get_stage());
  shown.display->dispatch(Event::UNLOAD);  // a second one changes nothing
  EXPECT_EQ(handOvers, 1);
}

TEST(PreloaderTest, AWaitingPreloaderNeedsNoHolder) {
  auto stage = make<Stage>(320, 240);
  Logged shown(true);
  int handOvers = 0;
  // The only reference held here goes away at the end of this statement, yet the "unload" below
  // must still find the preloader alive and run the callback.
  make<Preloader>(shown.display, [&] { ++handOvers; })->start(*stage);
  shown.display->dispatch(Event::UNLOAD);
  EXPECT_EQ(handOvers, 1);
  EXPECT_FALSE(shown.display->get_stage());
}

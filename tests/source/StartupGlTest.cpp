// The game's real start-up path in a hidden window on the engine's fake
// clock: the fitted game, the first-run question, the title's intro and its
// two accepts, a title without its layout, and the two error paths.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "ApplicationMain.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameTestSupport.h"
#include "Main.h"
#include "MainMenuState.h"
#include "PlayerSettings.h"
#include "FlashingState.h"
#include "TitleState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/core/HeadlessGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/app/Lib.h"
#include "platform/app/UncaughtErrorEvent.h"
#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Error.h"

using flixel::FlxG;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The sink installed in SetUp is a plain function with no fixture to write to, so what it catches
// lives in function-local statics. They outlast a test, which is why SetUp clears both texts.
std::string& alertText() {
  static std::string text;
  return text;
}
std::string& alertTitle() {
  static std::string title;
  return title;
}
void captureAlert(const std::string& message, const std::string& title) {
  alertText() = message;
  alertTitle() = title;
}

// Takes one byte of a packed 0xRRGGBB colour: shift 16 gives red, 8 green and 0 blue.
int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
// Black with a small margin: 0x050607 passes with channels 7, 6 and 5, while 0x050608 fails
// because its blue is 8.
bool isBlack(uint32_t rgb) { return channel(rgb, 0) < 8 && channel(rgb, 8) < 8 && channel(rgb, 16) < 8; }

class StartupGlTest : public ::testing::Test {
 protected:
  // The states, preferences and counters reset here are statics shared by the whole test process,
  // so without this a test would start from what the last one left.
  void SetUp() override {
    testing_core::resetHub();
    ClientPrefs::restoreDefaults();
    PlayerSettings::reset();
    Conductor::reset();
    FlashingState::leftState = false;
    TitleState::initialized = TitleState::closedState = false;
    MainMenuState::curSelected = 0;
    // The source captures the fixture, so TearDown has to put the old clock back before the
    // fixture is destroyed. Time moves only when frame() raises `now`.
    oldClock = platform::app::Lib::setTimeSource([this] { return now; });
    oldAlert = platform::app::Window::setAlertSink(captureAlert);
    alertText().clear();
    alertTitle().clear();
  }
  void TearDown() override {
    // The application goes down first, while the fake clock and the alert sink are still in place.
    // Only then are they handed back.
    ApplicationMain::shutdown();
    // The error tests swap in a start that throws, so the real one is put back for whichever test
    // runs next.
    ApplicationMain::documentMain = [] { Main::main(); };
    platform::app::Window::setAlertSink(oldAlert);
    platform::app::Lib::setTimeSource(oldClock);
    flixel::graphics::FlxGraphic::defaultPersist = false;
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
    Conductor::reset();
    gametest::SettingsSlots::forget();
    FlxG::save = make<flixel::util::FlxSave>();
  }
  static Ref<Record> hiddenWindow() { return Record::of({{"hidden", Value(true)}}); }
  void launch() {
    app = ApplicationMain::launch(hiddenWindow());
    ASSERT_TRUE(app);
    // Pumping first moves the pending system events into SDL's queue, because a flush drops only
    // what is already queued. Otherwise events from the window's creation could arrive at a later
    // pumpEvents().
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The preloader hands over to the document on its first frame.
    frame(0);
  }
  // The clock moves before the event goes out, so the frame already sees the new time. The event
  // is dispatched directly, without the application's own loop.
  void frame(int32_t ms = 17) {
    now += ms;
    WindowEvent e;
    e.type = WindowEventType::Frame;
    app->dispatch(e);
  }
  // Frames until `ms` more of the clock have passed.
  void run(int32_t ms) {
    // The last frame is cut short so the clock lands exactly on the target: run(50) gives frames
    // of 17, 17 and 16 ms.
    int32_t end = now + ms;
    while (now + 17 <= end) frame(17);
    if (now < end) frame(end - now);
  }
  // Only delivers the event. The tests run a frame between down and up so that the game sees the
  // key held for an update.
  void key(bool down, int32_t code) {
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.keyCode = code;
    app->dispatch(e);
  }
  Ref<platform::display::BitmapData> shot() { return ApplicationMain::get_stage()->screenshot(); }

  // As a member it exists before SetUp and lasts until after TearDown, so it covers the launch and
  // the shutdown alike.
  gametest::PrivateSaveFolder saves;
  // Not set back by launch(), so a second start within one test goes on from the time the first
  // one reached.
  int32_t now = 0;
  platform::app::Lib::TimeSource oldClock;
  platform::app::Window::AlertSink oldAlert = nullptr;
  Ref<platform::app::Application> app;
};

}  // namespace

TEST_F(StartupGlTest, TheWindowsStageGivesTheGameItsSizeAndTheTitleComesFirst) {
  launch();
  auto stage = ApplicationMain::get_stage();
  EXPECT_EQ(stage->get_stageWidth(), 1280);
  EXPECT_EQ(stage->get_stageHeight(), 720);
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(FlxG::height, 720);
  EXPECT_EQ(app->get_window()->get_title(), "Drumvale: Veltrum Engine");
  EXPECT_EQ(app->meta["company"], "Hollowmere");
  EXPECT_EQ(app->meta["build"], "38");
  EXPECT_EQ(app->meta["version"], "0.2.7");
  EXPECT_FALSE(app->meta["file"].empty());
  EXPECT_TRUE(FlxG::get_state().cast<TitleState>());
  ASSERT_TRUE(Main::fpsVar);
  frame();
  // The clock starts at 0 and launch() adds nothing to it, so 0 is a valid first-frame time.
  EXPECT_GE(ApplicationMain::get_firstFrameTime(), 0);
}

// The title is the first state here too; the two frames give it time to find no answer and switch
// to the question.
TEST_F(StartupGlTest, AFreshSaveAsksAboutFlashingLightsFirst) {
  launch();
  frame();
  frame();
  EXPECT_TRUE(FlxG::get_state().cast<FlashingState>()) << "no \"flashing\" entry yet";
}

TEST_F(StartupGlTest, AQuestionAnsweredWithEscapeIsNotAskedAtTheNextStart) {
  launch();
  frame();
  frame();
  ASSERT_TRUE(FlxG::get_state().cast<FlashingState>());
  // 27 is Escape. It is held for one frame and then released, and the 1500 ms after it leave room
  // for the fade to the title.
  key(true, 27);
  frame();
  key(false, 27);
  run(1500);
  ASSERT_TRUE(FlxG::get_state().cast<TitleState>()) << "the title after the fade";
  ApplicationMain::shutdown();
  // The next start of the game: a new run that reads the save from the disk.
  gametest::SettingsSlots::forget();
  // leftState must be false again, or the title would pass over the question because of this run's
  // answer and the saved one would go untested.
  FlashingState::leftState = false;
  TitleState::initialized = TitleState::closedState = false;
  ClientPrefs::restoreDefaults();
  launch();
  frame();
  frame();
  EXPECT_FALSE(FlxG::get_state().cast<FlashingState>()) << "answered at the first start";
  EXPECT_TRUE(FlxG::get_state().cast<TitleState>());
}

TEST_F(StartupGlTest, TheIntroStartsAfterASecondAndTwoAcceptsEndItAndConfirm) {
  FlashingState::leftState = true;  // answered earlier in this run
  gametest::TraceCapture traces;
  launch();
  Ref<TitleState> title = FlxG::get_state().cast<TitleState>();
  ASSERT_TRUE(title);
  // 900 ms stays short of the one-second wait, and the 300 ms that follow bring the total to 1200,
  // safely past it.
  run(900);
  EXPECT_FALSE(title->credGroup) << "one second of an empty screen first";
  run(300);
  ASSERT_TRUE(title->credGroup);
  EXPECT_TRUE(isBlack(shot()->getPixel(640, 360))) << "the black screen covers the title";
  key(true, 13);
  frame();
  key(false, 13);
  EXPECT_TRUE(title->skippedIntro);
  EXPECT_FALSE(title->transitioning) << "the press that ends the intro does not also confirm";
  run(200);
  // Enter was released in between, so this counts as a new press. It comes after the intro has
  // ended and therefore confirms.
  key(true, 13);
  frame();
  key(false, 13);
  EXPECT_TRUE(title->transitioning);
  // The confirm has its own delay before closedState is set, and the switch to the menu needs the
  // fade on top, hence two separate waits.
  run(1100);
  EXPECT_TRUE(TitleState::closedState);
  run(800);
  EXPECT_TRUE(FlxG::get_state().cast<MainMenuState>()) << "after the fade-out";
}

TEST_F(StartupGlTest, ATitleWithoutItsLayoutHasNoBeatsAndAcceptStillEndsTheIntro) {
  FlashingState::leftState = true;
  gametest::TraceCapture traces;
  launch();
  Ref<TitleState> title = FlxG::get_state().cast<TitleState>();
  ASSERT_TRUE(title);
  // Six seconds would hold several beats at an ordinary tempo, so a count of 0 shows that the
  // beats never started, not that the wait was too short.
  run(6000);
  EXPECT_EQ(title->sickBeats, 0) << "no tempo, no schedule";
  EXPECT_FALSE(title->skippedIntro);
  key(true, 13);
  frame();
  key(false, 13);
  EXPECT_TRUE(title->skippedIntro);
}

// The drawn-area half needs the generated content: in a folder without it
// the main menu's background is the missing-image checker on black, which
// no window size can fill.
TEST_F(StartupGlTest, ACommandLineSizeWinsOverTheSavedResolutionAndTheGameFillsTheWindow) {
  gametest::LinkedContentFolder content;
  // An earlier run saved the default resolution, which the title applies.
  gametest::SettingsSlots::bind();
  // Written, flushed and then forgotten, so the launch below can learn this resolution only from
  // the disk.
  gametest::SettingsSlots::data()->set("screenRes", Value("1280 x 720"));
  FlxG::save->flush();
  gametest::SettingsSlots::forget();
  FlashingState::leftState = true;
  gametest::TraceCapture traces;
  // The command line is shared by the process. It is replaced just for the launch and put back
  // straight after, so later tests see the real arguments.
  const auto arguments = platform::app::Application::get_commandLine();
  platform::app::Application::setCommandLine({"drumvale", "--window-width=1024", "--window-height=576"});
  launch();
  platform::app::Application::setCommandLine(arguments);
  run(200);
  app->pumpEvents();  // what the loop does before each frame
  frame();
  auto window = app->get_window();
  auto stage = ApplicationMain::get_stage();
  EXPECT_EQ(window->get_width(), 1024) << "the saved 1280 x 720 waits for a run without a size";
  EXPECT_EQ(window->get_height(), 576);
  EXPECT_EQ(stage->get_stageWidth(), window->get_width());
  EXPECT_EQ(stage->get_stageHeight(), window->get_height());

  // The options' way of sizing the window: the stage follows what the window really became.
  FlxG::resizeWindow(800, 450);
  // The new size is compared only after another pump and frame, which let the stage catch up with
  // the window.
  app->pumpEvents();
  frame();
  EXPECT_EQ(window->get_width(), 800);
  EXPECT_EQ(stage->get_stageWidth(), window->get_width());
  EXPECT_EQ(stage->get_stageHeight(), window->get_height());

  // The drawn area is the whole window: the main menu's background reaches its far corner.
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  // With the outgoing transition skipped, 300 ms are enough for the menu to be on screen without a
  // fade darkening the picture.
  FlxG::switchState(make<MainMenuState>());
  run(300);
  auto picture = shot();
  ASSERT_EQ(picture->get_width(), window->get_width());
  ASSERT_EQ(picture->get_height(), window->get_height());
  // Sampled 4 pixels inside the edge: in an 800 x 450 window these are the points (796, 446) and
  // (796, 4).
  EXPECT_FALSE(isBlack(picture->getPixel(picture->get_width() - 4, picture->get_height() - 4)));
  EXPECT_FALSE(isBlack(picture->getPixel(picture->get_width() - 4, 4)));
  // The background overflows the view, so the corners alone would not see a
  // camera that shows only part of the game: its scale takes the game's
  // width to the window's.
  EXPECT_NEAR(FlxG::camera->totalScaleX * FlxG::width, window->get_width(), 1);
  // With a 1280 x 720 game in an 800 x 450 window the scale has to be 0.625: 0.625 * 1280 = 800
  // and 0.625 * 720 = 450.
  EXPECT_NEAR(FlxG::camera->totalScaleY * FlxG::height, window->get_height(), 1);
}

TEST_F(StartupGlTest, AnErrorInTheStartGoesToTheStagesErrorPath) {
  // The document starts in launch()'s first frame, so the throw happens inside a dispatched event
  // and not in the test's own call.
  ApplicationMain::documentMain = [] { throw platform::rt::Error("no document"); };
  std::string seen;
  auto listener = platform::rt::Callable::from([&](Ref<platform::display::Event> event) {
    seen = event.cast<platform::app::UncaughtErrorEvent>()->error;
    // Marks the error as handled, which is what keeps the alert box away.
    event->preventDefault();
  });
  platform::app::Lib::get_uncaughtErrorEvents()->addEventListener("uncaughtError", listener);
  launch();
  // The listener holds a reference to the local `seen`, so it must be gone before the test
  // returns.
  platform::app::Lib::get_uncaughtErrorEvents()->removeEventListener("uncaughtError", listener);
  EXPECT_EQ(seen, "no document");
  EXPECT_TRUE(alertTitle().empty()) << "handled on the way: no box";
}

TEST_F(StartupGlTest, AnErrorThatLeavesTheEntryShowsTheBoxAndEndsWithMinusOne) {
  gametest::TraceCapture traces;
  ApplicationMain::documentMain = [] { throw platform::rt::Error("no document"); };
  // Runs create() under guard() with no listener to handle the error, so the exception reaches
  // guard(), which shows it and turns it into the exit code.
  int code = ApplicationMain::guard([] { return ApplicationMain::create(hiddenWindow()); });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(alertTitle(), "Error");
  EXPECT_EQ(alertText(), "no document");
  EXPECT_FALSE(ApplicationMain::get_stage()) << "what the start-up built is gone";

  // An int is not an exception object and carries no message, so the box gets the text "null"
  // while the code is still -1.
  EXPECT_EQ(ApplicationMain::guard([]() -> int { throw 42; }), -1);
  EXPECT_EQ(alertText(), "null") << "an exception without text";
}

TEST_F(StartupGlTest, AltEnterLeavesFullScreenOnlyUnderTheAdaptiveScaleMode) {
  launch();
  run(100);
  FlxG::set_fullscreen(true);
  run(50);
  // Depends on the machine's display, so a refusal skips the test instead of failing it.
  if (!FlxG::get_fullscreen()) GTEST_SKIP() << "this display cannot go full screen";
  auto altEnter = [this] {
    // Alt goes down before Enter and comes up after it, so the frame that sees Enter pressed also
    // sees Alt held.
    key(true, 18);
    key(true, 13);
    frame();
    key(false, 13);
    key(false, 18);
    frame();
  };
  // LETTERBOX comes first because it must leave full screen on, which is the starting point the
  // ADAPTIVE half needs.
  ClientPrefs::screenScaleMode = "LETTERBOX";
  altEnter();
  EXPECT_TRUE(FlxG::get_fullscreen());
  ClientPrefs::screenScaleMode = "ADAPTIVE";
  altEnter();
  EXPECT_FALSE(FlxG::get_fullscreen());
}

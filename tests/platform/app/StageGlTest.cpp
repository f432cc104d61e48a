/*
 * Drives a real SDL window with an OpenGL context and checks what the stage makes of window
 * events, keys, frames and drawing. Each test gets its own application and stage from the fixture.
 * Input enters in three ways: straight through Application::dispatch, through SDL's queue and one
 * runFrame, or by letting exec run the whole loop. Listeners mostly append to one log, which is
 * compared as a whole, so a test fails on a wrong order as well as on a missing event. The last
 * test reads pixels back from a screenshot.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/Shader.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/runtime/Convert.h"
#include "tests/platform/gl/EngineShaderSources.h"

using platform::app::Application;
using platform::app::ApplicationConfig;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::display::BitmapData;
using platform::display::Event;
using platform::display::Sprite;
using platform::display::Stage;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Creating the stage also sets the static Lib current root, so tests reach the root through
// Lib::get_current() without building one, and TearDown has to clear it again.
class StageGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplicationConfig config;
    config.window.hidden = true;
    config.window.width = 160;
    config.window.height = 120;
    app = make<Application>(config);
    stage = Stage::createFor(*app);
    SDL_PumpEvents();
    // SDL_FlushEvents drops only what is already queued, so the pump has to come first. Together
    // they remove the events that opening the window caused, and a test that runs the loop starts
    // from an empty queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The current root is static and would outlive this fixture, so it is cleared before the stage
    // is detached.
    platform::app::Lib::set_current(nullptr);
    stage->detach();
  }
  // Records "name:type" for every event of `type` on `target`.
  void listen(platform::display::EventDispatcher& target, const std::string& type, const std::string& name) {
    // The lambda outlives this call, so it holds its own copy of the name; the log is reached
    // through the fixture, which must outlive the dispatching. A value that is no Event is logged
    // with "?" in place of its type.
    target.addEventListener(type, Callable::from([this, name](Value e) {
                              auto event = e.as<Event>();
                              log.push_back(name + ":" + (event ? event->get_type() : "?"));
                            }));
  }
  // Bypasses SDL's queue: the listeners have run by the time this returns, so callers check
  // results on the next line. Only Resize is sent with a size here; the other events carry 0 by 0.
  void send(WindowEventType type, int w = 0, int h = 0) {
    WindowEvent e;
    e.type = type;
    e.width = w;
    e.height = h;
    app->dispatch(e);
  }
  Ref<Application> app;
  Ref<Stage> stage;
  // Shared by all listeners made with listen(), so its order is the order in which they ran,
  // across targets.
  std::vector<std::string> log;
};

TEST_F(StageGlTest, TakesTheWindowAndTheRoot) {
  EXPECT_EQ(stage->get_stageWidth(), 160);
  EXPECT_EQ(stage->get_stageHeight(), 120);
  EXPECT_EQ(stage->get_window()->get_context()->type, "opengl");
  ASSERT_TRUE(platform::app::Lib::get_current());
  EXPECT_EQ(platform::app::Lib::get_current()->get_stage(), stage.get());
  EXPECT_EQ(stage->get_scaleMode(), "noScale");
  EXPECT_EQ(stage->get_align(), "topLeft");
  // A sprite added under the root hears "addedToStage".
  auto late = make<Sprite>();
  listen(*late, Event::ADDED_TO_STAGE, "late");
  platform::app::Lib::get_current()->addChild(late);
  EXPECT_EQ(log, std::vector<std::string>{"late:addedToStage"});
}

// Sends one event of each kind and compares the log once at the end, so the order between kinds
// and between listeners is checked together.
TEST_F(StageGlTest, FocusResizeAndFrameReachListenersInOrder) {
  listen(*stage, Event::DEACTIVATE, "first");
  listen(*stage, Event::ACTIVATE, "first");
  listen(*stage, Event::DEACTIVATE, "second");
  listen(*stage, Event::ACTIVATE, "second");
  int widthSeen = 0;
  stage->addEventListener(Event::RESIZE, Callable::from([&](Value) {
                            // Read inside the listener to show that the stage already has its new
                            // size when "resize" is sent, not only afterwards.
                            widthSeen = stage->get_stageWidth();
                            log.push_back("resize");
                          }));
  // The engine lowers the rate while unfocused and restores it on focus.
  stage->addEventListener(Event::DEACTIVATE, Callable::from([&](Value) { stage->set_frameRate(10); }));
  stage->addEventListener(Event::ACTIVATE, Callable::from([&](Value) { stage->set_frameRate(60); }));
  auto child = make<Sprite>();
  platform::app::Lib::get_current()->addChild(child);
  listen(*child, Event::ENTER_FRAME, "child");
  listen(*stage, Event::ENTER_FRAME, "stage");

  send(WindowEventType::Deactivate);
  // The listener set the rate on the stage, while the check reads it from the application: the
  // stage has to pass the value on.
  EXPECT_EQ(app->get_frameRate(), 10);
  send(WindowEventType::Activate);
  EXPECT_EQ(app->get_frameRate(), 60);
  send(WindowEventType::Resize, 200, 100);
  EXPECT_EQ(widthSeen, 200);
  EXPECT_EQ(stage->get_stageHeight(), 100);
  send(WindowEventType::Frame);
  // Listeners on one target run in the order they were added, and the stage hears enterFrame
  // before its descendants. The two listeners that change the rate write no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"first:deactivate", "second:deactivate", "first:activate",
                                            "second:activate", "resize", "stage:enterFrame", "child:enterFrame"}));
}

// The stage sends its frame event object again when nobody kept it: a stop
// from one frame must not carry into the next, and a kept event is never
// rewritten under its keeper.
TEST_F(StageGlTest, EveryFrameEventStartsFresh) {
  auto child = make<Sprite>();
  platform::app::Lib::get_current()->addChild(child);
  // The listener captures the loop counter by reference, so it sees the number of the frame being
  // sent.
  int frame = 0;
  Ref<Event> kept;
  child->addEventListener(Event::ENTER_FRAME, Callable::from([&](Value e) {
                            auto event = e.as<Event>();
                            log.push_back("first:" + std::to_string(frame));
                            // Stopping immediately also silences later listeners on the same
                            // target, which is why frame 1 logs "first:1" with no "second" after
                            // it.
                            if (frame == 1) event->stopImmediatePropagation();
                            if (frame == 2) kept = event;
                          }));
  listen(*child, Event::ENTER_FRAME, "second");
  // Frame 2 runs both listeners again, so the stop did not carry over, and frame 3 is sent while
  // the event of frame 2 is still held.
  for (frame = 1; frame <= 3; ++frame) send(WindowEventType::Frame);
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "second:enterFrame", "first:3",
                                            "second:enterFrame"}));
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->isPropagationStopped());
  // The target is checked after frame 3 has gone out, so a kept event must still name the child it
  // was delivered to.
  EXPECT_EQ(kept->get_target(), child.get());
}

TEST_F(StageGlTest, KeysArriveAsKeyboardEvents) {
  int code = 0, chr = 0;
  stage->addEventListener(platform::app::KeyboardEvent::KEY_DOWN, Callable::from([&](Value e) {
                            auto key = e.as<platform::app::KeyboardEvent>();
                            code = key->keyCode;
                            chr = key->charCode;
                          }));
  SDL_Event sdl{};
  sdl.type = SDL_KEYDOWN;
  // The window id ties the key to the stage's own window.
  sdl.key.windowID = stage->get_window()->get_id();
  sdl.key.keysym.sym = SDLK_d;
  // SDL copies the event into its queue; nothing reaches the listener until runFrame drains it.
  SDL_PushEvent(&sdl);
  app->runFrame();
  // The two codes differ for one key: keyCode is 68, the code of capital D, while charCode is 100,
  // the lower-case letter.
  EXPECT_EQ(code, 68);
  EXPECT_EQ(chr, 'd');
}

TEST_F(StageGlTest, DisplayStateSwitchesFullScreen) {
  EXPECT_EQ(stage->get_displayState(), Stage::NORMAL);
  stage->set_displayState(Stage::FULL_SCREEN_INTERACTIVE);
  // Each switch is checked on the window as well as on the stage, so a stage that merely
  // remembered the state would fail.
  EXPECT_TRUE(stage->get_window()->get_fullscreen());
  EXPECT_EQ(stage->get_displayState(), Stage::FULL_SCREEN_INTERACTIVE);
  stage->set_displayState(Stage::NORMAL);
  EXPECT_FALSE(stage->get_window()->get_fullscreen());
  EXPECT_EQ(stage->get_displayState(), Stage::NORMAL);
}

// The smoke program: the loop runs frames, the game's enterFrame records a
// rotated, half-transparent textured quad through the engine shader under a
// filter, and the frame on screen shows it.
TEST_F(StageGlTest, LoopDrawsTheDemoScene) {
  auto texture = make<BitmapData>(8, 4, true, 0xFF00FF00);
  auto shader = make<platform::gl::Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  shader->getInput("bitmap")->input = texture;
  shader->getParameter("hasTransform")->setBool(true);
  auto game = make<Sprite>();
  game->set_x(80);
  game->set_y(20);
  game->set_rotation(90);
  game->set_alpha(0.5);
  auto scene = make<Sprite>();
  scene->addChild(game);
  // A second shader object is needed because hasTransform is set per object: true for the quad,
  // false for the filter's copy.
  auto pass = make<platform::gl::Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  pass->getParameter("hasTransform")->setBool(false);  // a plain copy
  scene->set_filters({make<platform::gl::ShaderFilter>(pass)});
  platform::app::Lib::get_current()->addChild(scene);
  stage->set_color(0x000080);

  int frames = 0;
  Ref<BitmapData> shot;
  game->addEventListener(Event::ENTER_FRAME, Callable::from([&](Value) {
                           auto g = game->get_graphics();
                           g->clear();
                           // The shader's own alpha stays at 1, so the half transparency comes
                           // from the sprite's alpha alone.
                           shader->getParameter("alpha")->value = {1, 1, 1, 1};
                           g->beginShaderFill(shader.get());
                           // The 8 by 4 rectangle scaled by 4 covers 32 by 16 in the sprite's
                           // space. The quarter turn about (80, 20) takes (x, y) to (80 - y, 20 +
                           // x), which gives x from 64 to 80 and y from 20 to 52.
                           g->drawQuads({0, 0, 8, 4}, {}, {4, 0, 0, 4, 0, 0});
                           g->endFill();
                           if (++frames == 3) app->quit();
                         }));
  struct AfterFrame : platform::app::WindowListener {
    Stage* stage;
    Ref<BitmapData>* shot;
    void onWindowEvent(const WindowEvent& e) override {
      // Every Frame event replaces the shot, so the one left after the loop is the last taken.
      if (e.type == WindowEventType::Frame) *shot = stage->screenshot();
    }
  } after;
  after.stage = stage.get();
  after.shot = &shot;
  app->addListener(&after);
  app->set_frameRate(200);
  EXPECT_EQ(app->exec(), 0);
  // The listener is a local object registered by address, so it has to be taken off before the
  // scope ends.
  app->removeListener(&after);
  ASSERT_TRUE(shot);
  EXPECT_EQ(frames, 3);
  // Turned quarter: x 64..80, y 20..52. Half green over dark blue.
  uint32_t inside = shot->getPixel32(72, 36);
  // Half of 255 green is about 128, and half of the background's 128 blue is 64; the margin of 3
  // allows for rounding in the blend.
  EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xff), 128, 3);
  EXPECT_NEAR(static_cast<int>(inside & 0xff), 64, 3);
  // One point lies to the right of the quad and one below it. Both must show the untouched
  // background, opaque although set_color was given no alpha.
  EXPECT_EQ(shot->getPixel32(90, 36), 0xFF000080u);
  EXPECT_EQ(shot->getPixel32(72, 60), 0xFF000080u);
}

}  // namespace

// The check box under the pointer: a click toggles, runs the callback (which
// sees the new state), then reports to the screen; setting from code does
// nothing else; the click is found through the box's camera.
#include "platform/ui/kit/FlxUICheckBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/InputTestGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"
#include "platform/ui/kit/FlxUIState.h"

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIState;
using platform::app::MouseButton;
using platform::app::WindowEventType;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace uikit_checkbox_test {

// A screen that writes down each event: name, the sender's label, the data.
class RecordingScreen : public FlxUIState {
  RT_DECLARE_CLASS(RecordingScreen, FlxUIState)
 public:
  // The sender arrives as a plain object. The cast gives null for anything but a check box, and
  // then "?" stands in for the label, so an unexpected sender shows up in the compared strings
  // instead of crashing.
  void getEvent(const std::string& name, const Ref<platform::rt::Object>& sender, const Value& data,
                const Ref<platform::rt::Array>&) override {
    auto box = sender.cast<FlxUICheckBox>();
    events.push_back(name + ":" + (box ? box->getLabel()->get_text() : "?") + ":" + data.toString());
  }
  std::vector<std::string> events;
};

// Runs a real game loop with one recording screen, so clicks travel as window events through
// input, box and screen. A test adds boxes to that screen and reads back its events.
class FlxUICheckBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class is registered before the first instance is made.
    platform::rt::registerClass<RecordingScreen>();
    screen = make<RecordingScreen>();
    FlxG::switchState(screen);
    // One frame lets the new screen run before a test adds anything to it.
    game.frame();
  }
  // Move, press and release get a frame each. Input is read once per frame, so the box sees the
  // pointer arrive, then the button go down, then come up, as three separate steps.
  void click(double x, double y) {
    game.window(WindowEventType::MouseMove, x, y);
    game.frame();
    game.window(WindowEventType::MouseDown, x, y, MouseButton::Left);
    game.frame();
    game.window(WindowEventType::MouseUp, x, y, MouseButton::Left);
    game.frame();
  }
  Ref<FlxUICheckBox> checkBox(double x, double y, const std::string& label) {
    auto box = make<FlxUICheckBox>(x, y, std::nullopt, std::nullopt, label);
    screen->add(box);
    return box;
  }

  // Declared before the screen: members are destroyed in reverse order, so the screen reference is
  // dropped while the game still exists.
  testing_input::InputTestGame game;
  Ref<RecordingScreen> screen;
};

}  // namespace uikit_checkbox_test

using namespace uikit_checkbox_test;

TEST_F(FlxUICheckBoxTest, AClickTogglesThenCallsBackThenReports) {
  auto box = checkBox(100, 100, "Must hit");
  std::vector<std::string> order;
  // The lambda captures by reference, so the box does not hold a counted reference to itself
  // through its own callback. It writes two entries per run: the state it sees, and how many
  // events the screen had by then. Zero events proves the callback comes first.
  box->callback = Callable::from([&] {
    order.push_back(std::string("callback:") + (box->get_checked() ? "true" : "false"));
    order.push_back("events so far:" + std::to_string(screen->events.size()));
  });
  click(104, 104);
  EXPECT_TRUE(box->get_checked());
  EXPECT_EQ(order, (std::vector<std::string>{"callback:true", "events so far:0"}));
  EXPECT_EQ(screen->events, (std::vector<std::string>{"click_check_box:Must hit:true"}));

  // This point is 14 pixels past the right side of the square, so only the label can catch it.
  click(104 + FlxUICheckBox::BOX_SIZE + 10, 104);
  EXPECT_FALSE(box->get_checked()) << "the label is part of the box";
  click(600, 400);
  EXPECT_FALSE(box->get_checked()) << "a click elsewhere";
  // One event for switching on and one for switching off; the click at (600, 400) adds none.
  EXPECT_EQ(screen->events.size(), 2u);
}

TEST_F(FlxUICheckBoxTest, SettingFromCodeCallsAndSendsNothing) {
  auto box = checkBox(100, 100, "Mute");
  int calls = 0;
  box->callback = Callable::from([&] { ++calls; });
  // The values go true, false, true, so each of the three writes is a real change and silence
  // can't be explained by nothing having changed.
  box->set_checked(true);
  platform::rt::Reflection::setField(*box, "checked", Value(false));
  box->set_checked(true);
  // Gives an event put off until the next update the chance to arrive before the checks.
  game.frame();
  EXPECT_TRUE(box->get_checked());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(screen->events.empty());
}

TEST_F(FlxUICheckBoxTest, TheClickIsFoundThroughAZoomedScrolledCamera) {
  auto panel = make<FlxCamera>(0, 0, 640, 360, 2);
  panel->scroll->set(50, 20);
  FlxG::cameras->add(panel, false);
  auto box = checkBox(100, 100, "Zoomed");
  box->set_cameras(make<flixel::FlxCameraList>(std::vector<Ref<FlxCamera>>{panel}));
  // Where the camera shows the box's world corner (100, 100): the pointer's
  // mapping run backwards.
  const double zoom = panel->get_zoom(), margin = 0.5 * (zoom - panel->initialZoom);
  // For a zoom of 2 and a scroll of 50, the scaled part is (100 - 50) * 2 = 100; for y it is (100
  // - 20) * 2 = 160. The margin term drops out when the zoom equals initialZoom.
  const double shownX = (100 - panel->scroll->x) * zoom + panel->x - margin * panel->width;
  const double shownY = (100 - panel->scroll->y) * zoom + panel->y - margin * panel->height;
  // If the shown place overlapped the unmapped one, a box that ignored its camera would pass too.
  ASSERT_FALSE(shownX >= 100 && shownX < 130 && shownY >= 100 && shownY < 115) << "the two places must differ";
  // Three world pixels inside the corner, scaled to screen pixels.
  click(shownX + 3 * zoom, shownY + 3 * zoom);
  EXPECT_TRUE(box->get_checked()) << "the box where the camera shows it";
  click(104, 104);
  EXPECT_TRUE(box->get_checked()) << "where it would be without the camera: nothing";
  // The count confirms that the second click neither toggled nor reported.
  EXPECT_EQ(screen->events.size(), 1u);
}

// Stands outside the namespace, hence the qualified class name; the string is the name the class
// goes by in reflection.
RT_REFLECT(uikit_checkbox_test::RecordingScreen, "test.uikit.RecordingScreen") { c.constructor<>(); }

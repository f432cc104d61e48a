// The widget kit's screen: engine hooks forwarded, and widget events handed
// to the current screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/HeadlessGame.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUIState.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIState;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace uikit_test {

// Records what reaches the screen, so a test can compare the content and order of events with a
// plain vector. The sender is reduced to "widget" or "none", so the log shows that one arrived but
// not which one.
class EditorScreen : public FlxUIState {
  RT_DECLARE_CLASS(EditorScreen, FlxUIState)
 public:
  void getEvent(const std::string& name, const Ref<platform::rt::Object>& sender, const Value& data,
                const Ref<platform::rt::Array>& params) override {
    // A null params array is logged as -1 and an empty one as 0, which keeps "no array" apart from
    // "an array with nothing in it".
    events.push_back(name + ":" + data.toString() + ":" + (sender ? "widget" : "none") + ":" +
                     std::to_string(params ? params->get_length() : -1));
  }
  std::vector<std::string> events;
};

// A game on a stage that is never shown, one step per frame.
struct KitGame {
  KitGame() {
    testing_core::resetHub();
    stage = make<platform::display::Stage>(320, 240);
    // The null initial state means that the game starts without a kit screen; each test switches
    // to its own. The two 50s are the update and draw rates, so one step lasts 1000 / 50 = 20 ms,
    // the amount frame() adds.
    game = make<flixel::FlxGame>(320, 240, nullptr, 1.0, 50, 50, true);
    // The game reads this fixture's clock, so time moves only in frame(). The lambda holds `this`,
    // so a KitGame must stay at one address while its game runs.
    game->getTimer = [this] { return now; };
    stage->addChild(game);
  }
  ~KitGame() {
    // The state is destroyed while the game is still on the stage; the static FlxG::game is
    // cleared last so that it does not outlive the fixture.
    if (game->_state) game->_state->destroy();
    stage->removeChild(game);
    FlxG::game = nullptr;
  }
  void frame() {
    now += 20;
    game->onEnterFrame(nullptr);
  }
  int32_t now = 0;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
};

}  // namespace uikit_test

using namespace uikit_test;

TEST(FlxUIStateTest, WidgetEventsGoToTheCurrentKitScreen) {
  platform::rt::registerClass<EditorScreen>();
  KitGame kit;
  auto screen = make<EditorScreen>();
  EXPECT_FALSE(FlxUI::event("click_check_box", nullptr, Value(true))) << "the current state is no kit screen";
  FlxG::switchState(screen);
  // switchState only requests the change; the next game step carries it out, so the events below
  // need this frame first.
  kit.frame();
  auto widget = make<flixel::FlxObject>();
  EXPECT_TRUE(FlxUI::event("click_check_box", widget, Value(true)));
  EXPECT_TRUE(FlxUI::event("change_numeric_stepper", nullptr, Value(2.5), make<platform::rt::Array>()));
  EXPECT_EQ(screen->events,
            (std::vector<std::string>{"click_check_box:true:widget:-1", "change_numeric_stepper:2.5:none:0"}));
}

TEST(FlxUIStateTest, TheBaseTakesEventsAndForwardsTheEngineHooks) {
  KitGame kit;
  auto screen = make<FlxUIState>();
  FlxG::switchState(screen);
  kit.frame();
  auto member = make<flixel::FlxObject>();
  member->velocity->set(50, 0);
  screen->add(member);
  // At 50 pixels a second, one 20 ms step moves the member about one pixel. The check asks only
  // for some movement, not for the exact distance.
  kit.frame();
  EXPECT_GT(member->x, 0) << "update reaches the members";
  // The return value tells whether a kit screen was there to take the event, so it is true even
  // though the base class records nothing.
  EXPECT_TRUE(FlxUI::event("change_input_text", nullptr, Value("abc")));
  screen->onFocus();
  screen->onFocusLost();
  EXPECT_TRUE(platform::rt::ClassRegistry::find("flixel.addons.ui.FlxUIState"));
  EXPECT_TRUE(platform::rt::ClassRegistry::find("flixel.addons.ui.FlxUI"));
}

RT_REFLECT(uikit_test::EditorScreen, "test.uikit.EditorScreen") { c.constructor<>(); }

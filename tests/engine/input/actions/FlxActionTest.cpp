// Actions answered from bindings, evaluated once per engine step, with keys
// and mouse input driven through the stage as a player's would be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxInputDeviceObject.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::input::FlxInputState;
using flixel::input::keyboard::FlxKey;
using namespace flixel::input::actions;
using platform::app::WindowEventType;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A binding that counts its updates and answers what it is told.
class ScriptedInput : public FlxActionInputDigital {
 public:
  // The log is optional and borrowed. Tests that care only about counts leave it out, and those
  // that care about order share one vector between several bindings.
  explicit ScriptedInput(std::vector<std::string>* log = nullptr, std::string name = "")
      : FlxActionInputDigital(FlxInputDevice::OTHER, 0, FlxInputState::PRESSED), log(log), name(std::move(name)) {}
  // An action updates its bindings when it evaluates and not when it returns a cached answer, so
  // this counter tells the two apart.
  void update() override {
    ++updates;
    if (log) log->push_back(name);
  }
  bool check(FlxAction*) override { return answer; }
  std::vector<std::string>* log;
  std::string name;
  int updates = 0;
  bool answer = false;
};

class FlxActionTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
  // Letters carry their character, as the platform sends them.
  void key(bool down, int32_t code) {
    // FlxKey::A is 65 and 'a' is 97, so Q, which is 81, is sent as 81 - 65 + 97 = 113, or 'q'.
    // Keys outside A to Z are sent with character 0.
    game.key(down, code, code >= FlxKey::A && code <= FlxKey::Z ? code - FlxKey::A + 'a' : 0);
  }
};

TEST_F(FlxActionTest, AnActionWithoutBindingsIsNeverTriggered) {
  auto action = make<FlxActionDigital>("idle");
  EXPECT_FALSE(action->check());
  EXPECT_FALSE(action->triggered);
  // Destroying drops the whole list, not only its entries, so a later check has to cope with
  // having no list.
  action->destroy();
  EXPECT_FALSE(action->inputs.has_value());
  EXPECT_FALSE(action->check());
  // Adding after destroy starts a new list.
  action->addKey(FlxKey::A, FlxInputState::PRESSED);
  EXPECT_EQ(action->inputs->size(), 1u);
}

TEST_F(FlxActionTest, JustPressedHoldsForEveryCheckOfTheStepAfterThePress) {
  int calls = 0;
  auto action = make<FlxActionDigital>(
      "left", Callable::from([&](Ref<FlxActionDigital> a) { calls += a->get_name() == "left" ? 1 : 100; }));
  action->addKey(FlxKey::LEFT, FlxInputState::JUST_PRESSED);
  EXPECT_FALSE(action->check());
  key(true, FlxKey::LEFT);
  // The key event takes effect only when a frame runs. The frame also opens a new step, without
  // which check would repeat its cached false.
  game.frame();
  EXPECT_TRUE(action->check());
  EXPECT_TRUE(action->check());
  EXPECT_TRUE(action->triggered);
  // One evaluation, one callback: a cached answer does not call back again.
  EXPECT_EQ(calls, 1);
  // The key is still down, but its press is now one step old. JUST_PRESSED ends here, and a false
  // answer does not call back.
  game.frame();
  EXPECT_FALSE(action->check());
  EXPECT_EQ(calls, 1);
}

TEST_F(FlxActionTest, PressesBeforeTheFirstFrameTickAreNotLost) {
  // The game's clock still reads 0: a fresh action still evaluates.
  auto action = make<FlxActionDigital>("any");
  auto input = make<ScriptedInput>();
  input->answer = true;
  action->add(input);
  // An action that has never been evaluated must not mistake a counter of 0 for a step it has
  // already answered, or this check would return false and leave the binding without an update.
  EXPECT_TRUE(action->check());
  EXPECT_EQ(input->updates, 1);
}

TEST_F(FlxActionTest, EveryStepOfOneFrameEvaluatesAgain) {
  auto action = make<FlxActionDigital>("step");
  auto input = make<ScriptedInput>();
  action->add(input);
  // Two steps of one frame (the frame clock does not move between them):
  // each step reads its own input.
  int32_t ticks = FlxG::game->get_ticks();
  int32_t steps = FlxG::game->get_stepCount();
  // Calling step directly, not frame, runs the input without moving the frame clock, as when one
  // frame has to catch up on several steps.
  game.game->step();
  action->check();
  action->check();
  // Two checks in one step give one update: the second is answered from the cache.
  EXPECT_EQ(input->updates, 1);
  game.game->step();
  action->check();
  EXPECT_EQ(input->updates, 2);
  EXPECT_EQ(FlxG::game->get_stepCount(), steps + 2);
  // The clock never moved while the binding was updated twice, so the cache must depend on the
  // step count. Tied to the clock, the second step would have got the first one's answer.
  EXPECT_EQ(FlxG::game->get_ticks(), ticks);
}

TEST_F(FlxActionTest, AJustPressedAnswerBelongsToOneStepOfAFrame) {
  auto action = make<FlxActionDigital>("accept");
  action->addKey(FlxKey::ENTER, FlxInputState::JUST_PRESSED);
  key(true, FlxKey::ENTER);
  game.game->step();
  EXPECT_TRUE(action->check());
  // Enter is still held in this second step, yet the press belongs to the first. A game that
  // checks in each step therefore acts on it once.
  game.game->step();
  EXPECT_FALSE(action->check());
}

TEST_F(FlxActionTest, BindingsAreEvaluatedLastFirstAndDestroyedOnesDropOut) {
  std::vector<std::string> log;
  auto action = make<FlxActionDigital>("order");
  auto first = make<ScriptedInput>(&log, "first");
  auto second = make<ScriptedInput>(&log, "second");
  auto third = make<ScriptedInput>(&log, "third");
  // add returns the action, which allows the chain. The repeated "second" is ignored, so three
  // bindings remain, in their first order.
  action->add(first)->add(second)->add(third)->add(second);
  EXPECT_EQ(action->inputs->size(), 3u);
  second->answer = true;
  EXPECT_TRUE(action->check());
  // "first" is in the log although "second" had already answered true. Evaluation must not stop at
  // the first hit, because a skipped binding would miss an update and its states would fall
  // behind.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first"}));

  log.clear();
  third->destroy();
  // Destroying a binding does not clear the cached answer, so a new step is needed before the
  // action evaluates again and drops the destroyed entry.
  game.frame();
  action->check();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(action->checkExists(third));
}

TEST_F(FlxActionTest, RemoveDestroysWhenAskedEvenAnUnboundInput) {
  auto action = make<FlxActionDigital>();
  auto bound = make<ScriptedInput>();
  auto stranger = make<ScriptedInput>();
  action->add(bound);
  // The flag asks for the input to be destroyed, and that holds even when the action never had it.
  // Without the flag, as with "bound" below, the input is only taken out.
  action->remove(stranger, true);
  EXPECT_TRUE(stranger->destroyed);
  action->remove(bound);
  EXPECT_FALSE(bound->destroyed);
  EXPECT_TRUE(action->inputs->empty());
  // Null is accepted even with the destroy flag set.
  action->remove(nullptr, true);

  auto a = make<ScriptedInput>(), b = make<ScriptedInput>();
  action->add(a)->add(b);
  // Unlike remove, removeAll destroys the bindings when it is given no argument.
  action->removeAll();
  EXPECT_TRUE(a->destroyed && b->destroyed);
  EXPECT_TRUE(action->inputs->empty());
}

TEST_F(FlxActionTest, NamesMatchingAndTextForms) {
  auto unnamed = make<FlxActionDigital>();
  EXPECT_EQ(unnamed->get_name(), "");
  EXPECT_EQ(make<FlxActionDigital>("jump")->toString(), "FlxAction(DIGITAL) name:jump");
  // The action has not been evaluated yet, so its values are absent and print as null, not 0.
  EXPECT_EQ(make<FlxActionAnalog>("move")->toString(), "FlxAction(ANALOG) name:move x/y:null,null");
  auto a = make<FlxActionDigital>("accept"), b = make<FlxActionDigital>("accept");
  EXPECT_TRUE(a->match(b.get()));
  // Matching compares the Steam handle as well as the name, so two actions both named "accept"
  // stop matching once their handles differ.
  b->steamHandle = 4;
  EXPECT_FALSE(a->match(b.get()));
  EXPECT_EQ(a->getFirstSteamOrigin(), 0);
  // No list is passed in to be filled, and none comes back.
  EXPECT_FALSE(a->getSteamOrigins(std::nullopt).has_value());
  EXPECT_EQ(make<FlxInputDeviceObject>(FlxInputDevice::KEYBOARD, 0, std::nullopt)->toString(),
            "{device:KEYBOARD,id:0,model:}");
}

TEST_F(FlxActionTest, ReflectedConstructorGivesANullNameTheEmptyName) {
  platform::rt::Value args[] = {platform::rt::Value()};
  auto action =
      platform::rt::Reflection::createInstance("flixel.input.actions.FlxActionDigital", args).cast<FlxActionDigital>();
  ASSERT_TRUE(action);
  EXPECT_EQ(action->get_name(), "");
}

// The table follows one key through rest, press, hold, release and rest again. PRESSED already
// holds in the press step and RELEASED in the release step, so the "just" states are part of the
// wider ones. The unknown trigger 7 matches at no point.
TEST_F(FlxActionTest, KeyBindingsFollowTheKeyboardByTrigger) {
  struct Case {
    int32_t trigger;
    bool beforePress, pressStep, heldStep, releaseStep, afterRelease;
  };
  const Case cases[] = {
      {FlxInputState::JUST_PRESSED, false, true, false, false, false},
      {FlxInputState::PRESSED, false, true, true, false, false},
      {FlxInputState::RELEASED, true, false, false, true, true},
      {FlxInputState::JUST_RELEASED, false, false, false, true, false},
      {7, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    // The binding is checked without an action around it, so no cached answer stands between the
    // test and the keyboard.
    auto binding = make<FlxActionInputDigitalKeyboard>(FlxKey::A, c.trigger);
    game.frame();
    EXPECT_EQ(binding->check(nullptr), c.beforePress);
    key(true, FlxKey::A);
    game.frame();
    EXPECT_EQ(binding->check(nullptr), c.pressStep);
    game.frame();
    EXPECT_EQ(binding->check(nullptr), c.heldStep);
    key(false, FlxKey::A);
    game.frame();
    EXPECT_EQ(binding->check(nullptr), c.releaseStep);
    // This last frame also returns the key to plain RELEASED, so the next case starts from rest
    // and not from a fresh release.
    game.frame();
    EXPECT_EQ(binding->check(nullptr), c.afterRelease);
  }
  // ANY answers for whichever key went down.
  auto any = make<FlxActionInputDigitalKeyboard>(FlxKey::ANY, FlxInputState::JUST_PRESSED);
  key(true, FlxKey::Q);
  game.frame();
  EXPECT_TRUE(any->check(nullptr));
}

TEST_F(FlxActionTest, MouseButtonsAndWheelDriveDigitalActions) {
  using flixel::input::mouse::FlxMouseButtonID;
  auto click = make<FlxActionDigital>("click");
  click->addMouse(FlxMouseButtonID::LEFT, FlxInputState::JUST_PRESSED);
  auto nowhere = make<FlxActionDigital>("nowhere");
  // Number 5 matches no mouse button, so the binding must fail for all four triggers. RELEASED is
  // the telling one, because a button that merely is not down would pass it.
  for (int32_t trigger : {FlxInputState::JUST_RELEASED, FlxInputState::RELEASED, FlxInputState::PRESSED,
                          FlxInputState::JUST_PRESSED})
    nowhere->addMouse(5, trigger);
  auto up = make<FlxActionDigital>("up");
  up->addMouseWheel(true, FlxInputState::PRESSED);

  game.window(WindowEventType::MouseDown, 10, 10);
  game.frame();
  EXPECT_TRUE(click->check());
  EXPECT_FALSE(nowhere->check());
  game.frame();
  EXPECT_FALSE(click->check());

  struct Case {
    int wheel;
    bool pressed;
  };
  // The wheel has no held state: a turn counts as pressed only in the frame that received it. A
  // turn of 3 matches the upward binding, -3 goes the other way, and in the last case no event is
  // sent, which also shows that nothing lingers.
  for (const Case& c : {Case{3, true}, Case{-3, false}, Case{0, false}}) {
    if (c.wheel) game.window(WindowEventType::MouseWheel, 0, 0, platform::app::MouseButton::Left, c.wheel);
    game.frame();
    EXPECT_EQ(up->check(), c.pressed) << c.wheel;
  }
}

TEST_F(FlxActionTest, IFlxInputBindingsReadTheFourStates) {
  auto input = make<flixel::input::FlxInput<int32_t>>(0);
  auto action = make<FlxActionDigital>("generic");
  action->addInput(input, FlxInputState::JUST_PRESSED);
  auto released = make<FlxActionDigital>("up");
  released->addInput(input, FlxInputState::RELEASED);
  EXPECT_FALSE(action->check());
  EXPECT_TRUE(released->check());
  input->press();
  // The input was pressed by hand, so the frame is here only to open a new step; in the old one
  // both actions would repeat their cached answers.
  game.frame();
  EXPECT_TRUE(action->check());
  EXPECT_FALSE(released->check());
  // Not an input at all: bound, never true.
  auto odd = make<FlxActionDigital>("odd");
  // An action is passed where an input is expected. It is accepted and bound, but answers false
  // even for RELEASED, which an idle input would satisfy.
  odd->addInput(make<FlxActionDigital>(), FlxInputState::RELEASED);
  EXPECT_FALSE(odd->check());
}

TEST_F(FlxActionTest, AnalogActionsTakeTheLatestPassingBindingsValues) {
  auto move = make<FlxActionAnalog>("move");
  auto early = make<FlxActionInputAnalogMousePosition>(FlxInputState::PRESSED);
  auto late = make<FlxActionInputAnalogMousePosition>(FlxInputState::PRESSED, FlxActionAxis::Y_AXIS);
  // Bindings are evaluated last first, and a value is handed over only while the action has none,
  // so the binding added latest takes precedence.
  move->add(early)->add(late);
  game.window(WindowEventType::MouseMove, 300, 200);
  game.frame();
  EXPECT_TRUE(move->check());
  EXPECT_DOUBLE_EQ(move->get_x(), 300);
  EXPECT_DOUBLE_EQ(move->get_y(), 200);
  // The cached answer keeps the step's values.
  EXPECT_TRUE(move->check());
  EXPECT_DOUBLE_EQ(move->get_x(), 300);
  EXPECT_EQ(move->toString(), "FlxAction(ANALOG) name:move x/y:300,200");

  // A still mouse: both bindings at rest, the values read 0 again.
  game.frame();
  // PRESSED here means that the mouse moved in this step, not that its position differs from 0. A
  // still mouse therefore fails the check although the pointer rests at 300, 200.
  EXPECT_FALSE(move->check());
  EXPECT_DOUBLE_EQ(move->get_x(), 0);
  // The binding remembers the position even though the action reads 0. It needs the old value to
  // tell at the next update whether the mouse has moved.
  EXPECT_DOUBLE_EQ(early->x, 300);
  EXPECT_TRUE(early->checkAxis(FlxActionInputAnalog::A_X, FlxInputState::RELEASED));
}

TEST_F(FlxActionTest, MouseMotionDeliversMovementInUnits) {
  auto motion = make<FlxActionAnalog>("look");
  motion->addMouseMotion(FlxInputState::PRESSED);
  game.window(WindowEventType::MouseMove, 100, 50);
  game.frame();
  ASSERT_TRUE(motion->check());
  // The default is 10 pixels per unit, and the first update measures from 0, 0, so a move to 100,
  // 50 reads as 10 and 5.
  EXPECT_DOUBLE_EQ(motion->get_x(), 10);
  EXPECT_DOUBLE_EQ(motion->get_y(), 5);
  game.window(WindowEventType::MouseMove, 101, 50);
  game.frame();
  ASSERT_TRUE(motion->check());
  // One pixel gives 0.1, which is still not cut by the default dead zone, so the smallest mouse
  // movement is reported.
  EXPECT_DOUBLE_EQ(motion->get_x(), 0.1);
  EXPECT_DOUBLE_EQ(motion->get_y(), 0);
}

TEST_F(FlxActionTest, ClickAndDragCountsOnlyWhileTheButtonIsDown) {
  using flixel::input::mouse::FlxMouseButtonID;
  auto drag = make<FlxActionAnalog>("drag");
  // The last two arguments are one pixel per unit and no dead zone, so the expected values below
  // are plain pixel distances.
  drag->addMouseClickAndDragMotion(FlxMouseButtonID::LEFT, FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS, 1, 0);
  game.window(WindowEventType::MouseMove, 100, 100);
  game.frame();
  // The move is not reported because the button is up, but the binding still has to follow the
  // pointer to 100, 100.
  EXPECT_FALSE(drag->check());
  game.window(WindowEventType::MouseDown, 100, 100);
  game.window(WindowEventType::MouseMove, 130, 90);
  game.frame();
  ASSERT_TRUE(drag->check());
  // The distance runs from the tracked position: 130 - 100 = 30 and 90 - 100 = -10. Had the
  // binding ignored moves made with the button up, the drag would start with a jump to 130, 90.
  EXPECT_DOUBLE_EQ(drag->get_x(), 30);
  EXPECT_DOUBLE_EQ(drag->get_y(), -10);
}

}  // namespace

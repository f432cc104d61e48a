// A game that switches fifty times between two busy states must give back
// everything each state made: reference counting cannot free cycles, so the
// debug build's live counts per class are checked against a baseline.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/FlxGroup.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxSubState.h"
#include "engine/core/HeadlessGame.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"

using flixel::FlxG;
using platform::rt::make;
using testing_core::HeadlessGame;

namespace leak_test {

// Builds sprites, a group, a camera, a timer and a substate, the things a
// menu or song state makes.
class BusyState : public flixel::FlxState {
  RT_DECLARE_TEMPLATE_CLASS(BusyState, flixel::FlxState, "test.BusyState")
 public:
  void create() override {
    auto sprites = make<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();
    for (int i = 0; i < 5; ++i) sprites->add(make<flixel::FlxSprite>(i * 10.0, 0));
    add(sprites);
    add(make<flixel::FlxSprite>());
    FlxG::cameras->add(make<flixel::FlxCamera>(0, 0, 64, 64), false);
    auto timer = make<flixel::util::FlxTimer>();
    timer->start(10.0, [] {}, 0);
    openSubState(make<flixel::FlxSubState>());
  }
  static void rt_reflect(platform::rt::ClassBuilder<BusyState>& c) { c.constructor<>(); }
};

class OtherBusyState : public BusyState {
  RT_DECLARE_TEMPLATE_CLASS(OtherBusyState, BusyState, "test.OtherBusyState")
 public:
  static void rt_reflect(platform::rt::ClassBuilder<OtherBusyState>& c) { c.constructor<>(); }
};

}  // namespace leak_test

namespace {

std::map<std::string, int32_t> liveCounts() {
  std::map<std::string, int32_t> counts;
  for (const auto* c : platform::rt::ClassRegistry::all())
    if (c->get_liveCount() != 0) counts[c->get_name()] = c->get_liveCount();
  return counts;
}

#if RT_DEBUG_OBJECTS
TEST(StateSwitchLeakTest, FiftySwitchesLeaveEveryCountAtItsBaseline) {
  using leak_test::BusyState;
  using leak_test::OtherBusyState;
  HeadlessGame h(&BusyState::static_class());
  auto switchTo = [&](bool other) {
    if (other) FlxG::switchState(make<OtherBusyState>());
    else FlxG::switchState(make<BusyState>());
    for (int i = 0; i < 3; ++i) h.frame(17);
  };
  // Warm: pools and caches fill on the first rounds.
  for (int round = 0; round < 4; ++round) switchTo(round % 2 == 0);
  auto baseline = liveCounts();
  ASSERT_GT(baseline["test.BusyState"] + baseline["test.OtherBusyState"], 0);
  for (int round = 0; round < 50; ++round) switchTo(round % 2 == 0);
  auto after = liveCounts();
  std::vector<std::string> changed;
  for (auto& [name, count] : after)
    if (baseline[name] != count) changed.push_back(name + " " + std::to_string(baseline[name]) + " -> " + std::to_string(count));
  for (auto& [name, count] : baseline)
    if (!after.count(name) && count != 0) changed.push_back(name + " " + std::to_string(count) + " -> 0");
  EXPECT_TRUE(changed.empty()) << testing::PrintToString(changed);
}
#endif

}  // namespace

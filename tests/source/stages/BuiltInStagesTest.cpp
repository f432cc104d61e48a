// Each built-in stage's place in song play's set-up: where its props stand
// in the draw order around the character groups and the lights' black
// overlay, and where the camera aims at the player, for every stage name
// the set-up knows and for one it does not (no props, the plain aim).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BGSprite.h"
#include "PlayState.h"
#include "engine/addons/effects/FlxTrail.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Json.h"
#include "source/GameplayObjectsTestSupport.h"
#include "source/ScreenTestGame.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace built_in_stages_test {

// The stage name is pasted into the JSON text as it is, so it must hold no quote or backslash. All
// three characters are "bf", which leaves the stage as the only difference between charts.
Value stageChart(const std::string& stage) {
  return platform::rt::Json::parse(
      "{\"song\": \"Stages\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": false,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"gfVersion\": \"bf\", \"stage\": \"" +
      stage + "\", \"notes\": [{\"sectionNotes\": [[60000, 0, 0]], \"mustHitSection\": true, \"gfSection\": false}]}");
}

// Members are drawn in list order, so a larger index means nearer to the front. Objects are
// compared by address, and -1 means that the object is not in the list.
int32_t indexOf(const PlayState& play, const flixel::FlxBasic* member) {
  for (size_t i = 0; i < play.members.size(); ++i)
    if (play.members[i].get() == member) return static_cast<int32_t>(i);
  return -1;
}

// Song play takes its chart and stage from static fields, which outlive the state, so they are
// emptied after each test, before the base fixture cleans up.
class BuiltInStagesTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void TearDown() override {
    PlayState::SONG = Value();
    PlayState::curStage = "";
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<PlayState> play(const std::string& stage) {
    // The chart must be in place before the state is shown, because the set-up that show runs
    // reads the stage name from it.
    PlayState::SONG = stageChart(stage);
    auto state = game.show(make<PlayState>());
    state->canPause = false;
    return state;
  }
  screentest::ScreenTestGame game;
};

TEST_F(BuiltInStagesTest, EachStageLaysItsPropsAroundTheCharactersInItsOrder) {
  struct Case {
    const char* stage;
    // The check runs on the finished state. A fatal check inside returns from this function only,
    // so the remaining stages are still tested.
    std::function<void(const PlayState&)> check;
  };
  auto at = [](const PlayState& p, const auto& member) { return indexOf(p, member.get()); };
  const std::vector<Case> cases = {
      {"limo",
       [&](const PlayState& p) {
         // With the girlfriend's group at index 10, the car must be at 8, the black overlay at 9
         // and the limousine at 11, with the opponent's group somewhere after that.
         EXPECT_EQ(at(p, p.blammedLightsBlack), at(p, p.gfGroup) - 1);
         EXPECT_EQ(at(p, p.fastCar), at(p, p.gfGroup) - 2)
             << "the passing car goes one below the girlfriend's place: under the lights' overlay";
         EXPECT_EQ(at(p, p.limo), at(p, p.gfGroup) + 1) << "the limousine between the girlfriend and the opponent";
         EXPECT_LT(at(p, p.limo), at(p, p.dadGroup));
         EXPECT_LT(at(p, p.grpLimoDancers), at(p, p.fastCar));
       }},
      {"spooky",
       [&](const PlayState& p) {
         EXPECT_LT(at(p, p.halloweenBG), at(p, p.gfGroup));
         // Directly after the player's group, with nothing between the two.
         EXPECT_EQ(at(p, p.halloweenWhite), at(p, p.boyfriendGroup) + 1) << "the flash over the characters";
       }},
      {"philly",
       [&](const PlayState& p) {
         // Fatal, because the last check of this stage reads the group's members.
         ASSERT_TRUE(p.phillyCityLightsEvent);
         EXPECT_EQ(at(p, p.phillyCityLightsEvent), at(p, p.blammedLightsBlack) + 1)
             << "the event's windows just over the black overlay";
         EXPECT_LT(at(p, p.blammedLightsBlack), at(p, p.gfGroup));
         EXPECT_LT(at(p, p.phillyTrain), at(p, p.blammedLightsBlack));
         EXPECT_EQ(p.phillyCityLightsEvent->members.size(), 5u);
       }},
      {"mall",
       [&](const PlayState& p) {
         // The upper row comes earlier in the list and so is drawn behind the bottom row.
         EXPECT_LT(at(p, p.upperBoppers), at(p, p.bottomBoppers));
         EXPECT_LT(at(p, p.santa), at(p, p.gfGroup));
       }},
      {"school",
       [&](const PlayState& p) {
         ASSERT_TRUE(p.bgGirls);
         EXPECT_LT(at(p, p.bgGirls), at(p, p.gfGroup));
       }},
      {"schoolEvil",
       [&](const PlayState& p) {
         // The index is kept because gf - 1 is used to read the list below; the check that it is
         // above 0 keeps that access in range. Trail, girlfriend and opponent must stand at gf -
         // 1, gf and gf + 1.
         const int32_t gf = at(p, p.gfGroup);
         ASSERT_GT(gf, 0);
         EXPECT_EQ(at(p, p.dadGroup), gf + 1);
         EXPECT_TRUE(dynamic_cast<flixel::addons::effects::FlxTrail*>(p.members[static_cast<size_t>(gf - 1)].get()))
             << "the opponent's trail goes one below the opponent's place: behind the girlfriend";
         EXPECT_LT(at(p, p.bgGhouls), at(p, p.gfGroup));
       }},
      {"nowhere",
       [&](const PlayState& p) {
         // An empty slot in the list passes as well, since dynamic_cast of a null pointer gives
         // null.
         for (const auto& member : p.members)
           EXPECT_FALSE(dynamic_cast<BGSprite*>(member.get())) << "a stage without a table builds no props";
         EXPECT_FALSE(p.phillyCityLightsEvent);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // One state per stage: it is shown, checked, and then replaced by an empty state before the
    // next chart is set.
    auto state = play(c.stage);
    c.check(*state);
    game.show(make<flixel::FlxState>());
  }
}

TEST_F(BuiltInStagesTest, TheCameraAimsAtThePlayerFromTheStagesOwnSpot) {
  struct Case {
    const char* stage;
    // The stage's own shift from the player's midpoint, before the character's camera shift is
    // applied.
    double dx, dy;
  };
  // The last row is a name without a stage; it must give the same -100, -100 as "stage".
  const Case cases[] = {{"stage", -100, -100},  {"limo", -300, -100},       {"mall", -100, -200},
                        {"school", -200, -200}, {"schoolEvil", -200, -200}, {"nowhere", -100, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    auto state = play(c.stage);
    state->isCameraOnForcedPos = true;
    // The argument false picks the player. The direct call moves the target even with the forced
    // flag set.
    state->moveCamera(false);
    auto mid = state->boyfriend->getMidpoint();
    const auto& shift = state->boyfriend->cameraPosition;
    // The character's list may hold fewer than two numbers; a missing one counts as 0.
    const double sx = shift.size() > 0 ? shift[0] : 0, sy = shift.size() > 1 ? shift[1] : 0;
    // The character's shift is subtracted across but added down. For "limo", a midpoint of (500,
    // 400) and a shift of (10, 20) give x = 500 - 300 - 10 = 190 and y = 400 - 100 + 20 = 320.
    EXPECT_DOUBLE_EQ(state->camFollow->x, mid->x + c.dx - sx);
    EXPECT_DOUBLE_EQ(state->camFollow->y, mid->y + c.dy + sy);
    // The point goes back to the pool, so this has to follow the last read of mid.
    mid->put();
    game.show(make<flixel::FlxState>());
  }
}

}  // namespace built_in_stages_test

// Song play's statics and the fields notes and effects reach through
// `instance`, which never outlives its song play.
#include <gtest/gtest.h>

#include <vector>

#include "PlayState.h"
#include "ScreenTestGame.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

TEST(PlayStateTest, TheStaticsHaveTheirValuesAndNames) {
  EXPECT_EQ(PlayState::daPixelZoom, 6);
  EXPECT_EQ(PlayState::STRUM_X, 42);
  EXPECT_EQ(PlayState::STRUM_X_MIDDLESCROLL, -278);
  EXPECT_FALSE(PlayState::isPixelStage);
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("PlayState");
  ASSERT_TRUE(type);
  using platform::rt::Reflection;
  EXPECT_EQ(Reflection::getStaticPath(*type, "STRUM_X").asInt(), 42);
  EXPECT_EQ(Reflection::getStaticPath(*type, "STRUM_X_MIDDLESCROLL").asInt(), -278);
  EXPECT_EQ(Reflection::getStaticPath(*type, "daPixelZoom").asFloat(), 6);
  Reflection::setStaticPath(*type, "SONG", Value(platform::rt::Record::of({{"song", Value("Tutorial")}})));
  EXPECT_EQ(PlayState::SONG.get("song").asString(), "Tutorial");
  PlayState::SONG = Value();
}

TEST(PlayStateTest, InstanceLivesFromCreateToDestroy) {
  screentest::ScreenTestGame game;
  EXPECT_FALSE(PlayState::get_instance()) << "none before the first song play";
  auto play = make<PlayState>();
  EXPECT_FALSE(PlayState::get_instance()) << "constructed is not yet running";
  game.show(play);
  EXPECT_EQ(PlayState::get_instance().get(), play.get());
  EXPECT_EQ(play->songSpeed, 1);
  game.show(make<flixel::FlxState>());
  EXPECT_FALSE(PlayState::get_instance()) << "a finished song play is not reachable";
}

TEST(PlayStateTest, EffectUpdatesRunInOrderAtTheEndOfEachUpdate) {
  screentest::ScreenTestGame game;
  auto play = game.show(make<PlayState>());
  std::vector<std::string> calls;
  play->shaderUpdates.push_back(platform::rt::Callable::from([&](double elapsed) {
    calls.push_back("first " + std::to_string(static_cast<int>(elapsed * 1000 + 0.5)));
    if (calls.size() == 1)
      play->shaderUpdates.push_back(platform::rt::Callable::from([&](double) { calls.push_back("added"); }));
  }));
  play->update(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 20", "added"}));
  play->addTextToDebug("one");
  play->addTextToDebug("two");
  EXPECT_EQ(play->debugTexts, (std::vector<std::string>{"one", "two"}));
}

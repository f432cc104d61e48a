#pragma once
// Shared pieces of the script tests: a song play on a fixture chart in a
// game folder of its own, script files written by the tests, the window
// alerts counted, and small limits on every script entry.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "GameplayObjectsTestSupport.h"
#include "GroovakLua.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "SongScript.h"
#include "platform/app/Window.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

namespace luatest {

struct Alert {
  std::string message, title;
};
inline std::vector<Alert>& alerts() {
  static std::vector<Alert> list;
  return list;
}
inline void recordAlert(const std::string& message, const std::string& title) { alerts().push_back({message, title}); }

// A chart at 120 bpm (a beat is 500 ms) with the player's notes given as
// [time, lane, sustain] triples.
inline platform::rt::Value chart(const std::string& song = "scripted", const std::string& playerNotes = "") {
  return platform::rt::Json::parse(
      "{\"song\": \"" + song +
      "\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\", \"notes\": [{\"sectionNotes\": [" +
      playerNotes + "], \"mustHitSection\": true, \"gfSection\": false}]}");
}

class LuaTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    alerts().clear();
    GroovakLua::forgetReportedFailures();
    oldSink = platform::app::Window::setAlertSink(&recordAlert);
    oldBudget = platform::lua::LuaState::defaultBudget();
    platform::lua::LuaState::defaultBudget() = {5'000'000, 0.5};
  }
  void TearDown() override {
    if (play) play->luaArray.clear();
    play = nullptr;
    platform::lua::LuaState::defaultBudget() = oldBudget;
    platform::app::Window::setAlertSink(oldSink);
    PlayState::SONG = platform::rt::Value();
    SongScript::installLoader(nullptr);
    gameplaytest::GameplayObjectsTest::TearDown();
  }

  // Song play on the fixture chart, shown for one frame.
  platform::rt::Ref<PlayState> startPlay(const platform::rt::Value& song = chart()) {
    PlayState::SONG = song;
    play = game.show(platform::rt::make<PlayState>());
    return play;
  }
  // A script file at `path` (relative to the game folder), started and
  // added to song play's running list.
  platform::rt::Ref<GroovakLua> script(const std::string& path, const std::string& code, bool addToPlay = true) {
    gametest::writeFile(path, code);
    auto s = platform::rt::make<GroovakLua>(path);
    if (addToPlay && play) play->luaArray.push_back(platform::rt::Ref<SongScript>(s));
    return s;
  }
  static platform::rt::Ref<platform::rt::Array> args(std::initializer_list<platform::rt::Value> values = {}) {
    return platform::rt::Array::of(values);
  }
  // The script's answer to `event` (a function it defines for the test).
  static platform::rt::Value ask(GroovakLua& s, const std::string& event) { return s.call(event, args()); }
  static int stackTop(GroovakLua& s) { return s.get_lua() ? lua_gettop(s.get_lua()) : -1; }

  screentest::ScreenTestGame game;
  platform::rt::Ref<PlayState> play;
  platform::app::Window::AlertSink oldSink = nullptr;
  platform::lua::LuaState::Budget oldBudget;
};

}  // namespace luatest

// The song's scripts as one object: song play's script names are views of
// it (what a script or a test writes through either reaches the other), and
// the game-over overlay talks only to the scripts it was handed.
#include "SongScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameOverSubstate.h"
#include "LuaTestSupport.h"
#include "PlayState.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Reflection.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace song_scripts_test {

// Writes down what reaches it: "call <event>" and "set <name> <value>".
struct Recorder : SongScript {
  // The log is borrowed, not owned, so the vector has to outlive each recorder that writes to it.
  Recorder(const std::string& path, std::vector<std::string>* log) : SongScript(path), log(log) {}
  Value call(const std::string& event, const Ref<Array>&) override {
    // The arguments are dropped, so a log line shows that an event arrived but not what it
    // carried.
    log->push_back("call " + event);
    return Value(Function_Continue);
  }
  void set(const std::string& name, const Value& value) override { log->push_back("set " + name + " " + value.toString()); }
  std::vector<std::string>* log;
};

class SongScriptsTest : public luatest::LuaTest {};

TEST_F(SongScriptsTest, PlayStatesScriptNamesAreViewsOfItsSongScripts) {
  auto state = make<PlayState>();
  std::vector<std::string> log;
  auto first = make<Recorder>("first", &log);
  // Pushed through the play state's name and read back through the scripts object; a copied list
  // would leave the second one empty.
  state->luaArray.push_back(first);
  ASSERT_EQ(state->songScripts->luaArray.size(), 1u);
  EXPECT_EQ(state->songScripts->luaArray[0], Ref<SongScript>(first));

  const Value self(state);
  auto list = Reflection::getMember(self, "luaArray").asIArray();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->get_length(), 1);

  // One direction each: written by name and read from the owner here, then written directly and
  // read by name below.
  Reflection::setField(*state, "preventLuaRemove", Value(true));
  EXPECT_TRUE(state->songScripts->preventLuaRemove);
  state->removeLua(first);
  EXPECT_EQ(state->luaArray.size(), 1u) << "removal is held off while the scripts wind down";
  state->preventLuaRemove = false;
  EXPECT_FALSE(Reflection::getMember(self, "preventLuaRemove").asBool());

  state->callOnLuas("onBeatHit", make<Array>());
  state->setOnLuas("curBeat", Value(4));
  EXPECT_EQ(log, (std::vector<std::string>{"call onBeatHit", "set curBeat 4"}));

  // Asking to close removes nothing by itself. The next broadcast still runs, then empties both
  // the closing list and the script list.
  state->closeLuas.push_back(first);
  EXPECT_EQ(state->songScripts->closeLuas.size(), 1u);
  state->callOnLuas("onStepHit", make<Array>());
  EXPECT_TRUE(state->luaArray.empty()) << "a script that asked to close leaves after the broadcast";
  EXPECT_TRUE(state->songScripts->closeLuas.empty());

  Reflection::setField(*state, "luaArray", Value(Array::of({Value(Ref<SongScript>(first))})));
  EXPECT_EQ(state->songScripts->luaArray.size(), 1u) << "a write by name replaces the list itself";
  // The state is declared before the log and so outlives it; emptying the list leaves it no
  // recorder whose log pointer has gone stale.
  state->luaArray.clear();
}

TEST_F(SongScriptsTest, TheGameOverTalksOnlyToTheScriptsItWasHanded) {
  auto state = startPlay();
  std::vector<std::string> playLog, handedLog;
  state->luaArray.push_back(make<Recorder>("of the play", &playLog));
  auto handed = make<SongScripts>();
  handed->luaArray.push_back(make<Recorder>("handed", &handedLog));

  auto over = make<GameOverSubstate>(0, 0, 0, 0, handed);
  // Constructing the overlay is enough to write this; no update or create call comes first.
  EXPECT_EQ(handedLog, (std::vector<std::string>{"set inGameOver true"}));
  auto alone = make<GameOverSubstate>(0, 0, 0, 0);
  EXPECT_TRUE(playLog.empty()) << "an overlay without scripts reaches none, not those of the running song";
  // Still the one entry from the first overlay, so the second did not reach the handed scripts
  // either.
  EXPECT_EQ(handedLog.size(), 1u);
  state->luaArray.clear();
}

}  // namespace song_scripts_test

// The idle debugging front ends: every call answers, only the trace
// redirection and the stored flags have an effect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/debug/LogStyle.h"
#include "engine/debug/TrackerProfile.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

namespace {

using flixel::system::debug::LogStyle;
using flixel::system::frontEnds::DebuggerFrontEnd;
using flixel::system::frontEnds::LogFrontEnd;
using platform::rt::make;
using platform::rt::Trace;
using platform::rt::Value;

// The sink function takes no context argument, so the messages it receives land in this
// namespace-level vector. SetUp empties it, otherwise one test's messages would count in the next.
std::vector<std::string> traced;
void captureDebugTrace(const char*, int, std::string_view message) { traced.emplace_back(message); }

struct DebugFrontEndsTest : ::testing::Test {
  void SetUp() override {
    traced.clear();
    // setSink answers the sink it replaces, which TearDown needs to put back. The capture has to
    // be in place before a test builds its LogFrontEnd, because turning the redirection off brings
    // back the sink that was in force at construction.
    previous = Trace::setSink(&captureDebugTrace);
  }
  void TearDown() override { Trace::setSink(previous); }
  Trace::Sink previous = nullptr;
};

TEST_F(DebugFrontEndsTest, LogShowsNothingAndRedirectSwallowsTraces) {
  auto log = make<LogFrontEnd>();
  log->warn(Value("careful"));
  log->error(Value("broken"));
  log->advanced(Value("data"), LogStyle::WARNING);
  log->notice(Value(1));
  log->add(Value());
  EXPECT_TRUE(traced.empty());

  // The setter answers its argument. While the flag is on, RT_TRACE no longer reaches the capture
  // sink, so the vector stays empty until the flag is cleared again.
  EXPECT_TRUE(log->set_redirectTraces(true));
  RT_TRACE("swallowed");
  EXPECT_TRUE(traced.empty());
  EXPECT_FALSE(log->set_redirectTraces(false));
  RT_TRACE("printed");
  EXPECT_EQ(traced, (std::vector<std::string>{"printed"})) << "the sink in force at construction is back";

  Value args[] = {Value(true)};
  // Writing the field by name has to have the same effect as the setter, not just store a bool:
  // the next trace must vanish.
  platform::rt::Reflection::setField(*log, "redirectTraces", args[0]);
  RT_TRACE("swallowed by name");
  log->set_redirectTraces(false);
  // Still one entry, the earlier "printed"; the trace sent after the write by name was not kept
  // for later delivery.
  EXPECT_EQ(traced.size(), 1u);
}

TEST_F(DebugFrontEndsTest, DebuggerStoresFlagsOnly) {
  auto debugger = make<DebuggerFrontEnd>();
  EXPECT_EQ(debugger->precision, 3);
  EXPECT_EQ(debugger->toggleKeys, (std::vector<int32_t>{113, 192, 220}));
  // Both listeners share one counter. It stays 0 although both flags change to true, so storing a
  // flag sends neither signal.
  int signalled = 0;
  debugger->visibilityChanged.add([&] { signalled++; });
  debugger->drawDebugChanged.add([&] { signalled++; });
  EXPECT_TRUE(debugger->set_visible(true));
  EXPECT_TRUE(debugger->set_drawDebug(true));
  EXPECT_TRUE(debugger->get_visible() && debugger->get_drawDebug());
  EXPECT_EQ(signalled, 0);
  EXPECT_FALSE(debugger->addButton(0, Value(), nullptr, true, true));
  debugger->addTrackerProfile(make<flixel::system::debug::TrackerProfile>(Value("flixel.FlxSprite")));
  debugger->setLayout(flixel::system::debug::FlxDebuggerLayout::TOP);
  debugger->resetLayout();
  debugger->track(Value(), "title");
  Value none[] = {Value(0), Value(), Value()};
  // Only three arguments are passed here against five in the direct call above, so the call by
  // name also has to cope with the missing trailing ones.
  EXPECT_TRUE(platform::rt::Reflection::callMethod(*debugger, "addButton", none).isNull());
}

TEST_F(DebugFrontEndsTest, EveryIdleCallAnswersByName) {
  // One row is one call by name: the receiver, the method and how many arguments to pass. The
  // pointers are borrowed from the front ends that FlxG holds.
  struct Call {
    platform::rt::Object* target;
    const char* method;
    int arguments;
  };
  const Call calls[] = {
      {flixel::FlxG::console.get(), "registerFunction", 2}, {flixel::FlxG::console.get(), "registerObject", 2},
      {flixel::FlxG::console.get(), "registerClass", 1},    {flixel::FlxG::console.get(), "registerEnum", 1},
      {flixel::FlxG::bitmapLog.get(), "add", 2},            {flixel::FlxG::bitmapLog.get(), "clearAt", 1},
      {flixel::FlxG::bitmapLog.get(), "clear", 0},          {flixel::FlxG::bitmapLog.get(), "viewCache", 0},
      {flixel::FlxG::watch.get(), "add", 3},                {flixel::FlxG::watch.get(), "remove", 2},
      {flixel::FlxG::watch.get(), "addQuick", 2},           {flixel::FlxG::watch.get(), "removeQuick", 1},
      {flixel::FlxG::watch.get(), "addMouse", 0},           {flixel::FlxG::watch.get(), "removeMouse", 0},
      {flixel::FlxG::watch.get(), "addExpression", 2},      {flixel::FlxG::watch.get(), "removeExpression", 1},
      {flixel::FlxG::log.get(), "advanced", 3},             {flixel::FlxG::log.get(), "clear", 0},
      {flixel::FlxG::debugger.get(), "removeButton", 2},    {flixel::FlxG::debugger.get(), "resetLayout", 0},
  };
  for (const Call& c : calls) {
    // The next lines dereference the target, so a front end that was not set up must end the test
    // here.
    ASSERT_NE(c.target, nullptr) << c.method;
    // Every argument is the string "x", whatever the method expects: registerFunction gets {"x",
    // "x"} and clear gets an empty list. The idle methods must accept this and answer null.
    std::vector<Value> args(static_cast<size_t>(c.arguments), Value("x"));
    EXPECT_TRUE(platform::rt::Reflection::callMethod(*c.target, c.method, args).isNull()) << c.method;
  }
  EXPECT_TRUE(flixel::FlxG::console->autoPause && flixel::FlxG::console->stepAfterCommand);
  EXPECT_TRUE(traced.empty());
}

}  // namespace

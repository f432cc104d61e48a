// The sandboxed state: the bound on every entry (runaway loops of every
// kind end and the state stays usable), host closures (exceptions become
// Lua errors, calls from coroutines find their owner), the stack left as it
// was, text-only loading and the close that waits for the running call.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/lua/LuaState.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

using platform::lua::LuaHost;
using platform::lua::LuaState;

namespace {

// Small limits: a runaway entry ends in a fraction of a second.
struct SmallBudget {
  // The default budget is one setting shared by the whole process. The initializer list copies the
  // old value before the body overwrites it, and the destructor puts it back even when a failed
  // ASSERT leaves the test early.
  explicit SmallBudget(int64_t instructions = 2'000'000, double seconds = 0.5) : saved(LuaState::defaultBudget()) {
    LuaState::defaultBudget() = {instructions, seconds};
  }
  ~SmallBudget() { LuaState::defaultBudget() = saved; }
  LuaState::Budget saved;
};

// On Ok the caller owns `results` values on the stack and has to pop them. Code that doesn't
// compile gives the same Failed as code that raises, so `error` is what tells them apart.
LuaState::Outcome run(LuaState& state, const std::string& code, std::string& error, int results = 0) {
  if (!state.loadString(code, "=test", error)) return LuaState::Outcome::Failed;
  return state.call(0, results, error);
}

// Host functions for the tests: "fail" throws, "sleep" waits 40 ms,
// "close" closes the state, "top" answers the caller's argument count.
struct Host : LuaHost {
  explicit Host(LuaState& state) : state(state) {}
  int dispatch(lua_State* L, std::string_view name) override {
    // Recorded before anything else happens, so a call that throws or closes the state is counted
    // too. The name is copied into a string and doesn't depend on the view staying valid.
    calls.emplace_back(name);
    if (name == "fail") throw platform::rt::Error("host says no");
    if (name == "sleep") {
      LuaState::HostScope scope(&state);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // The lines below still use L after this. That works only because a close asked for during a
    // call is put off until the call is over.
    if (name == "close") state.close();
    // The count is taken before the push, so it covers the arguments alone. L is the stack of the
    // calling coroutine, which need not be the state's main one.
    lua_pushinteger(L, lua_gettop(L));
    return 1;
  }
  LuaState& state;
  std::vector<std::string> calls;
};

}  // namespace

TEST(LuaStateTest, EveryRunawayPatternEndsAndTheStateGoesOn) {
  SmallBudget budget;
  // Several of these try to survive the stop by catching it with pcall or xpcall, or by running
  // the loop where a plain check could miss it: in a coroutine, a gsub callback or a metamethod.
  // All must end as Aborted; Failed would mean that the stop was treated as an ordinary error.
  const std::vector<std::string> patterns = {
      "while true do end",
      "while true do pcall(error, 'x') end",
      "while true do xpcall(function() while true do end end, function(e) return e end) end",
      "local function f() while true do pcall(f) end end f()",
      "local co = coroutine.wrap(function() while true do end end) co()",
      "string.gsub(string.rep('a', 100), '.', function() while true do end end)",
      "local t = setmetatable({}, {__index = function() while true do end end}) return t.x",
      "local co = coroutine.create(function() while true do pcall(coroutine.yield) end end)"
      " while true do coroutine.resume(co) end",
  };
  for (const std::string& code : patterns) {
    LuaState state;
    std::string error;
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run(state, code, error), LuaState::Outcome::Aborted) << code << ": " << error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << code;
    EXPECT_EQ(lua_gettop(state.get()), 0) << code;
    // Run on the same state on purpose: running out of budget ends one entry, not the state.
    EXPECT_EQ(run(state, "return 1 + 1", error, 1), LuaState::Outcome::Ok) << code << ": the next entry runs";
    EXPECT_EQ(lua_tointeger(state.get(), -1), 2);
    lua_pop(state.get(), 1);
  }
}

TEST(LuaStateTest, TheTimeCeilingCountsTimeInsideHostFunctions) {
  // A billion instructions is far more than these loops use in 0.2 seconds, so only the clock can
  // end them.
  SmallBudget budget(1'000'000'000, 0.2);
  LuaState state;
  Host host(state);
  platform::lua::setHostGlobal(state.get(), "sleep", &host);
  std::string error;
  // 40 x 40 ms inside the host, with few instructions between: the clock,
  // looked at every few host calls, ends the entry long before the last.
  EXPECT_EQ(run(state, "for i = 1, 40 do sleep() end", error), LuaState::Outcome::Aborted);
  // Five sleeps of 40 ms use up the 0.2 seconds. The clock is not read at each host call, so up to
  // HOST_CALLS_BETWEEN_LOOKS more may pass before the stop.
  EXPECT_LE(host.calls.size(), 5u + LuaState::HOST_CALLS_BETWEEN_LOOKS);
  // Every entry has its own time: a short one after it runs.
  host.calls.clear();
  // Two sleeps take about 80 ms, well inside 0.2 seconds, provided the time of the aborted entry
  // is not carried over.
  EXPECT_EQ(run(state, "for i = 1, 2 do sleep() end", error), LuaState::Outcome::Ok) << error;
  EXPECT_EQ(host.calls.size(), 2u);
  // Loops that raise and catch run few instructions a second: the clock ends them.
  EXPECT_EQ(run(state, "while true do pcall(error, 'x') end", error), LuaState::Outcome::Aborted);
}

TEST(LuaStateTest, PrintIsCappedPerSpanWithOneLineForWhatWasLeftOut) {
  // Static so that the sink lambda can reach it without a capture. It therefore outlives a run of
  // the test and has to be cleared first. `traceLines` serves the other sink in the same way.
  static std::vector<std::string> printed;
  printed.clear();
  const LuaState::PrintSink oldSink = LuaState::setPrintSink([](std::string_view line) { printed.emplace_back(line); });
  const LuaState::OutputLimits oldLimits = LuaState::outputLimits();
  LuaState::outputLimits() = {1000, 0.05};
  std::vector<std::string> traces;
  static std::vector<std::string>* traceLines;
  traceLines = &traces;
  const auto oldTrace = platform::rt::Trace::setSink(
      [](const char*, int, std::string_view message) { traceLines->emplace_back(message); });
  {
    LuaState state;
    state.set_name("flood.lua");
    std::string error;
    // 100 lines of 102 bytes (newline included): nine fit the 1,000 bytes of the span.
    EXPECT_EQ(run(state, "for i = 1, 100 do print(string.rep('x', 95), 1, nil) end", error), LuaState::Outcome::Ok)
        << error;
    // A line is 95 + 1 + 1 + 1 + 3 = 101 bytes plus the newline. Nine make 918 bytes, and a tenth
    // would reach 1,020. The 91 lines left out are the 91 x 102 = 9,282 bytes reported below.
    ASSERT_EQ(printed.size(), 9u);
    EXPECT_EQ(printed[0], std::string(95, 'x') + "\t1\tnil");
    EXPECT_TRUE(traces.empty()) << "the span is not over yet";
    // Longer than the 50 ms span, since the omission is reported only once the span is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    state.reportOmittedOutput();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "flood.lua: 9282 bytes of output left out (1000 bytes are written every 0.05 seconds)");
    // The first report used up the count, so a second one has nothing to say.
    state.reportOmittedOutput();
    EXPECT_EQ(traces.size(), 1u) << "one line for one span";
    // A new span writes again; print of nothing is an empty line.
    EXPECT_EQ(run(state, "print()", error), LuaState::Outcome::Ok) << error;
    EXPECT_EQ(printed.back(), "");
  }
  // The sinks are put back only after the state's block has ended, so whatever it still writes
  // while being destroyed lands in the test's own lists.
  platform::rt::Trace::setSink(oldTrace);
  LuaState::outputLimits() = oldLimits;
  LuaState::setPrintSink(oldSink);
}

TEST(LuaStateTest, HostExceptionsBecomeLuaErrorsAtTheCall) {
  LuaState state;
  Host host(state);
  platform::lua::setHostGlobal(state.get(), "fail", &host);
  platform::lua::setHostGlobal(state.get(), "top", &host);
  std::string error;
  // The exception has crossed into Lua as an error value that a script can catch. The uncaught
  // call further down gives the same text through `error`.
  ASSERT_EQ(run(state, "local ok, e = pcall(fail) assert(not ok) return e", error, 1), LuaState::Outcome::Ok)
      << error;
  EXPECT_NE(std::string(lua_tostring(state.get(), -1)).find("host says no"), std::string::npos);
  lua_pop(state.get(), 1);
  EXPECT_EQ(run(state, "fail()", error), LuaState::Outcome::Failed);
  EXPECT_NE(error.find("host says no"), std::string::npos) << error;
  // From a coroutine: the coroutine's own stack carries the arguments.
  ASSERT_EQ(run(state, "local co = coroutine.wrap(function(a) return top(a, a, a) end) return co(7)", error, 1),
            LuaState::Outcome::Ok)
      << error;
  EXPECT_EQ(lua_tointeger(state.get(), -1), 3);
  lua_pop(state.get(), 1);
  EXPECT_EQ(lua_gettop(state.get()), 0);
}

TEST(LuaStateTest, ProtectedCallsNestAtMostTwoHundredDeep) {
  LuaState state;
  std::string error;
  ASSERT_EQ(run(state,
                "local depth = 0 local function f() depth = depth + 1 local ok = pcall(f) return ok end "
                "f() return depth",
                error, 1),
            LuaState::Outcome::Ok)
      << error;
  // The first f is called directly and each further one through a pcall. The pcall past the limit
  // fails without entering f, so `depth` ends one above the limit.
  EXPECT_EQ(lua_tointeger(state.get(), -1), LuaState::MAX_PCALL_DEPTH + 1);
  lua_pop(state.get(), 1);
  // The counter starts again at every entry, and yields inside a pcall work.
  ASSERT_EQ(run(state,
                "local co = coroutine.wrap(function() pcall(coroutine.yield, 5) return 6 end) "
                "return co() + co()",
                error, 1),
            LuaState::Outcome::Ok)
      << error;
  // The first co() gives the 5 yielded from inside the pcall, the second resumes there and returns
  // 6. If a yield could not cross the pcall, the sum would not be 11.
  EXPECT_EQ(lua_tointeger(state.get(), -1), 11);
  lua_pop(state.get(), 1);
}

TEST(LuaStateTest, OnlyTextLoads) {
  LuaState state;
  std::string error;
  // string.dump stays available to scripts, so they can produce bytecode; the protection lies in
  // refusing to load it.
  ASSERT_EQ(run(state, "return string.dump(function() return 1 end)", error, 1), LuaState::Outcome::Ok) << error;
  size_t len = 0;
  const char* bytes = lua_tolstring(state.get(), -1, &len);
  // Copied by length because bytecode contains zero bytes, and before the pop because the pointer
  // is good only while the string is on the stack.
  std::string bytecode(bytes, len);
  lua_pop(state.get(), 1);
  EXPECT_FALSE(state.loadString(bytecode, "=dumped", error));
  EXPECT_NE(error.find("wrong mode"), std::string::npos) << error;
  // The script's own load and loadstring must refuse as well. They return nil and a message
  // instead of raising, hence the asserts on f and g.
  ASSERT_EQ(run(state,
                "local f, e = load(string.dump(function() return 1 end)) assert(f == nil) "
                "local g, e2 = loadstring(string.dump(function() return 1 end)) assert(g == nil) "
                "return e .. '|' .. e2",
                error, 1),
            LuaState::Outcome::Ok)
      << error;
  EXPECT_NE(std::string(lua_tostring(state.get(), -1)).find("wrong mode"), std::string::npos);
  lua_pop(state.get(), 1);
  EXPECT_EQ(lua_gettop(state.get()), 0);
}

TEST(LuaStateTest, ACloseDuringItsOwnCallWaitsForTheOutermostReturn) {
  LuaState state;
  Host host(state);
  platform::lua::setHostGlobal(state.get(), "close", &host);
  std::string error;
  {
    // Without the hold the pending close would be carried out when the call returns, and the
    // result could not be read. The hold moves that point to the end of this block.
    LuaState::Hold hold(state);
    EXPECT_EQ(run(state, "close() local x = 0 for i = 1, 1000 do x = x + i end return x", error, 1),
              LuaState::Outcome::Ok)
        << error;
    ASSERT_NE(state.get(), nullptr) << "still open while held";
    // The state already counts as closed while its Lua side is still usable: the loop after
    // close() ran to its end, and 1000 x 1001 / 2 = 500500 is there to read.
    EXPECT_TRUE(state.get_closed());
    EXPECT_EQ(lua_tointeger(state.get(), -1), 500500);
    lua_pop(state.get(), 1);
  }
  // With the hold gone the close has taken place. Loading into a closed state then fails by its
  // return value rather than touching a null pointer.
  EXPECT_EQ(state.get(), nullptr);
  EXPECT_FALSE(state.loadString("return 1", "=x", error));
}

TEST(LuaStateTest, ErrorValuesOfOtherKindsAreNamed) {
  LuaState state;
  std::string error;
  // Only strings and numbers have a text of their own in Lua, so other error values are described
  // by their type. Level 0 in the last row asks for no position in front of the message.
  for (const auto& [code, text] : std::vector<std::pair<std::string, std::string>>{
           {"error({})", "(error object is a table value)"},
           {"error(true)", "(error object is a boolean value)"},
           {"error()", "(error object is a nil value)"},
           {"error(42, 0)", "42"}}) {
    EXPECT_EQ(run(state, code, error), LuaState::Outcome::Failed) << code;
    EXPECT_EQ(error, text) << code;
    EXPECT_EQ(lua_gettop(state.get()), 0);
  }
}

namespace {

// Small memory limits: a hoarding entry ends after a few megabytes. A state
// takes its own limit when made, so this comes first.
struct SmallMemory {
  // The limits are shared by the whole process, 8 MiB for a state and 64 MiB for all together by
  // default. They are saved before the body replaces them.
  explicit SmallMemory(size_t perState = size_t{8} << 20, size_t total = size_t{64} << 20)
      : saved(LuaState::memoryLimits()) {
    LuaState::memoryLimits() = {perState, total};
  }
  ~SmallMemory() { LuaState::memoryLimits() = saved; }
  LuaState::MemoryLimits saved;
};

}  // namespace

TEST(LuaStateTest, RecursionThroughTheLibraryEndsInALuaError) {
  // Generous on purpose, so that the depth limits end these cases. If the budget did, the outcome
  // would be Aborted and not Failed.
  SmallBudget budget(100'000'000, 5);
  struct Case {
    const char* code;
    const char* message;
  };
  // Recursion through library functions such as gsub, sort and tostring meets the limit on nested
  // calls, and coroutines have a limit of their own. The others fill the Lua stack. `return f() +
  // 1` is not a tail call; a bare `return f()` would loop without growing the stack. load and
  // coroutine.resume hand errors back as values, so those rows raise them again to carry the
  // message up through each level.
  const Case cases[] = {
      {"local function g(s) return (string.gsub(s, '.', g)) end g('ab')", "too many nested calls"},
      {"local function s() table.sort({3, 2, 1}, function(a, b) s() return a < b end) end s()",
       "too many nested calls"},
      {"local function f() table.foreach({1}, f) end f()", "stack overflow"},
      {"local t = setmetatable({}, {__tostring = function(t) return tostring(t) end}) tostring(t)",
       "too many nested calls"},
      {"local t = setmetatable({}, {__tostring = function(t) return string.format('%s', t) end}) print(t)",
       "too many nested calls"},
      {"local function g() local f, e = load(function() g() end) error(e, 0) end g()", "too many nested calls"},
      {"local function r() local c = coroutine.wrap(r) c() end r()", "too many nested coroutines"},
      {"local function r() assert(coroutine.resume(coroutine.create(r))) end r()", "too many nested coroutines"},
      {"local t = setmetatable({}, {__index = function(t, k) return t[k] end}) return t.x", "stack overflow"},
      {"local t = setmetatable({}, {__lt = function(a, b) return a < b end}) return t < t", "stack overflow"},
      {"local function f() return f() + 1 end f()", "stack overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LuaState state;
    std::string error;
    EXPECT_EQ(run(state, c.code, error), LuaState::Outcome::Failed) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(lua_gettop(state.get()), 0);
    EXPECT_EQ(run(state, "return 1 + 1", error, 1), LuaState::Outcome::Ok) << "the next entry runs: " << error;
    lua_pop(state.get(), 1);
  }
}

TEST(LuaStateTest, LiveCoroutinesAreBoundedAndDeadOnesStopCounting) {
  LuaState state;
  std::string error;
  // `keep` is a global, so the coroutines stay reachable and can't be collected, even after this
  // entry has failed. They count although none has been started. The next entry drops them, then
  // makes twice the limit, which works only if finished ones are given up.
  EXPECT_EQ(run(state,
                "keep = {} for i = 1, " + std::to_string(LuaState::MAX_LIVE_COROUTINES + 1) +
                    " do keep[i] = coroutine.create(function() end) end",
                error),
            LuaState::Outcome::Failed);
  EXPECT_NE(error.find("too many coroutines"), std::string::npos) << error;
  // Dropped ones are collected and make room again; wrap counts as well.
  EXPECT_EQ(run(state,
                "keep = nil for i = 1, " + std::to_string(2 * LuaState::MAX_LIVE_COROUTINES) +
                    " do coroutine.wrap(function() end)() end",
                error),
            LuaState::Outcome::Ok)
      << error;
}

TEST(LuaStateTest, AStatePastItsMemoryIsStoppedForGood) {
  SmallMemory memory;
  // Raised so far that memory is what stops the hoards, as the stop reason checked below confirms.
  SmallBudget budget(1'000'000'000, 5);
  // The total covers all live states, so the comparison at the end is made against what was in use
  // before.
  const size_t before = LuaState::get_totalBytes();
  // The lengths grow with #hoard because Lua keeps equal strings once, and repeating one would
  // take no new memory. The third row tries to catch the refusal with pcall. The last asks for 2 x
  // 2^26 bytes, 128 MiB, in one go.
  const char* const hoards[] = {
      "hoard = {} while true do hoard[#hoard + 1] = string.rep('x', 2^20 + #hoard) end",
      "hoard = {} while true do hoard[#hoard + 1] = {} end",
      "hoard = {} while true do pcall(function() hoard[#hoard + 1] = string.rep('y', 2^16 + #hoard) end) end",
      "local s = string.rep('ab', 2^26)",
  };
  for (const char* code : hoards) {
    SCOPED_TRACE(code);
    {
      LuaState state;
      std::string error;
      EXPECT_EQ(run(state, code, error), LuaState::Outcome::Aborted) << error;
      // Unlike a stop for time, this one is permanent: the hoard is still reachable, so another
      // entry would start with the memory already used up.
      EXPECT_EQ(state.get_stopReason(), LuaState::StopReason::Memory);
      EXPECT_TRUE(state.get_exhausted());
      // Small allocations are looked at every few, so a little over at most.
      EXPECT_LE(state.get_bytes(), LuaState::memoryLimits().perState + (size_t{1} << 20));
      EXPECT_EQ(lua_gettop(state.get()), 0);
      // Every later entry is stopped too, before it runs.
      EXPECT_EQ(run(state, "return 1", error, 1), LuaState::Outcome::Aborted);
      EXPECT_NE(error.find("too much memory"), std::string::npos) << error;
      EXPECT_EQ(lua_gettop(state.get()), 0);
    }
    // Outside the inner block, so the state has been destroyed by now.
    EXPECT_EQ(LuaState::get_totalBytes(), before) << "a closed state gives its bytes back";
  }
}

TEST(LuaStateTest, AllStatesTogetherStayUnderTheTotal) {
  // string.rep builds in a buffer of the string's size first.
  SmallMemory memory(size_t{32} << 20, LuaState::get_totalBytes() + (size_t{20} << 20));
  // Each state may take 32 MiB, more than either needs, so only the shared 20 MiB above the
  // starting level can stop them.
  LuaState first, second;
  std::string error;
  ASSERT_EQ(run(first, "keep = string.rep('a', 6 * 2^20)", error), LuaState::Outcome::Ok) << error;
  // The first state keeps 6 MiB. Ten for the buffer and ten for the finished string bring the sum
  // to at least 26, over the 20 allowed.
  EXPECT_EQ(run(second, "keep = string.rep('b', 10 * 2^20)", error), LuaState::Outcome::Aborted);
  EXPECT_EQ(second.get_stopReason(), LuaState::StopReason::Memory);
  // Only the state that asked for too much is stopped; its neighbour keeps its data and still
  // runs.
  EXPECT_EQ(run(first, "return #keep", error, 1), LuaState::Outcome::Ok) << "the first state goes on: " << error;
  EXPECT_EQ(lua_tointeger(first.get(), -1), 6 << 20);
  lua_pop(first.get(), 1);
}

TEST(LuaStateTest, TimeInsideLibraryCallsCountsAgainstTheBudget) {
  // Few instructions, each a large allocation: only the allocator sees the time.
  SmallBudget budget(1'000'000'000, 0.2);
  LuaState state;
  std::string error;
  auto started = std::chrono::steady_clock::now();
  // Each pass builds a string of about 2 MiB, its length changed by i so that it is a new one. All
  // 20,000 would write some 40 GiB, far beyond 0.2 seconds, in very few instructions.
  EXPECT_EQ(run(state, "for i = 1, 20000 do local s = string.rep('ab', 2^20 + i) end", error),
            LuaState::Outcome::Aborted)
      << error;
  EXPECT_EQ(state.get_stopReason(), LuaState::StopReason::Time);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_FALSE(state.get_exhausted()) << "a stop for time ends the entry only";
  EXPECT_EQ(run(state, "return 1", error, 1), LuaState::Outcome::Ok) << error;
  lua_pop(state.get(), 1);
}

TEST(LuaStateTest, HostCodeIsNeverRefusedMemory) {
  SmallMemory memory(size_t{4} << 20);
  LuaState state;
  std::string error;
  // Leaves the state exhausted, the hardest case for the push that follows: 8 MiB, twice what the
  // state may hold.
  EXPECT_EQ(run(state, "hoard = {} while true do hoard[#hoard + 1] = {} end", error), LuaState::Outcome::Aborted);
  // Outside an entry the host may still push: LuaJIT would end the process on a refusal.
  const std::string big(size_t{8} << 20, 'z');
  lua_pushlstring(state.get(), big.data(), big.size());
  lua_pop(state.get(), 1);
  // Reaching this line is the test, since a refused allocation would have ended the process.
  SUCCEED();
}

TEST(LuaStateTest, PatternSearchesThatCouldBacktrackForYearsEndAndRealOnesRun) {
  SmallBudget budget(100'000'000, 0.5);
  // Refused is an ordinary Lua error raised in place of the search, OutOfTime is the budget ending
  // a search that was let through, and True means that the expression ran and held. A Refused row
  // has to give `message`, because a std::string is built from it below.
  enum class Ends { True, Refused, OutOfTime };
  struct Case {
    const char* code;
    Ends ends;
    const char* message = nullptr;
  };
  // A text of 2,000 lines, about 50 KB, such as a script builds from a file.
  const std::string text =
      "text = {} for i = 1, 2000 do text[i] = 'name_' .. i .. ' = value ' .. i * 7 .. ', x' end"
      " text = table.concat(text, '\\n') ";
  // The two gsub rows on 5,000 x's show where the line runs. '(.*)=(.*)' fails after about 5000^2
  // / 2 = 12.5 million steps and may run, while the second repeat before the '=' in '(.*)x(.*)='
  // raises that to about 5000^3 / 6, or 20 billion. The gmatch over lines expects 1,999 because
  // joining 2,000 lines puts only 1,999 newlines between them.
  const Case cases[] = {
      {"return string.find(string.rep('a', 30000), string.rep('a*', 30) .. 'b') == nil", Ends::Refused, "string.find"},
      {"return ('a'):rep(30000):match(('a*'):rep(30) .. 'b') == nil", Ends::Refused, "string.match"},
      {"for m in string.gmatch(string.rep('a', 3000), '(.-)(.-)(.-)b') do end return true", Ends::Refused,
       "string.gmatch"},
      {"return string.gsub(string.rep('x', 5000), '(.*)x(.*)=', '%2') ~= nil", Ends::Refused, "string.gsub"},
      {"return string.gsub(string.rep('x', 5000), '(.*)=(.*)', '%2') ~= nil", Ends::True},
      {"return string.find(111111111111111111111, string.rep('1*', 30) .. 'b') == nil", Ends::Refused, "string.find"},
      // Each start of these is short, but not all of them together: they
      // run one start at a time until the budget is spent.
      {"return string.find(string.rep('a', 2^20), '(.-)b') == nil", Ends::OutOfTime},
      {"for m in string.rep('a', 2^20):gmatch('.-b') do end return true", Ends::OutOfTime},
      // What scripts do with text, and long searches run one start at a time.
      {"return select(2, string.gsub(text, '[^\\n]+', '')) == 2000", Ends::True},
      {"local n = 0 for line in text:gmatch('(.-)\\n') do n = n + 1 end return n == 1999", Ends::True},
      {"local n = 0 for name, v in text:gmatch('([%w_]+) = value (%d+)') do n = n + 1 end return n == 2000",
       Ends::True},
      {"return select(2, text:gsub('([%w_]+)%s*=%s*([^,]+)', '%2=%1')) == 2000", Ends::True},
      {"return ('  ' .. text .. '  '):match('^%s*(.-)%s*$') == text", Ends::True},
      {"return select(2, text:gsub('%s+', ' ')) > 0", Ends::True},
      {"return string.find(string.rep('a*', 3000), string.rep('a*', 30), 1, true) == 1", Ends::True},
      {"return string.match('12:34', '(%d+):(%d+)') == '12'", Ends::True},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LuaState state;
    std::string error;
    auto started = std::chrono::steady_clock::now();
    const LuaState::Outcome outcome = run(state, text + c.code, error, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    switch (c.ends) {
      case Ends::Refused:
        EXPECT_EQ(outcome, LuaState::Outcome::Failed);
        EXPECT_NE(error.find(std::string(c.message) + ": the pattern could take too long"), std::string::npos) << error;
        EXPECT_NE(error.find("test:1:"), std::string::npos) << "the script's line: " << error;
        break;
      case Ends::OutOfTime:
        EXPECT_EQ(outcome, LuaState::Outcome::Aborted) << error;
        EXPECT_EQ(state.get_stopReason(), LuaState::StopReason::Time);
        break;
      case Ends::True:
        ASSERT_EQ(outcome, LuaState::Outcome::Ok) << error;
        EXPECT_TRUE(lua_toboolean(state.get(), -1));
        lua_pop(state.get(), 1);
        break;
    }
    // Neither a refusal nor a stop for time may leave the state unusable.
    EXPECT_EQ(run(state, "return 1", error, 1), LuaState::Outcome::Ok) << "the next entry runs: " << error;
  }
}

TEST(LuaStateTest, LongSearchesRunOneStartAtATimeGiveTheLibrarysOwnResults) {
  // Every search here is past the bound as a whole but short from each
  // start, so the sandbox runs it one start at a time; a plain state runs
  // the library's own.
  const char* const setUp = R"lua(
    local lines = {} for i = 1, 2000 do lines[i] = 'name_' .. i .. ' = value ' .. i * 7 .. ', x' end
    text = table.concat(lines, '\n')
    local function all(...) local t = {...} for i = 1, select('#', ...) do t[i] = tostring(t[i]) end
      return select('#', ...) .. ':' .. table.concat(t, '|') end
    function each(p) local out = {} for a, b in text:gmatch(p) do out[#out + 1] = all(a, b) end
      return #out .. ' ' .. table.concat(out, ';') end
    function once(f, p, init) return all(string[f](text, p, init)) end
  )lua";
  // These cover where stepping by hand could differ from the library: empty matches, position
  // captures, a frontier that looks at the character before the start, `$`, and a start given by
  // the caller, including #text + 1, just past the end.
  const char* const searches[] = {
      "each('(.-)\\n')",
      "each('.-')",
      "each('()(.-)')",
      "each('%f[%w](.-)%f[%W]')",
      "each('(.-),')",
      "once('find', '(.-)\\n')",
      "once('find', '(.-)x$')",
      "once('find', '(.-)value 7000', 1000)",
      "once('find', '(.-)nowhere', #text - 200)",
      "once('find', '.-', #text + 1)",
      "once('match', '()(.-),')",
      "once('match', 'name_1500 = (.-),')",
      "once('match', '(.-)\\n', 5000)",
      "once('match', '.-x$')",
      "once('match', '(.-)nowhere', #text - 100)",
  };
  LuaState sandboxed;
  // The reference is a bare Lua state with the standard libraries and none of the sandbox's
  // limits. No LuaState owns it, so it is closed by hand at the end.
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  std::string error;
  ASSERT_EQ(run(sandboxed, setUp, error), LuaState::Outcome::Ok) << error;
  ASSERT_EQ(luaL_dostring(plain, setUp), 0);
  for (const char* search : searches) {
    SCOPED_TRACE(search);
    // The helpers reduce a search to one string holding the number of values and their texts, and
    // for `each` the number of matches too. A missing capture or an extra empty match therefore
    // shows up in a single comparison.
    const std::string code = std::string("return ") + search;
    ASSERT_EQ(run(sandboxed, code, error, 1), LuaState::Outcome::Ok) << error;
    ASSERT_EQ(luaL_dostring(plain, code.c_str()), 0);
    EXPECT_EQ(std::string(lua_tostring(sandboxed.get(), -1)), std::string(lua_tostring(plain, -1)));
    lua_pop(sandboxed.get(), 1);
    lua_pop(plain, 1);
  }
  lua_close(plain);
}

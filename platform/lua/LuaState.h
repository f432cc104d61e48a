#pragma once
// One sandboxed LuaJIT state. Mod scripts are downloaded code, so a state
// opens only the libraries a script needs (no io, no process or file access
// through os, no package loading, no debug internals, no jit or ffi), loads
// text chunks only (crafted bytecode breaks any sandbox), and runs every
// entry under a budget of instructions and of its own running time.
//
// The JIT compiler stays off: with it on, the count hook that enforces the
// budget never fires inside a compiled loop. Host calls cost the same
// either way; only pure-Lua arithmetic is slower.
//
// Every operation leaves the Lua stack as it found it, except where it says
// it pushes. A state closed while one of its calls runs is closed when the
// outermost call returns (closing it earlier would free the stack it runs on).
//
// The running time of an entry counts host functions too: a script that
// spends its time in calls to the host is stopped like one that spends it
// in its own loops. What a script prints goes out at a bounded rate.
//
// Memory is counted by an allocator wrapped around LuaJIT's own: a state
// past its limit, or all states together past theirs, gets no more memory
// while a call runs, and that call and every later one is stopped (outside
// a call an allocation is never refused, since LuaJIT would end the
// process). Library functions that call back into Lua (gsub, sort, resume
// and the like) run the callback on the native stack, so they refuse to go
// deeper than a fixed share of it, and coroutines nest and live in bounded
// numbers.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct lua_State;
struct lua_Debug;

namespace platform::lua {

class LuaState {
 public:
  // The bound of one outermost entry. Both limits are here and nowhere else.
  struct Budget {
    int64_t instructions = 100'000'000;
    double seconds = 2.0;
  };
  static constexpr int HOOK_EVERY = 10'000;
  static constexpr int MAX_PCALL_DEPTH = 200;
  // Native stack one outermost entry may use through library callbacks and
  // nested entries: far beyond real scripts, far below the thread's stack.
  static constexpr size_t MAX_NATIVE_STACK = 1u << 20;
  static constexpr int MAX_COROUTINE_NESTING = 100;
  static constexpr int MAX_LIVE_COROUTINES = 10'000;
  static constexpr int HOST_CALLS_BETWEEN_LOOKS = 16;
  // The budget new entries get; tests set small ones.
  static Budget& defaultBudget();

  // Bytes one state may hold, and all states together. A state takes its
  // limit when made; the total is read at every allocation.
  struct MemoryLimits {
    size_t perState = size_t{256} << 20;
    size_t total = size_t{512} << 20;
  };
  static MemoryLimits& memoryLimits();
  // Bytes held by every open state, as last counted (at every few
  // allocations of a running script).
  static size_t get_totalBytes();
  // Bytes this state holds now.
  size_t get_bytes() const noexcept;

  // What one state may print (and, through its host, report) a second;
  // past it the rest of that span's output is dropped and one line says
  // how much.
  struct OutputLimits {
    size_t bytes = size_t{64} << 10;
    double seconds = 1.0;  // tests take shorter spans
  };
  static OutputLimits& outputLimits();
  // Where print writes its lines (standard output unless a test captures them).
  using PrintSink = void (*)(std::string_view line);
  static PrintSink setPrintSink(PrintSink sink);
  // The name output reports go under (the script's file).
  void set_name(std::string name) { _name = std::move(name); }
  const std::string& get_name() const noexcept { return _name; }
  // True when `bytes` more of this state's output fit this second's share;
  // false counts them as left out.
  bool admitOutput(size_t bytes);
  // Traces the line about what was left out once the second it belongs to
  // is over; the host calls it now and then, so a script that fell silent
  // is reported too.
  void reportOmittedOutput();

  // Why the last entry that ended Aborted was stopped.
  enum class StopReason { None, Time, Memory };
  StopReason get_stopReason() const noexcept { return _stopReason; }
  // True once the state ran out of memory: every later call is Aborted.
  bool get_exhausted() const noexcept { return _exhausted; }

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // Null once closed.
  lua_State* get() const noexcept { return _L; }
  bool get_closed() const noexcept { return _L == nullptr || _closePending; }

  // Loads a text chunk and pushes it; on failure pushes nothing and gives
  // the message in `error`.
  bool loadFile(const std::string& path, std::string& error);
  bool loadString(std::string_view text, const std::string& chunkName, std::string& error);

  enum class Outcome { Ok, Failed, Aborted };
  // lua_pcall under the budget: the function and its `nargs` arguments are
  // on the stack; on Ok `nresults` results replace them, otherwise nothing
  // is left and `error` holds the message (a non-text error value is named
  // by its kind). An entry while another runs counts toward the outer one.
  Outcome call(int nargs, int nresults, std::string& error);
  // The same; an outermost entry runs under `budget` instead of the default.
  Outcome call(int nargs, int nresults, std::string& error, const Budget& budget);

  // True once the running outermost entry spent its budget.
  bool get_aborted() const noexcept { return _aborted; }
  // True while any call into the state runs.
  bool get_running() const noexcept { return _depth > 0; }

  // Closes now, or when the outermost running call returns.
  void close();

  // A host function's run. Its time counts toward the entry's; every few
  // host calls the clock is looked at, so that a script making few
  // instructions between slow host calls is stopped as well.
  class HostScope {
   public:
    explicit HostScope(LuaState* state);
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

   private:
    LuaState* _state;
    bool _wasInLua = false;
  };

  // Keeps a close asked for meanwhile pending until released, so a caller
  // can read the results of a call before the state goes.
  class Hold {
   public:
    explicit Hold(LuaState& state) : _state(state) { ++_state._holds; }
    ~Hold() { _state.release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    LuaState& _state;
  };

  // The state that owns `L` (a coroutine's thread finds its main state).
  static LuaState* of(lua_State* L);

  // True when the running entry went too deep into the native stack.
  bool nativeStackSpent() const;
  // True once the running entry spent its time; the entry is then stopped
  // as by the budget's hook. For library code that runs long between two
  // instructions.
  bool timeSpent();
  // Resume bookkeeping of the coroutine guard: false past the nesting bound.
  bool enterCoroutine();
  void leaveCoroutine() { if (_coroutineNesting > 0) --_coroutineNesting; }

 private:
  using Clock = std::chrono::steady_clock;
  void openSandbox();
  void installAllocator();
  void guardLibraryCallbacks();
  bool refuses(size_t growth);
  void stopFor(StopReason reason);
  void forgetBytes();
  void countBytes();
  static void* allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
  void beginEntry(const Budget& budget);
  void endEntry();
  double spentSeconds() const;
  void leaveHostCall();
  void abortEveryInstruction();
  void release();
  void closeNow();
  static void hook(lua_State* L, ::lua_Debug* ar);

  lua_State* _L = nullptr;
  int _depth = 0;
  int _holds = 0;
  bool _closePending = false;
  bool _aborted = false;
  Budget _budget;
  int64_t _instructions = 0;
  Clock::time_point _startedAt;
  uint32_t _hostCalls = 0;
  int _resetDepthRef = -1;
  // LuaJIT's own allocator, which ours wraps.
  void* (*_baseAlloc)(void*, void*, size_t, size_t) = nullptr;
  void* _baseData = nullptr;
  // What this state held when last counted toward the total.
  size_t _bytes = 0;
  size_t _byteLimit = 0;
  uint32_t _allocations = 0;
  // True while Lua code of a protected call runs (not host code).
  bool _inLua = false;
  bool _exhausted = false;
  StopReason _stopReason = StopReason::None;
  const char* _stackBase = nullptr;
  int _coroutineNesting = 0;
  std::string _name;
  Clock::time_point _outputSince;
  size_t _outputBytes = 0;
  size_t _omittedBytes = 0;
};

// Host functions in a state: C closures with two upvalues, the function's
// name and the owner (light userdata). Arguments and results use the
// calling thread's stack, so a call from a coroutine works.
class LuaHost {
 public:
  virtual ~LuaHost() = default;
  // Runs the host function `name` with the values on L's stack; gives the
  // number of results pushed. May throw: the dispatcher turns the exception
  // into a Lua error at the point of the call.
  virtual int dispatch(lua_State* L, std::string_view name) = 0;
};

// Sets the global `name` to the dispatching closure of `owner`.
void setHostGlobal(lua_State* L, const std::string& name, LuaHost* owner);

}  // namespace platform::lua

#pragma once
// One running Lua script of song play: its sandboxed LuaJIT state, the
// globals it is given when it starts, the host functions it may call (each
// bound to this script), and its event calls. A script whose file fails to
// load or run alerts once and stays inert, answering Function_Continue.
//
// The names of the globals, host functions and events are an interface mod
// scripts are written against.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ScriptBudget.h"
#include "ScriptBridge.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "platform/display/BlendMode.h"
#include "platform/lua/LuaState.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/PropertyPath.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/StringHash.h"
#include "platform/runtime/Value.h"

class GroovakLua : public ScriptBridge {
  RT_DECLARE_CLASS(GroovakLua, ScriptBridge)
 public:
  using Value = platform::rt::Value;

  // Runs the whole start-up in constructed(): load and run the file, then
  // publish the globals, register the host functions, call onCreate.
  explicit GroovakLua(std::string script);
  void constructed() override;

  Value call(const std::string& event, const platform::rt::Ref<platform::rt::Array>& args) override;
  // A script message: on screen and traced, while luaDebugMode allows it.
  void luaTrace(const std::string& text, bool always = false, bool deprecation = false);
  // Closes the state (when the outermost call into it returns).
  void stop() override;
  // Registers (or replaces) a host function and sets its global.
  void addCallback(const std::string& name, platform::rt::Callable function) override;

  // What the script holds through the host (ScriptBudget); kept by the
  // objects it made after the script has gone.
  const ScriptBudget::AccountRef& get_account() const { return _account; }
  // Stops the script for taking too much of the frame, with the message
  // on screen and in the log.
  void stopForSlowness(double millisecondsPerFrame);
  // The line about the output left out in the span that ended, if any.
  void reportOmittedOutput();
  // Refuses an image of the mods whose declared size would pass the
  // script's pixel bound; `key` as for Paths::image.
  void checkImagePixels(const std::string& key);
  // Counts a graphic the script made or loaded toward its pixels.
  void countGraphic(const flixel::graphics::FlxGraphic* graphic);

  platform::rt::Ref<platform::rt::Record> accessedProps;

  // -- Host functions of the script host -----------------------------------------
  void addLuaScript(const Value& file, bool ignoreAlreadyRunning = false);
  void removeLuaScript(const Value& file, bool ignoreAlreadyRunning = false);
  void close(bool printMessage = false);

  // -- Object lookup ----------------------------------------------------------------
  // The object names without a tag start from: the game-over overlay while
  // the player is dead, else the play state. Decided at every use.
  static Value getInstance();
  // A dotted path from `object` (no tag lookup).
  static Value getGroupStuff(const Value& object, std::string_view path);
  static void setGroupStuff(const Value& object, std::string_view path, const Value& value);
  // A write as scripts make it: the value converts to the field's kind
  // (numbers by LuaConvert::toInt into Int fields), and a value of another
  // kind (text or a table into a number or Bool, anything but null into an
  // object field) is a host error instead of a broken field.
  static void writeMember(const Value& owner, std::string_view name, const Value& value);
  // An element write as scripts make it (past the end lengthens the array).
  // Both count what they keep in the game toward the script whose host
  // function runs (ScriptBudget::HostBytes), refused past its bound.
  static void writeElement(const Value& array, int32_t index, const Value& value);
  // What a script's write of `value` at `name` of `owner` keeps in the game,
  // checked against its bound (throws past it); null when it keeps nothing.
  // It counts once committed, after the write went in.
  static std::unique_ptr<ScriptBudget::Holding> keepsAt(const Value& owner, std::string_view name,
                                                        const Value& value);
  template <class Write>
  static void writeKept(const Value& owner, std::string_view name, const Value& value, Write&& write) {
    auto holding = keepsAt(owner, name, value);
    write();
    if (holding) holding->commit();
  }

  // A host function that reads its arguments straight off the Lua stack
  // (the hot property functions, which would otherwise turn every path into
  // a value first). It answers the number of results it pushed, or -1 to
  // leave the call to the function's general form.
  using StackFunction = int (*)(GroovakLua& script, lua_State* L);

  // The host functions every script gets, in registration order.
  struct Registration {
    int32_t number;
    const char* name;
    platform::rt::Callable (*make)(GroovakLua& script);
    StackFunction onStack = nullptr;
  };
  static const std::vector<Registration>& registrations();
  // Each family of host functions, with its registration numbers.
  static std::vector<Registration> objectRegistrations();
  static std::vector<Registration> spriteRegistrations();
  static std::vector<Registration> textRegistrations();
  static std::vector<Registration> tweenRegistrations();
  static std::vector<Registration> soundRegistrations();
  static std::vector<Registration> controlRegistrations();
  static std::vector<Registration> effectRegistrations();

  // -- Helpers the script functions share ----------------------------------------
  // A colour given as text: "0xff" goes in front of a text without "0x"
  // (a missing text is "null"), then the hex digits up to the first other
  // character, saturating at FFFFFFFF, as a signed colour; no digit gives 0.
  static int32_t colorFromText(const std::optional<std::string>& color);
  // "camhud"/"hud", "camother"/"other" (any case), else the game camera; all
  // of the running song play (null without one).
  static platform::rt::Ref<flixel::FlxCamera> cameraFromString(const std::string& cam);
  // Trimmed and lower-cased; unknown names are NORMAL.
  static platform::display::BlendMode blendModeFromString(const std::string& blend);
  // Trimmed and lower-cased; unknown names (and none) are linear.
  static flixel::tweens::EaseFunction getFlxEaseByString(const std::optional<std::string>& ease);
  // One integer of a comma list: white space skipped, "0x" hexadecimal,
  // decimal up to the first non-digit; none when it holds no number.
  static std::optional<int32_t> parseIntPiece(std::string_view piece);
  // False, with a script message, for a content name that would leave the
  // content folders (a ".." part, an absolute start, a backslash).
  bool checkContentName(const std::string& name);
  // Throws for a tag longer than MAX_TAG_BYTES: the song keeps tags as keys
  // of its maps for as long as the tagged thing lives, thousands of them.
  static constexpr size_t MAX_TAG_BYTES = 1024;
  static void checkTag(const std::string& tag);

  // -- Tagged objects, tweens and timers ------------------------------------------
  // Forgets the tag, taking its sprite (text) out of the list it was added
  // to and destroying it.
  static void resetSpriteTag(const std::string& tag);
  static void resetTextTag(const std::string& tag);
  // The tagged text, else the play state's text field of that name.
  static platform::rt::Ref<flixel::text::FlxText> getTextObject(const std::string& tag);
  // Cancels the tween under `tag`, then finds the object `vars` names: a
  // text tag before a sprite tag before the base object's field.
  static Value tweenShit(const std::string& tag, const std::string& vars);
  static void cancelTween(const std::string& tag);
  static void cancelTimer(const std::string& tag);
  // The globals of the start-up, in publishing order.
  static std::vector<std::pair<std::string, Value>> startGlobals();
  // The names registered in this script, each once, in first-registration order.
  const std::vector<std::string>& get_registeredNames() const { return _registeredNames; }

  // Forgets which start failures were told (each is boxed once a run).
  static void forgetReportedFailures();

  // Makes every script song play finds a GroovakLua.
  static void installAsLoader();

  int dispatch(lua_State* L, std::string_view name) override;

  // A dotted path of getProperty/setProperty, split and resolved once per
  // Lua string: the whole path from the base object, and the path after its
  // first segment for when that segment is a script tag.
  struct ResolvedPath {
    explicit ResolvedPath(std::string_view path);
    std::string text;
    std::string first;  // empty for a path of one segment
    platform::rt::PropertyPath fromBase;
    platform::rt::PropertyPath afterFirst;
  };
  // The resolved form of the string at `index` of the stack.
  const ResolvedPath& resolvedPath(lua_State* L, int index);

 private:
  struct HostFunction {
    platform::rt::Callable callable;
    StackFunction onStack = nullptr;
  };
  int callOnStack(lua_State* L, StackFunction function);

  void start();
  void failStart(const std::string& reason);
  // A failed start told once: a box while song play is made, a line on
  // screen once it plays, the log for the same failure again.
  static void reportFailure(const std::string& message);
  // Both traced (a failure once per event) and answered Function_Continue.
  Value eventFailed(const std::string& event, const std::string& error) override;
  Value eventAborted(const std::string& event, bool outermost) override;
  // The default bound, cut to what the frame leaves this script (ScriptTime).
  platform::lua::LuaState::Budget entryBudget() override;
  // The end of "Script stopped: <file> ..." for the entry just stopped.
  std::string stopCause() const;
  // Why the time was short, when it was the frame's share; else empty.
  std::string shareNote() const;
  // False when the script's output share of this span is spent.
  bool admitsOutput(size_t bytes);
  // The script file `file` + ".lua" names, in the mods or the assets; none
  // for a missing file or a path that leaves them.
  static std::optional<std::string> resolveScript(const Value& file);

  std::string _path;
  ScriptBudget::AccountRef _account;
  platform::rt::StringMap<HostFunction> _functions;
  // Keyed by the interned string's address; the text is compared on a hit,
  // since a collected string's address can come back for another.
  std::unordered_map<const void*, ResolvedPath> _paths;
  std::vector<std::string> _registeredNames;
  // True when the running outermost entry's time is the frame's share,
  // shorter than the default bound.
  bool _onShare = false;
  // The events whose failure was already traced.
  std::set<std::string, std::less<>> _failedEvents;
};

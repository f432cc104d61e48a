#include "GroovakLua.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "DiscordClient.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScriptTime.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Window.h"
#include "platform/assets/ContentPath.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using platform::lua::LuaConvert;
using platform::lua::LuaState;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr const char* kAlertTitle = "Error on .LUA script!";
// Failures remembered, so that each is boxed once; past this many only the
// box count keeps the boxes few.
constexpr size_t kMaxReportedFailures = 4096;
constexpr int kMaxBoxesPerSong = 3;

std::string trimmed(const std::string& s) {
  size_t from = s.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return "";
  size_t to = s.find_last_not_of(" \t\r\n");
  return s.substr(from, to - from + 1);
}

Value songField(const char* name) { return PlayState::SONG.isRecord() ? PlayState::SONG.get(name) : Value(); }

// Script paths stay inside the content folders: no absolute path, no ".."
// segment, no backslash. Subfolders are fine.
bool isPlainScriptPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  size_t from = 0;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    if (path.compare(from, to - from, "..") == 0) return false;
    from = to + 1;
  }
  return true;
}

// A script named inside the content folders runs only when its real path
// (links followed) stays inside them too; the refusal is traced.
bool staysInContent(const std::string& path) {
  if (!platform::assets::ContentPath::isConfined(path)) return true;
  if (!platform::assets::ContentPath::resolve(path, "").empty()) return true;
  // A loop of links is refused before it is opened; it is told as the
  // opening would tell it.
  if (platform::assets::ContentPath::isLinkLoop(path, ""))
    RT_TRACE("Script skipped: " + path + " cannot be opened: " + std::strerror(ELOOP));
  else
    RT_TRACE("Script refused: " + path + " leads outside the content folders");
  return false;
}

// A file that cannot be opened at all (a loop of links, a folder, no
// permission) holds nothing a player could mend in the script: it is one
// trace line and an inert script, not a box that holds the game until
// answered.
bool opens(const std::string& path) {
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return true;
  }
  const int error = errno;
  RT_TRACE("Script skipped: " + path + " cannot be opened: " + std::strerror(error));
  return false;
}

}  // namespace

GroovakLua::GroovakLua(std::string script)
    : ScriptBridge("", songPlayRules()), _path(std::move(script)), _account(std::make_shared<ScriptBudget::Account>(_path)) {}

void GroovakLua::constructed() {
  ScriptBridge::constructed();
  start();
}

void GroovakLua::start() {
  if (!staysInContent(_path) || !opens(_path)) return;
  ScriptTime::Running running(_account);
  _lua = std::make_unique<LuaState>();
  if (!_lua->get()) return failStart("the script state could not be made");
  _lua->set_name(_path);
  {
    LuaState::Hold hold(*_lua);
    std::string error;
    if (!_lua->loadFile(_path, error)) return failStart(error);
    LuaState::Outcome outcome = _lua->call(0, 0, error, entryBudget());
    if (outcome == LuaState::Outcome::Aborted)
      return failStart("Script stopped: " + _path + " " + stopCause() + " in its top level" + shareNote());
    if (outcome != LuaState::Outcome::Ok) return failStart(error);
  }
  scriptName = _path;
  RT_VERBOSE("Lua file loaded successfully:" + _path);
  accessedProps = platform::rt::Record::newMap();
  for (const auto& [name, value] : startGlobals()) set(name, value);
  for (const Registration& r : registrations()) {
    addCallback(r.name, r.make(*this));
    if (r.onStack) _functions.find(std::string_view(r.name))->second.onStack = r.onStack;
  }
  DiscordClient::addLuaCallbacks(Ref<SongScript>(this));
  call("onCreate", make<Array>());
}

void GroovakLua::failStart(const std::string& reason) {
  // The player has to learn which of a mod's files is at fault, and Lua names
  // the chunk only in syntax errors: not in a refused bytecode file or an
  // error raised with a value that is not a string.
  const std::string message = reason.find(_path) == std::string::npos ? _path + ": " + reason : reason;
  reportFailure(message);
  if (_lua) _lua->close();
}

namespace {
struct FailureReports {
  std::set<std::string, std::less<>> reported;
  const void* boxesOf = nullptr;
  int boxes = 0;
};
FailureReports& failureReports() {
  static FailureReports reports;
  return reports;
}
}  // namespace

void GroovakLua::forgetReportedFailures() { failureReports() = FailureReports(); }

void GroovakLua::reportFailure(const std::string& message) {
  const std::string line = std::string(kAlertTitle) + " " + message;
  FailureReports& r = failureReports();
  // The same failure again (a broken script added every frame) is the log's.
  if (r.reported.count(message)) return RT_TRACE(line);
  if (r.reported.size() < kMaxReportedFailures) r.reported.insert(message);
  // A box holds the game until it is answered: one per failing file while
  // a song is made, a few at most, and none once it plays, where the line
  // shows on screen instead.
  auto play = PlayState::get_instance();
  if (play.get() != r.boxesOf) {
    r.boxesOf = play.get();
    r.boxes = 0;
  }
  if (play && (ScriptTime::playing(play.get()) || r.boxes >= kMaxBoxesPerSong)) {
    RT_TRACE(line);
    play->addTextToDebug(line);
    return;
  }
  ++r.boxes;
  platform::app::Window::showAlert(message, kAlertTitle);
  RT_TRACE(line);
}

Value GroovakLua::call(const std::string& event, const Ref<Array>& args) {
  if (get_closed()) return Value(Function_Continue);
  Ref<GroovakLua> keep(this);
  ScriptTime::Running running(_account);
  return callEvent(event, args);
}

Value GroovakLua::eventAborted(const std::string& event, bool outermost) {
  if (outermost) luaTrace("Script stopped: " + scriptName + " " + stopCause() + " in " + event + shareNote(), true);
  return Value(Function_Continue);
}

std::string GroovakLua::stopCause() const {
  if (_lua->get_stopReason() == LuaState::StopReason::Memory || _lua->get_exhausted()) return "used too much memory";
  return "ran too long";
}

std::string GroovakLua::shareNote() const {
  if (!_onShare || _lua->get_stopReason() != LuaState::StopReason::Time) return "";
  return " (the song's scripts together took " + platform::rt::formatFloat(ScriptTime::limits().frameSeconds) +
         " s of one frame, and this one its share)";
}

LuaState::Budget GroovakLua::entryBudget() {
  LuaState::Budget budget = LuaState::defaultBudget();
  // Nested entries run under the outermost one's bound.
  if (_lua && _lua->get_running()) return budget;
  auto play = PlayState::get_instance();
  const double allowed = ScriptTime::allowance(*_account, play ? play->luaArray.size() : 1);
  _onShare = allowed < budget.seconds;
  budget.seconds = std::min(budget.seconds, allowed);
  return budget;
}

Value GroovakLua::eventFailed(const std::string& event, const std::string& error) {
  // Once per event: a handler failing every frame writes one line.
  if (_failedEvents.count(event)) return Value(Function_Continue);
  _failedEvents.insert(event);
  std::string line = scriptName + ": " + event + ": " + error;
  if (getBool("luaDebugMode")) luaTrace(line);
  else if (admitsOutput(line.size() + 1)) RT_TRACE(line);
  return Value(Function_Continue);
}

bool GroovakLua::admitsOutput(size_t bytes) { return get_closed() || _lua->admitOutput(bytes); }

void GroovakLua::reportOmittedOutput() {
  if (!get_closed()) _lua->reportOmittedOutput();
}

void GroovakLua::stopForSlowness(double millisecondsPerFrame) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.1f", millisecondsPerFrame);
  const std::string line = "Script stopped: " + scriptName + " slowed the game (" + amount + " ms a frame)";
  if (auto play = PlayState::get_instance()) play->addTextToDebug(line);
  RT_TRACE(line);
  stop();
}

void GroovakLua::luaTrace(const std::string& text, bool always, bool deprecation) {
  if (!always && !getBool("luaDebugMode")) return;
  if (deprecation && !getBool("luaDeprecatedWarnings")) return;
  if (!admitsOutput(text.size() + 1)) return;
  if (auto play = PlayState::get_instance()) play->addTextToDebug(text);
  RT_TRACE(text);
}

void GroovakLua::stop() {
  if (get_closed()) return;
  if (accessedProps) accessedProps->clear();
  _lua->close();
}

void GroovakLua::addCallback(const std::string& name, Callable function) {
  if (get_closed()) return;
  auto [at, added] = _functions.insert_or_assign(name, HostFunction{std::move(function)});
  (void)at;
  if (added) _registeredNames.push_back(name);
  platform::lua::setHostGlobal(_lua->get(), name, this);
}

namespace {
// A text longer than all a script may keep in the game can go nowhere: it
// is refused before it is copied, so a script sending one every frame
// costs the frame nothing.
void refuseOversizedTexts(lua_State* L) {
  const int64_t most = ScriptBudget::limits().perScript[ScriptBudget::HostBytes];
  for (int i = 1, n = std::min(lua_gettop(L), 5); i <= n; ++i) {
    if (lua_type(L, i) != LUA_TSTRING) continue;
    const auto length = static_cast<int64_t>(lua_objlen(L, i));
    if (length + ScriptBudget::TEXT_BYTES <= most) continue;
    throw platform::rt::Error(std::string(ScriptBudget::get_function()) + ": a text of " + std::to_string(length) +
                              " bytes is refused (a script keeps at most " + std::to_string(most) +
                              " bytes in the game)");
  }
}
}  // namespace

int GroovakLua::dispatch(lua_State* L, std::string_view name) {
  auto found = _functions.find(name);
  if (found == _functions.end()) return 0;
  // The name lives in the table as long as the call (a replacement is
  // registered under a copy of it).
  ScriptBudget::FunctionScope function(found->first);
  refuseOversizedTexts(L);
  if (found->second.onStack) {
    const int pushed = callOnStack(L, found->second.onStack);
    if (pushed >= 0) return pushed;
  }
  return callHostFunction(L, found->second.callable);
}

int GroovakLua::callOnStack(lua_State* L, StackFunction function) {
  Ref<GroovakLua> keep(this);
  LuaState::HostScope host(_lua.get());
  return function(*this, L);
}

namespace {
// Enough for every path a script names; a script that makes paths up as it
// goes only ever starts the table again.
constexpr size_t kMaxResolvedPaths = 512;

std::string_view firstSegment(std::string_view path) {
  size_t dot = path.find('.');
  return dot == std::string_view::npos ? std::string_view() : path.substr(0, dot);
}
std::string_view afterFirstSegment(std::string_view path) {
  size_t dot = path.find('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}
}  // namespace

GroovakLua::ResolvedPath::ResolvedPath(std::string_view path)
    : text(path), first(firstSegment(path)), fromBase(path), afterFirst(afterFirstSegment(path)) {}

const GroovakLua::ResolvedPath& GroovakLua::resolvedPath(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  const std::string_view path(text, length);
  auto found = _paths.find(text);
  if (found != _paths.end() && found->second.text == path) return found->second;
  if (found != _paths.end()) _paths.erase(found);
  if (_paths.size() >= kMaxResolvedPaths) _paths.clear();
  return _paths.emplace(text, ResolvedPath(path)).first->second;
}

// -- Starting and dropping scripts ------------------------------------------------------

std::optional<std::string> GroovakLua::resolveScript(const Value& file) {
  std::string path = (file.isNull() ? std::string("null") : platform::lua::LuaParameterConversion::textOf(file)) + ".lua";
  if (!isPlainScriptPath(path)) return std::nullopt;
  std::string inMods = Paths::modFolders(path);
  if (Paths::existsOnDisk(inMods)) return inMods;
  std::string inAssets = "assets/" + path;
  if (Paths::existsOnDisk(inAssets)) return inAssets;
  return std::nullopt;
}

void GroovakLua::addLuaScript(const Value& file, bool ignoreAlreadyRunning) {
  auto play = PlayState::get_instance();
  // A song at its bound refuses before the file is looked for: scripts
  // adding themselves every frame then cost the frame nothing.
  const std::string named =
      (file.isNull() ? std::string("null") : platform::lua::LuaParameterConversion::textOf(file)) + ".lua";
  if (play && play->songScripts->refusesStart(named)) return;
  std::optional<std::string> path = resolveScript(file);
  if (!path) return luaTrace("Script doesn't exist!");
  if (!play) return;
  // A script whose own start-up runs now counts as running: one that adds
  // itself in its onCreate is told so instead of starting itself again.
  if (!ignoreAlreadyRunning && play->songScripts->isRunning(*path))
    return luaTrace("The script \"" + *path + "\" is already running!");
  // The song's bounds on scripts apply; a refusal is said by the song.
  play->songScripts->startScript(*path, [](const std::string& at) -> Ref<SongScript> { return make<GroovakLua>(at); });
}

void GroovakLua::removeLuaScript(const Value& file, bool ignoreAlreadyRunning) {
  std::optional<std::string> path = resolveScript(file);
  if (!path) return luaTrace("Script doesn't exist!");
  if (ignoreAlreadyRunning) return;
  auto play = PlayState::get_instance();
  if (!play) return;
  for (const Ref<SongScript>& script : play->luaArray)
    if (script && script->scriptName == *path) {
      // Its state closes with its last reference.
      play->removeLua(Ref<SongScript>(script));
      return;
    }
}

void GroovakLua::close(bool printMessage) {
  if (gonnaClose) return;
  if (printMessage) luaTrace("Stopping lua script: " + scriptName);
  if (auto play = PlayState::get_instance()) play->closeLuas.push_back(Ref<SongScript>(this));
  gonnaClose = true;
}

// -- Start-up tables ------------------------------------------------------------------------

std::vector<std::pair<std::string, Value>> GroovakLua::startGlobals() {
  auto play = PlayState::get_instance();
  auto ofPlay = [&](auto member) -> Value { return play ? Value((*play).*member) : Value(); };
  double songLength = 0;
  if (flixel::FlxG::sound && flixel::FlxG::sound->music) songLength = flixel::FlxG::sound->music->get_length();
  Value week;
  if (PlayState::storyWeek >= 0 && PlayState::storyWeek < static_cast<int32_t>(WeekData::weeksList.size()))
    week = Value(WeekData::weeksList[static_cast<size_t>(PlayState::storyWeek)]);

  std::vector<std::pair<std::string, Value>> g = {
      {"Function_Stop", Value(Function_Stop)},
      {"Function_Continue", Value(Function_Continue)},
      {"luaDebugMode", Value(false)},
      {"luaDeprecatedWarnings", Value(true)},
      {"inChartEditor", Value(false)},
      {"curBpm", Value(Conductor::bpm)},
      {"bpm", songField("bpm")},
      {"scrollSpeed", songField("speed")},
      {"crochet", Value(Conductor::crochet)},
      {"stepCrochet", Value(Conductor::stepCrochet)},
      {"songLength", Value(songLength)},
      {"songName", songField("song")},
      {"startedCountdown", Value(false)},
      {"isStoryMode", Value(PlayState::isStoryMode)},
      {"difficulty", Value(PlayState::storyDifficulty)},
      {"weekRaw", Value(PlayState::storyWeek)},
      {"week", week},
      {"seenCutscene", Value(PlayState::seenCutscene)},
      {"require", Value(false)},
      {"cameraX", Value(0)},
      {"cameraY", Value(0)},
      {"screenWidth", Value(flixel::FlxG::width)},
      {"screenHeight", Value(flixel::FlxG::height)},
      {"curBeat", Value(0)},
      {"curStep", Value(0)},
      {"score", Value(0)},
      {"misses", Value(0)},
      {"hits", Value(0)},
      {"rating", Value(0)},
      {"ratingName", Value("")},
      {"ratingFC", Value("")},
      {"version", Value(trimmed(MainMenuState::veltrumEngineVersion))},
      {"inGameOver", Value(false)},
      {"mustHitSection", Value(false)},
      {"altAnim", Value(false)},
      {"gfSection", Value(false)},
      {"healthGainMult", ofPlay(&PlayState::healthGain)},
      {"healthLossMult", ofPlay(&PlayState::healthLoss)},
      {"instakillOnMiss", ofPlay(&PlayState::instakillOnMiss)},
      {"botPlay", ofPlay(&PlayState::cpuControlled)},
      {"practice", ofPlay(&PlayState::practiceMode)},
  };
  for (int lane = 0; lane < 4; ++lane)
    for (const char* name : {"defaultPlayerStrumX", "defaultPlayerStrumY", "defaultOpponentStrumX",
                             "defaultOpponentStrumY"})
      g.emplace_back(name + std::to_string(lane), Value(0));
  std::vector<std::pair<std::string, Value>> rest = {
      {"defaultBoyfriendX", ofPlay(&PlayState::BF_X)},
      {"defaultBoyfriendY", ofPlay(&PlayState::BF_Y)},
      {"defaultOpponentX", ofPlay(&PlayState::DAD_X)},
      {"defaultOpponentY", ofPlay(&PlayState::DAD_Y)},
      {"defaultGirlfriendX", ofPlay(&PlayState::GF_X)},
      {"defaultGirlfriendY", ofPlay(&PlayState::GF_Y)},
      {"boyfriendName", songField("player1")},
      {"dadName", songField("player2")},
      {"gfName", songField("player3")},
      {"downscroll", Value(ClientPrefs::downScroll)},
      {"middlescroll", Value(ClientPrefs::middleScroll)},
      {"framerate", Value(ClientPrefs::framerate)},
      {"ghostTapping", Value(ClientPrefs::ghostTapping)},
      {"hideHud", Value(ClientPrefs::hideHud)},
      {"timeBarType", Value(ClientPrefs::timeBarType)},
      {"scoreZoom", Value(ClientPrefs::scoreZoom)},
      {"cameraZoomOnBeat", Value(ClientPrefs::camZooms)},
      {"flashingLights", Value(ClientPrefs::flashing)},
      {"noteOffset", Value(ClientPrefs::noteOffset)},
      {"healthBarAlpha", Value(ClientPrefs::healthBarAlpha)},
      {"noResetButton", Value(ClientPrefs::noReset)},
      {"lowQuality", Value(ClientPrefs::lowQuality)},
  };
  for (auto& entry : rest) g.push_back(std::move(entry));
  return g;
}

void GroovakLua::installAsLoader() {
  SongScript::installLoader([](const std::string& path) -> Ref<SongScript> { return make<GroovakLua>(path); });
}

RT_REFLECT(GroovakLua, "GroovakLua") {
  // Read-only: one script must not change what every event's answer means.
  c.constant("Function_Stop", Value(GroovakLua::Function_Stop));
  c.constant("Function_Continue", Value(GroovakLua::Function_Continue));
  c.field("accessedProps", &GroovakLua::accessedProps);
  c.method("getBool", static_cast<bool (GroovakLua::*)(const std::string&)>(&GroovakLua::getBool));
  c.method("luaTrace", &GroovakLua::luaTrace, {false, false});
  c.staticMethod("getInstance", &GroovakLua::getInstance);
}

// What a hostile mod script can no longer do to song play, one class of
// fault per test: null or a value of another kind written into an object
// the game works through (every such place the registry knows, reached as
// scripts reach them), scripts that start themselves without end, values
// kept in the game past the script's bound, texts whose picture would pass
// the texture bound, a broken script added again and again, and many
// scripts each within its own bound taking a frame together. Each is
// refused with a line, and song play's next frames come.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "ModchartText.h"
#include "ScriptBudget.h"
#include "ScriptTime.h"
#include "SongScripts.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

using platform::rt::ClassInfo;
using platform::rt::HeldObject;
using platform::rt::make;
using platform::rt::Object;
using platform::rt::Reflection;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr const char* kRunner = R"lua(
  function run(code) assert(loadstring(code))() return true end
)lua";

class ScriptHostBoundsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    GroovakLua::installAsLoader();
    savedBudget = ScriptBudget::limits();
    savedTime = ScriptTime::limits();
    savedScripts = SongScripts::limits();
  }
  void TearDown() override {
    ScriptBudget::limits() = savedBudget;
    ScriptTime::limits() = savedTime;
    SongScripts::limits() = savedScripts;
    luatest::LuaTest::TearDown();
  }
  static bool run(GroovakLua& s, const std::string& code) { return s.call("run", args({Value(code)})) == Value(true); }
  static int tracesContaining(const std::string& part) {
    return static_cast<int>(std::count_if(gametest::traces().begin(), gametest::traces().end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }
  static std::string allTraces() {
    std::string out;
    for (const std::string& line : gametest::traces()) out += line + "\n";
    return out;
  }
  int screenLinesContaining(const std::string& part) const {
    int n = 0;
    for (const auto& line : play->luaDebugGroup->members)
      n += line && line->get_text().find(part) != std::string::npos;
    return n;
  }
  // True when song play is still the screen and its next frames come.
  bool nextFramesCome() {
    auto counter = script("t/frames.lua", "n = 0 function onUpdate() n = n + 1 end function count() return n end");
    game.frames(2);
    return flixel::FlxG::get_state() == play && counter->call("count", args()) == Value(2);
  }
  size_t running(const std::string& path) const {
    return static_cast<size_t>(std::count_if(play->luaArray.begin(), play->luaArray.end(),
                                             [&](const Ref<SongScript>& s) { return s && s->scriptName == path; }));
  }

  ScriptBudget::Limits savedBudget;
  ScriptTime::Limits savedTime;
  SongScripts::Limits savedScripts;
};

// -- Objects the game works through -------------------------------------------------------

// A place that holds an object and may not be written null: found by the
// registry, not by a list of names.
struct RequiredPlace {
  Value owner;  // an object, or a class for a static
  std::string name;
  HeldObject held;
  std::string where;
};

void collectFields(const Value& owner, const std::string& where, int depth, std::set<const void*>& seen,
                   std::vector<RequiredPlace>& places) {
  Ref<Object> o = owner.asObject();
  if (!o || owner.isArray() || owner.isRecord() || owner.isIntMap() || !seen.insert(o.get()).second) return;
  const ClassInfo& c = o->get_class();
  for (const std::string& name : c.fieldNames()) {
    const platform::rt::FieldInfo* f = c.findField(name);
    if (!f || !f->held || !f->set) continue;
    if (!f->held.nullable) places.push_back({owner, name, f->held, where + "." + name});
    if (depth > 0) collectFields(f->get(*o), where + "." + name, depth - 1, seen, places);
  }
}

// Song play's fields and theirs, and every class's statics with their objects' fields.
std::vector<RequiredPlace> requiredPlaces(const Value& play) {
  std::vector<RequiredPlace> places;
  std::set<const void*> seen;
  collectFields(play, "PlayState.instance", 1, seen, places);
  for (const ClassInfo* c : platform::rt::ClassRegistry::all())
    for (const std::string& name : c->staticNames()) {
      const platform::rt::StaticFieldInfo* s = c->findStatic(name);
      if (!s || !s->held || !s->set) continue;
      if (!s->held.nullable) places.push_back({Value::ofClass(*c), name, s->held, c->get_name() + "." + name});
      collectFields(s->get(), c->get_name() + "." + name, 0, seen, places);
    }
  return places;
}

// An object of a class the place does not hold, or null when it holds any.
Value foreignObject(const HeldObject& held) {
  for (Value candidate : {Value(make<flixel::util::FlxTimer>()), Value(make<platform::rt::Array>())})
    if (!held.accepts(candidate)) return candidate;
  return Value();
}

// The message of what `write` throws, or empty when it throws nothing.
template <class F>
std::string refusalOf(F&& write) {
  try {
    write();
  } catch (const platform::rt::Error& e) {
    return e.get_message();
  }
  return "";
}

TEST_F(ScriptHostBoundsTest, EveryRequiredObjectRefusesNullAndOtherKinds) {
  startPlay();
  game.frames(2);
  const std::vector<RequiredPlace> places = requiredPlaces(Value(play));
  // The engine's hubs are among them, found as any other place.
  auto has = [&](const std::string& where) {
    return std::any_of(places.begin(), places.end(), [&](const RequiredPlace& p) { return p.where == where; });
  };
  for (const char* hub : {"flixel.FlxG.sound", "flixel.FlxG.cameras", "flixel.FlxG.bitmap", "flixel.FlxG.signals",
                          "flixel.FlxG.plugins", "flixel.FlxG.keys", "PlayState.instance.boyfriend",
                          "PlayState.instance.modchartSprites", "PlayState.instance.boyfriend.scale"})
    EXPECT_TRUE(has(hub)) << hub;
  ASSERT_GT(places.size(), 200u);
  std::printf("required places reached from song play: %zu\n", places.size());
  for (const RequiredPlace& place : places) {
    SCOPED_TRACE(place.where);
    const Value before = Reflection::getMember(place.owner, place.name);
    // The way scripts write (setProperty, setPropertyFromClass, the group functions) ...
    EXPECT_NE(refusalOf([&] { GroovakLua::writeMember(place.owner, place.name, Value()); })
                  .find("Cannot write null into \"" + place.name + "\""),
              std::string::npos);
    EXPECT_FALSE(refusalOf([&] { GroovakLua::writeMember(place.owner, place.name, Value(7)); }).empty());
    // ... and any other writer by name (tweens, the console).
    EXPECT_FALSE(refusalOf([&] { Reflection::setMember(place.owner, place.name, Value()); }).empty());
    if (Value foreign = foreignObject(place.held); !foreign.isNull()) {
      EXPECT_NE(refusalOf([&] { Reflection::setMember(place.owner, place.name, foreign); }).find(", which holds a "),
                std::string::npos);
    }
    EXPECT_TRUE(Reflection::getMember(place.owner, place.name) == before) << "the place keeps what it held";
  }
  EXPECT_TRUE(nextFramesCome());
}

TEST_F(ScriptHostBoundsTest, ScriptsWritingNullIntoTheGameAreRefusedWithALine) {
  startPlay();
  auto sound = flixel::FlxG::sound;
  struct Case {
    const char* code;
    const char* line;
  };
  const Case cases[] = {
      {"setPropertyFromClass('flixel.FlxG', 'sound', nil)", "Cannot write null into \"sound\" of flixel.FlxG"},
      {"setPropertyFromClass('flixel.FlxG', 'cameras', {})", "Cannot write a table into \"cameras\""},
      {"setPropertyFromClass('flixel.FlxG', 'keys', 'text')", "Cannot write text into \"keys\""},
      {"setProperty('boyfriend.scale', nil)", "Cannot write null into \"scale\""},
      {"setProperty('camGame', nil)", "Cannot write null into \"camGame\" of PlayState"},
      {"setProperty('modchartSprites', nil)", "Cannot write null into \"modchartSprites\" of PlayState"},
      {"setPropertyFromGroup('strumLineNotes', 0, 'animation', nil)", "Cannot write null into \"animation\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    gametest::traces().clear();
    // A script of its own each: a failing event is traced once.
    auto s = script("t/nulls.lua", kRunner);
    EXPECT_FALSE(run(*s, c.code));
    EXPECT_EQ(tracesContaining(c.line), 1) << allTraces();
    EXPECT_TRUE(nextFramesCome());
    EXPECT_FALSE(s->get_closed());
  }
  EXPECT_EQ(flixel::FlxG::sound, sound);
  // What a class can do without still takes null, as before.
  auto s = script("t/nulls.lua", kRunner);
  EXPECT_TRUE(run(*s, "setProperty('boyfriend.shader', nil) setProperty('camGame.target', nil) "
                      "setProperty('boyfriend.clipRect', nil)"))
      << allTraces();
}

// -- Scripts starting scripts -----------------------------------------------------------------

TEST_F(ScriptHostBoundsTest, ScriptsStartingThemselvesAreBounded) {
  SongScripts::limits().running = 24;
  startPlay();
  auto s = script("t/starter.lua", kRunner);
  const int depth = SongScripts::limits().startDepth;

  // Adding itself in its own onCreate, past the running check: nested once per level.
  gametest::writeFile("mods/self.lua", "function onCreate() addLuaScript('self', true) end");
  ASSERT_TRUE(run(*s, "addLuaScript('self')"));
  EXPECT_EQ(running("mods/self.lua"), static_cast<size_t>(depth));
  EXPECT_EQ(tracesContaining("Script not started: self.lua: scripts started from a script's start-up nest at "
                             "most " + std::to_string(depth) + " deep"),
            1)
      << allTraces();
  EXPECT_TRUE(nextFramesCome());

  // Without the skip, a script whose start-up runs counts as running.
  play->luaArray.clear();
  s = script("t/starter.lua", kRunner);
  gametest::traces().clear();
  gametest::writeFile("mods/once.lua", "function onCreate() luaDebugMode = true addLuaScript('once') end");
  ASSERT_TRUE(run(*s, "addLuaScript('once')"));
  EXPECT_EQ(running("mods/once.lua"), 1u);
  EXPECT_EQ(tracesContaining("The script \"mods/once.lua\" is already running!"), 1) << allTraces();

  // Adding itself every frame: the copies double each frame until the song's bound.
  gametest::writeFile("mods/grow.lua", "function onUpdate() addLuaScript('grow', true) end");
  ASSERT_TRUE(run(*s, "addLuaScript('grow')"));
  game.frames(8);
  EXPECT_LE(play->luaArray.size(), SongScripts::limits().running);
  EXPECT_GE(running("mods/grow.lua"), SongScripts::limits().running - 4);
  EXPECT_EQ(tracesContaining("the song already runs 24 scripts"), 1) << "said once";
  bool shown = screenLinesContaining("Script not started: grow.lua: the song already runs 24 scripts") == 1;
  EXPECT_TRUE(shown) << "on screen too";
  EXPECT_EQ(flixel::FlxG::get_state(), play);
}

TEST_F(ScriptHostBoundsTest, TheSongsFoldersStartABoundedNumberOfScripts) {
  SongScripts::limits().fromFolders = 10;
  for (int i = 0; i < 40; ++i)
    gametest::writeFile("mods/scripts/many" + std::to_string(i) + ".lua", "function onCreate() end");
  gametest::traces().clear();
  startPlay();
  size_t fromFolder = 0;
  for (const auto& s : play->luaArray) fromFolder += s && s->scriptName.rfind("mods/scripts/many", 0) == 0;
  EXPECT_EQ(fromFolder, 10u);
  EXPECT_EQ(tracesContaining("Only the first 10 script files of the song's folders are started: 30 more are left out"),
            1)
      << allTraces();
  EXPECT_TRUE(nextFramesCome());
  for (int i = 0; i < 40; ++i) std::remove(("mods/scripts/many" + std::to_string(i) + ".lua").c_str());
}

// -- Values kept in the game ------------------------------------------------------------------

TEST_F(ScriptHostBoundsTest, ValuesKeptInTheGameCountAgainstTheBound) {
  ScriptBudget::limits().perScript[ScriptBudget::HostBytes] = 1 << 20;
  ScriptBudget::limits().total[ScriptBudget::HostBytes] = 3 << 19;
  startPlay();
  const char* runners = R"lua(
    function run(code) assert(loadstring(code))() return true end
    runA, runB, runC, runD, runE, runF = run, run, run, run, run, run
  )lua";
  auto s = script("t/hoard.lua", runners);
  auto held = [&] { return s->get_account()->held[ScriptBudget::HostBytes]; };
  // An array the game holds, written element by element as the group functions do.
  auto array = make<platform::rt::Array>();
  s->addCallback("keepInArray", platform::rt::Callable::dynamic([array](std::span<const Value> a) -> Value {
    GroovakLua::writeElement(Value(array), a[0].asInt(), a[1]);
    return Value();
  }));
  const std::string bound = "this script's values in the game would hold more than 1048576 bytes";
  struct Case {
    const char* what;
    const char* event;
    const char* code;  // past the bound in its last call
  };
  const Case cases[] = {
      {"texts into the chart", "A",
       "setPropertyFromClass('PlayState', 'SONG.a', string.rep('x', 600000)) "
       "setPropertyFromClass('PlayState', 'SONG.b', string.rep('x', 600000))"},
      {"a table into the chart", "B", "setPropertyFromClass('PlayState', 'SONG.t', {string.rep('x', 2^19)})"},
      {"fields without end", "C",
       "local v = string.rep('z', 300) for i = 1, 100000 do setPropertyFromClass('PlayState', 'SONG.f' .. i, v) end"},
      {"the game's text", "D", "setTextString('scoreTxt', string.rep('x', 600000)) setRatingName(string.rep('x', 600000))"},
      {"an array of the game", "E", "for i = 0, 200 do keepInArray(i, string.rep('x', 10000)) end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::traces().clear();
    // Run as an event of its own: a failing event is traced once.
    EXPECT_NE(s->call(std::string("run") + c.event, args({Value(c.code)})), Value(true)) << "the write past the bound raises";
    EXPECT_EQ(tracesContaining(bound), 1) << allTraces();
    EXPECT_LE(held(), 1 << 20);
    EXPECT_TRUE(nextFramesCome());
  }
  // Nothing was written past the bound.
  EXPECT_TRUE(PlayState::SONG.get("b").isNull());
  EXPECT_LT(play->ratingName.size(), 600000u);
  // A script that goes gives back what it kept.
  play->luaArray.clear();
  s = nullptr;
  EXPECT_EQ(ScriptBudget::totalHeld(ScriptBudget::HostBytes), 0);
  s = script("t/hoard.lua", runners);
  // Writing the same place again replaces what it counted; each new field counts.
  EXPECT_TRUE(run(*s, "for i = 1, 20 do setPropertyFromClass('PlayState', 'SONG.same', string.rep('y', 300000)) end"))
      << allTraces();
  EXPECT_LT(held(), 400000);
  EXPECT_TRUE(run(*s, "setPropertyFromClass('PlayState', 'SONG.same', 'short')"));
  EXPECT_LT(held(), 1000) << "a short text in its place counts little";
  EXPECT_TRUE(run(*s, "for i = 1, 100 do setPropertyFromClass('PlayState', 'SONG.n' .. i, i) end"));
  EXPECT_GE(held(), 100 * ScriptBudget::PLACE_BYTES);
  // What a holder kept goes with it.
  EXPECT_TRUE(run(*s, "setPropertyFromClass('PlayState', 'SONG.box', {x = 1}) "
                      "setPropertyFromClass('PlayState', 'SONG.box.big', string.rep('y', 900000))"))
      << allTraces();
  EXPECT_TRUE(run(*s, "setPropertyFromClass('PlayState', 'SONG.box', nil) "
                      "setPropertyFromClass('PlayState', 'SONG.other', string.rep('z', 900000))"))
      << "the dropped table's text counts no more: " << allTraces();
  // A tag the song would keep as a key is bounded too.
  gametest::traces().clear();
  EXPECT_NE(s->call("runF", args({Value("makeLuaSprite(string.rep('t', 2000), '', 0, 0)")})), Value(true));
  EXPECT_EQ(tracesContaining("makeLuaSprite: a tag of 2000 bytes is refused (at most 1024)"), 1) << allTraces();
}

// -- Texts and the texture bound ---------------------------------------------------------------

TEST_F(ScriptHostBoundsTest, APicturePastTheTextureBoundIsCut) {
  const int32_t side = flixel::text::FlxText::maxPictureSide();
  const double most = flixel::text::FlxText::MAX_PICTURE_PIXELS;
  struct Row {
    double width, height;
    bool cut;
  };
  const double atBound = std::floor(most / side);
  const Row rows[] = {
      {100, 20, false},
      {double(side), atBound, false},
      {double(side) + 1, 10, true},
      {10, double(side) + 1, true},
      {double(side), atBound + 1, true},
      {98644, 4915, true},
      {1e300, 1e300, true},
      {-5, 10, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    auto picture = flixel::text::FlxText::pictureSize(row.width, row.height);
    EXPECT_EQ(picture.cut, row.cut);
    EXPECT_LE(picture.width, side);
    EXPECT_LE(picture.height, side);
    EXPECT_LE(picture.width * picture.height, most);
  }
  // One line of forty letters at 4096: 98644 pixels wide, drawn cut, said once.
  gametest::traces().clear();
  auto text = make<flixel::text::FlxText>(0, 0, 0, std::string(40, 'W'), 4096);
  EXPECT_NO_THROW(text->draw());
  ASSERT_TRUE(text->graphic);
  EXPECT_LE(text->graphic->width, side);
  EXPECT_LE(double(text->graphic->width) * text->graphic->height, most);
  text->set_text(std::string(41, 'W'));
  EXPECT_NO_THROW(text->draw());
  EXPECT_EQ(tracesContaining("pixels is cut to"), 1) << allTraces();
  // Sizes past the bound are held at it; a field lays out a bounded number of characters.
  EXPECT_EQ(text->set_size(100000), flixel::text::FlxText::MAX_SIZE);
  const std::string tenMiB(10 << 20, 'x');
  auto longText = make<flixel::text::FlxText>(0, 0, 1280, tenMiB, 16);
  EXPECT_EQ(size_t(longText->textField->get_length()), platform::display::TextField::MAX_CHARACTERS);
  EXPECT_EQ(longText->get_text().size(), tenMiB.size()) << "the text itself is kept";
  EXPECT_NO_THROW(longText->draw());
}

TEST_F(ScriptHostBoundsTest, AScriptsTextPastItsPixelsKeepsItsPicture) {
  ScriptBudget::limits().perScript[ScriptBudget::Pixels] = 4 << 20;
  startPlay();
  auto s = script("t/texts.lua", kRunner);
  gametest::traces().clear();
  // The size's own bound holds ...
  ASSERT_TRUE(run(*s, "makeLuaText('big', string.rep('W', 40), 0, 0, 0) addLuaText('big') setTextSize('big', 4096)"))
      << allTraces();
  game.frames(2);
  auto big = play->modchartTexts->find("big")->as<ModchartText>();
  ASSERT_TRUE(big);
  EXPECT_EQ(big->get_size(), flixel::text::FlxText::MAX_SIZE);
  // ... and the picture it would make (cut to 8192 x 256) passes the script's pixels: the old one stays.
  EXPECT_LT(big->graphic->width, 2000);
  EXPECT_EQ(tracesContaining("A text keeps its picture"), 1) << allTraces();
  EXPECT_EQ(screenLinesContaining("A text keeps its picture"), 1);
  // A size written by name past any bound draws too.
  EXPECT_TRUE(run(*s, "setProperty('big.size', 1000000) setProperty('scoreTxt.size', 100000)"));
  EXPECT_TRUE(nextFramesCome());
  EXPECT_EQ(tracesContaining("A text keeps its picture"), 1) << "once per text";
}

TEST_F(ScriptHostBoundsTest, NoExceptionOfAHostFunctionEndsTheGame) {
  startPlay();
  auto s = script("t/host.lua", R"lua(
    function try(name) local ok, e = pcall(_G[name]) return tostring(ok) .. ' ' .. tostring(e) end
  )lua");
  s->addCallback("throwsAnInt", platform::rt::Callable::dynamic([](std::span<const Value>) -> Value { throw 42; }));
  s->addCallback("throwsAnError", platform::rt::Callable::dynamic(
                                      [](std::span<const Value>) -> Value { throw platform::rt::Error("no"); }));
  EXPECT_NE(s->call("try", args({Value("throwsAnInt")})).asString().find("false"), std::string::npos);
  EXPECT_NE(s->call("try", args({Value("throwsAnInt")})).asString().find("the host function failed"), std::string::npos);
  EXPECT_NE(s->call("try", args({Value("throwsAnError")})).asString().find("no"), std::string::npos);
  EXPECT_TRUE(nextFramesCome());
}

// -- Failing scripts and their boxes --------------------------------------------------------

TEST_F(ScriptHostBoundsTest, AFailingScriptIsBoxedOnceAndNeverInPlay) {
  // Broken files of the song's folder: a box each while the song is made, a few at most.
  for (int i = 0; i < 5; ++i) gametest::writeFile("mods/scripts/broken" + std::to_string(i) + ".lua", "function (");
  startPlay();
  EXPECT_EQ(luatest::alerts().size(), 3u);
  EXPECT_EQ(screenLinesContaining("Error on .LUA script! mods/scripts/broken"), 2) << "the rest on screen";
  for (int i = 0; i < 5; ++i) std::remove(("mods/scripts/broken" + std::to_string(i) + ".lua").c_str());

  // Added every frame once the song plays: no box, one line on screen, the rest in the log.
  luatest::alerts().clear();
  gametest::traces().clear();
  gametest::writeFile("mods/bad.lua", "function onCreate(");
  auto s = script("t/adder.lua", "function onUpdate() addLuaScript('bad', true) end");
  game.frames(30);
  EXPECT_TRUE(luatest::alerts().empty());
  EXPECT_EQ(screenLinesContaining("Error on .LUA script! mods/bad.lua"), 1);
  EXPECT_GE(tracesContaining("Error on .LUA script! mods/bad.lua"), 30);

  // Outside song play the same failure again is boxed once.
  play->luaArray.clear();
  play = nullptr;
  game.show(make<flixel::FlxState>());
  luatest::alerts().clear();
  make<GroovakLua>("mods/bad.lua");
  make<GroovakLua>("mods/bad.lua");
  EXPECT_EQ(luatest::alerts().size(), 0u) << "told already while the song played";
  gametest::writeFile("mods/worse.lua", "function onCreate(");
  make<GroovakLua>("mods/worse.lua");
  make<GroovakLua>("mods/worse.lua");
  EXPECT_EQ(luatest::alerts().size(), 1u);
}

// -- One budget for a frame's scripts ---------------------------------------------------------

TEST_F(ScriptHostBoundsTest, AFramesScriptsShareOneBudget) {
  ScriptTime::limits().frameSeconds = 0.3;
  startPlay();
  std::vector<Ref<GroovakLua>> heavy;
  // Each within its own bound (0.5 s an entry here), eight together would take 4 s.
  for (int i = 0; i < 8; ++i)
    heavy.push_back(script("t/heavy" + std::to_string(i) + ".lua",
                           "function onUpdate() local t = os.clock() while os.clock() - t < 0.45 do end end"));
  auto light = script("t/light.lua", "n = 0 function onUpdate() n = n + 1 end function count() return n end");
  gametest::traces().clear();
  const auto started = std::chrono::steady_clock::now();
  game.frames(1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("a frame of eight heavy scripts: %.2f s (their own bounds allow %.1f s)\n", seconds, 8 * 0.5);
  const int stopped = static_cast<int>(std::count_if(heavy.begin(), heavy.end(), [](auto& h) { return h->get_closed(); }));
  EXPECT_GE(stopped, 7) << allTraces();
  EXPECT_GE(tracesContaining("ran too long in onUpdate (the song's scripts together took 0.3 s of one frame, and "
                             "this one its share)"),
            6)
      << allTraces();
  EXPECT_LT(ScriptTime::frameSeconds() + seconds, 3.0) << "far below the eight bounds";
  EXPECT_FALSE(light->get_closed()) << "a light script beside them keeps running";
  game.frames(3);
  EXPECT_EQ(light->call("count", args()), Value(4));
}

}  // namespace

// What a hostile chart or script costs song play, each bounded: the save a
// script fills the way scripts write it, chart events taken from the front
// however many wait, characters kept for "Change Character" events drawn at
// no cost, and camera effects past their bound refused, with the updates
// of effects that show nowhere dropped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CameraShaders.h"
#include "Conductor.h"
#include "LuaTestSupport.h"
#include "ModchartSprite.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Reflection.h"
#include "platform/storage/SharedObject.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

constexpr const char* kProbe = R"lua(
  function run(code) assert(loadstring(code))() end
  function answer(code) return assert(loadstring(code))() end
)lua";

// Counts the "onEvent" calls it gets and checks they come in order.
struct EventCounter : SongScript {
  EventCounter() : SongScript("counter.lua") {}
  Value call(const std::string& event, const Ref<Array>& args) override {
    if (event != "onEvent" || !args || args->items.size() < 2) return Value(Function_Continue);
    if (args->items[1].toString() != std::to_string(fired)) outOfOrder = true;
    ++fired;
    if (onFired) onFired(fired);
    return Value(Function_Continue);
  }
  int fired = 0;
  bool outOfOrder = false;
  std::function<void(int)> onFired;
};

// The quads the camera was given since its stack was last cleared.
int quadsOn(flixel::FlxCamera& camera) {
  int quads = 0;
  for (auto* item = camera._headOfDrawStack.get(); item; item = item->next.get())
    if (auto* batch = dynamic_cast<flixel::graphics::tile::FlxDrawQuadsItem*>(item))
      quads += static_cast<int>(batch->transforms.size() / 6);
  return quads;
}

class SongPlayBoundsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    GroovakLua::installAsLoader();
  }
  void started(const Value& song = luatest::chart("scripted", "[90000, 0, 0]")) {
    startPlay(song);
    for (int i = 0; i < 200 && play->get_subState(); ++i) game.frame();
    probe = script("t/bounds.lua", kProbe);
  }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  Value answer(const std::string& code) { return probe->call("answer", args({Value(code)})); }

  Ref<GroovakLua> probe;
};

}  // namespace

// The save as scripts write it (FlxG.save.data through
// setPropertyFromClass): a write past its bound is a script error saying
// why, the save keeps what it had, and what the game writes reads back.
TEST_F(SongPlayBoundsTest, AScriptFillsTheSaveOnlyWithinItsBound) {
  gametest::SettingsSlots slots;
  started();
  run("setPropertyFromClass('flixel.FlxG', 'save.data.level', 3)");
  EXPECT_EQ(slots.data()->get("level").asInt(), 3) << "a small write is made";
  const std::string refused = answer(
      "local ok, err = pcall(setPropertyFromClass, 'flixel.FlxG', 'save.data.junk', string.rep('x', 17 * 1024 * 1024))"
      " return ok and 'written' or tostring(err)").toString();
  EXPECT_NE(refused.find("The save does not take \"junk\" from a script"), std::string::npos) << refused;
  EXPECT_FALSE(slots.data()->has("junk"));
  const std::string bytes = answer(
      "local ok, err = pcall(setPropertyFromClass, 'flixel.FlxG', 'save.data.name', '\\255\\254')"
      " return ok and 'written' or tostring(err)").toString();
  EXPECT_NE(bytes.find("not UTF-8"), std::string::npos) << bytes;
  ASSERT_TRUE(flixel::FlxG::save->flush());
  gametest::SettingsSlots::forget();
  gametest::SettingsSlots::bind();
  EXPECT_EQ(slots.data()->get("level").asInt(), 3) << "the next start reads the save back";
}

// 300,000 events 0.01 ms apart all fire, in order and once each, as the
// song reaches them; the list stays the scripts' by name, and an event that
// empties it (as KillNotes does) stops the rest.
TEST_F(SongPlayBoundsTest, ChartEventsLeaveFromTheFrontInOrder) {
  started();
  auto counter = make<EventCounter>();
  play->luaArray.push_back(counter);
  constexpr int kEvents = 300000;
  for (int i = 0; i < kEvents; ++i)
    play->eventNotes.push_back(
        Value(Array::of({Value(i * 0.01), Value("Ping"), Value(std::to_string(i)), Value("")})));
  Conductor::songPosition = -1;
  play->checkEventNote();
  EXPECT_EQ(counter->fired, 0);
  EXPECT_EQ(Reflection::getPath(Value(play), "eventNotes.length").asInt(), kEvents);
  int frames = 0;
  while (!play->eventNotes.empty() && frames < 1000) {
    Conductor::songPosition += 1000.0 / 60;
    play->checkEventNote();
    ++frames;
  }
  EXPECT_EQ(counter->fired, kEvents);
  EXPECT_FALSE(counter->outOfOrder);
  EXPECT_EQ(frames, 181) << "taken as the song reaches them";

  counter->fired = 0;
  for (int i = 0; i < 100; ++i)
    play->eventNotes.push_back(Value(Array::of({Value(0.0), Value("Ping"), Value(std::to_string(i)), Value("")})));
  counter->onFired = [this](int fired) {
    if (fired == 10) play->KillNotes();
  };
  play->checkEventNote();
  EXPECT_EQ(counter->fired, 10);
  EXPECT_TRUE(play->eventNotes.empty());

  Reflection::setField(*play, "eventNotes", Value(Array::of({Value(Array::of({Value(5.0), Value("Named")}))})));
  ASSERT_EQ(play->eventNotes.size(), 1u) << "written whole by name";
  EXPECT_EQ(SongNotes::textOf(play->eventNotes.front(), 1), "Named");
  play->luaArray.clear();
}

// Characters kept for "Change Character" events wait at alpha 0.00001 and
// are not drawn (no pixel would change), however many a chart names; the
// one switched to draws again, and a kept one a shader could show draws.
TEST_F(SongPlayBoundsTest, CharactersKeptForChangesCostNoDrawing) {
  std::string events;
  const char* slots[] = {"bf", "dad", "gf"};
  for (int i = 0; i < 60; ++i)
    events += std::string(i ? ", " : "") + "[" + std::to_string(50000 + i) + ", [[\"Change Character\", \"" +
              slots[i % 3] + "\", \"kept-" + std::to_string(i) + "\"]]]";
  Value song = luatest::chart("scripted", "[90000, 0, 0]");
  song.set("events", platform::rt::Json::parse("[" + events + "]"));
  started(song);
  ASSERT_EQ(play->boyfriendMap->size(), 20);
  ASSERT_EQ(play->dadMap->size(), 20);
  // The quads the player's group gives its camera, batched as the game's
  // hardware drawing batches them.
  auto drawnQuads = [&] {
    const bool tile = flixel::FlxG::renderTile, blit = flixel::FlxG::renderBlit;
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
    play->camGame->clearDrawStack();
    play->boyfriendGroup->draw();
    flixel::FlxG::renderTile = tile;
    flixel::FlxG::renderBlit = blit;
    const int quads = quadsOn(*play->camGame);
    play->camGame->clearDrawStack();
    return quads;
  };
  const int current = drawnQuads();
  EXPECT_EQ(current, 1) << "the player alone is drawn";
  std::vector<Ref<Character>> kept;
  for (const auto& member : play->boyfriendGroup->group->members)
    if (auto character = member.cast<Character>(); character && character != play->boyfriend)
      kept.push_back(character);
  ASSERT_EQ(kept.size(), 20u);
  for (const auto& character : kept) EXPECT_DOUBLE_EQ(character->get_alpha(), 0.00001);

  kept[0]->shader = make<flixel::graphics::tile::FlxGraphicsShader>();
  EXPECT_EQ(drawnQuads(), current + 1) << "its own shader could show it";
  kept[0]->shader = nullptr;
  for (const auto& character : kept) character->set_alpha(0.01);
  EXPECT_EQ(drawnQuads(), current + 20) << "faint but seen: drawn";
  for (const auto& character : kept) character->set_alpha(0.00001);

  play->triggerEventNote("Change Character", "bf", "kept-3");
  EXPECT_EQ(play->boyfriend->curCharacter, "kept-3");
  EXPECT_EQ(drawnQuads(), current) << "the new player is drawn, the old one waits unseen";
}

// Past CameraShaders::MAX_CAMERA_EFFECTS together the cameras take no
// more effects (said once), and a refused effect leaves no update behind;
// clearing a camera makes room. An object's effect replaced by a newer one
// shows nowhere: its update goes, so effects put on an object again and
// again add no work.
TEST_F(SongPlayBoundsTest, CameraEffectsPastTheirBoundAreRefusedOnce) {
  started();
  const size_t base = play->shaderUpdates.size();
  run("local cams = {'game', 'hud', 'other'} for i = 1, 24 do addGrainEffect(cams[i % 3 + 1], 1, 1) end");
  const size_t held = play->camGameShaders.size() + play->camHUDShaders.size() + play->camOtherShaders.size();
  EXPECT_EQ(held, CameraShaders::MAX_CAMERA_EFFECTS);
  EXPECT_EQ(play->shaderUpdates.size(), base + CameraShaders::MAX_CAMERA_EFFECTS);
  const std::string line = "The cameras show " + std::to_string(CameraShaders::MAX_CAMERA_EFFECTS) +
                           " effects at most: further ones are left out until a camera is cleared";
  EXPECT_EQ(gametest::countTraces(line), 1);
  run("clearEffects('hud'); addGrainEffect('hud', 1, 1)");
  EXPECT_EQ(play->camHUD->get_filters().size(), 1u) << "room again once a camera is cleared";

  auto lamp = make<ModchartSprite>(0, 0);
  play->modchartSprites->set("lamp", Value(lamp));
  const size_t before = play->shaderUpdates.size();
  for (int i = 0; i < 20; ++i) run("addGlitchEffect('lamp')");
  EXPECT_EQ(play->shaderUpdates.size(), before + 1) << "only the effect the sprite shows keeps its update";
  ASSERT_TRUE(lamp->shader);
  play->modchartSprites->remove("lamp");
  lamp = nullptr;
  run("addGlitchEffect('dad')");
  EXPECT_EQ(play->shaderUpdates.size(), before + 1) << "a gone object's effect goes too";
}

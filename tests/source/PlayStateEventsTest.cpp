// The built-in chart events run through triggerEventNote on a fixture play
// state (values as the chart gives them, blank and unreadable ones
// included), the three camera shader operations over the cameras' filter
// lists, and a fixture chart carrying all thirteen built-in events played
// to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "ModchartSprite.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "SongScript.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRandom.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Json.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace playstate_events_test {

// A chart at 120 bpm and scroll speed 1.5 on a stage without props.
Value eventsChart(const std::string& stage = "nowhere", const std::string& events = "") {
  // The events argument is the inside of a JSON array, and when it is empty the key is left out
  // altogether. The single note at 3000 lies behind all event times used below. "gfVersion" is
  // "bf", so the girlfriend side has the same animations as the player.
  return platform::rt::Json::parse(
      "{\"song\": \"Events\", \"bpm\": 120, \"speed\": 1.5, \"needsVoices\": false, \"validScore\": false,"
      " \"player1\": \"bf\", \"player2\": \"bf\", \"gfVersion\": \"bf\", \"stage\": \"" + stage + "\"" +
      (events.empty() ? "" : ", \"events\": [" + events + "]") +
      ", \"notes\": [{\"sectionNotes\": [[3000, 0, 0]], \"mustHitSection\": true, \"gfSection\": false},"
      " {\"sectionNotes\": [], \"mustHitSection\": false, \"gfSection\": false}]}");
}

// Records the "onEvent" calls it gets.
struct EventLog : SongScript {
  // The vector is borrowed and must outlive the script. The fixture destroys log before game, so
  // each test empties luaArray at its end.
  explicit EventLog(std::vector<std::string>* log) : SongScript("events.lua"), log(log) {}
  Value call(const std::string& event, const Ref<Array>& args) override {
    // Other events are ignored, so the log holds triggered chart events only, in the order in
    // which they were raised.
    if (event == "onEvent" && args) {
      std::string line;
      // Values are joined with "|" and blank ones keep their place: "Set GF Speed" with two blank
      // values gives "Set GF Speed||".
      for (size_t i = 0; i < args->items.size(); ++i) line += (i ? "|" : "") + args->items[i].toString();
      log->push_back(line);
    }
    return Value(Function_Continue);
  }
  std::vector<std::string>* log;
};

// The smallest shader effect: an object with a field "shader".
struct TestEffect : platform::rt::Object {
  RT_DECLARE_CLASS(TestEffect, platform::rt::Object)
 public:
  // Made together with the effect, so two effects never share a shader and the tests can tell them
  // apart by pointer.
  Ref<flixel::graphics::tile::FlxGraphicsShader> shader = make<flixel::graphics::tile::FlxGraphicsShader>();
};

std::string animOf(const flixel::FlxSprite& sprite) {
  auto anim = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
  return anim ? anim->name : "<none>";
}

class PlayStateEventsTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    // A second character to switch to, with colours and an icon of its own.
    folder.writeCharacter("pico", "{\"image\": \"characters/BOYFRIEND\", \"scale\": 1, \"sing_duration\": 4,"
                                  " \"healthicon\": \"pico\", \"position\": [0, 0], \"camera_position\": [0, 0],"
                                  " \"flip_x\": false, \"no_antialiasing\": false, \"healthbar_colors\": [1, 2, 3],"
                                  " \"animations\": [" +
                                      gameplaytest::animEntry("idle", "BF idle dance") + ", " +
                                      gameplaytest::animEntry("idle-alt", "BF HEY") + ", " +
                                      gameplaytest::animEntry("cheer", "BF HEY") + "]}");
    // A fixed seed makes the random light colour the same on each run.
    flixel::FlxG::random->set_initialSeed(32);
    platform::rt::registerClass<TestEffect>();
  }
  void TearDown() override {
    // Both are static and would reach the next test.
    PlayState::SONG = Value();
    PlayState::curStage = "";
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  Ref<PlayState> play(const Value& song) {
    PlayState::SONG = song;
    // The log script joins only after the state has been shown, so it does not see what set-up
    // raises. Tests that need a script during set-up cannot use this helper.
    auto state = game.show(make<PlayState>());
    log.clear();
    state->luaArray.push_back(make<EventLog>(&log));
    return state;
  }
  screentest::ScreenTestGame game;
  std::vector<std::string> log;
};

}  // namespace playstate_events_test

RT_REFLECT(playstate_events_test::TestEffect, "playstate_events_test.TestEffect") {
  // Publishes the member under the name "shader", so that an effect can be read by field name
  // without its C++ type being known.
  c.field("shader", &playstate_events_test::TestEffect::shader);
}

namespace playstate_events_test {

TEST_F(PlayStateEventsTest, EachBuiltInEventActsOnItsValuesThenReachesTheScripts) {
  struct Case {
    const char* name;
    const char* value1;
    const char* value2;
    // Runs on the new state before the event, and may trigger events itself; check runs straight
    // after the event, with no frame in between.
    std::function<void(PlayState&)> before;
    std::function<void(PlayState&)> check;
    // Whether the event is expected to reach the scripts. It is false only for the scroll speed
    // change that a constant speed refuses.
    bool raised = true;
  };
  auto nothing = [](PlayState&) {};
  const std::vector<Case> cases = {
      {"Add Camera Zoom", "", "",
       [](PlayState& p) {
         p.camGame->set_zoom(1);
         p.camHUD->set_zoom(1);
       },
       [](PlayState& p) {
         // Blank values take the defaults, 0.015 for the game camera and 0.03 for the HUD, on top
         // of the zoom of 1 set before.
         EXPECT_DOUBLE_EQ(p.camGame->get_zoom(), 1.015);
         EXPECT_DOUBLE_EQ(p.camHUD->get_zoom(), 1.03);
       }},
      {"Add Camera Zoom", "0.1", "zoom",
       [](PlayState& p) {
         p.camGame->set_zoom(1);
         p.camHUD->set_zoom(1);
       },
       [](PlayState& p) {
         EXPECT_DOUBLE_EQ(p.camGame->get_zoom(), 1.1);
         EXPECT_DOUBLE_EQ(p.camHUD->get_zoom(), 1.03) << "unreadable: the default";
       }},
      {"Add Camera Zoom", "", "",
       [](PlayState& p) {
         // At 1.35 the game camera has reached the limit, and the event then leaves both cameras
         // alone: the HUD stays at 1 although it has room.
         p.camGame->set_zoom(1.35);
         p.camHUD->set_zoom(1);
       },
       [](PlayState& p) {
         EXPECT_DOUBLE_EQ(p.camGame->get_zoom(), 1.35);
         EXPECT_DOUBLE_EQ(p.camHUD->get_zoom(), 1);
       }},
      {"Screen Shake", "1, 0.05", "", nothing,
       [](PlayState& p) {
         // Each value is a pair of duration and intensity, the first for the game camera and the
         // second for the HUD.
         EXPECT_DOUBLE_EQ(p.camGame->_fxShakeDuration, 1);
         EXPECT_DOUBLE_EQ(p.camGame->_fxShakeIntensity, 0.05);
         EXPECT_DOUBLE_EQ(p.camHUD->_fxShakeDuration, 0) << "a blank value shakes nothing";
       }},
      {"Screen Shake", "2", "0.5, 0", nothing,
       [](PlayState& p) {
         EXPECT_DOUBLE_EQ(p.camGame->_fxShakeDuration, 0) << "no intensity";
         EXPECT_DOUBLE_EQ(p.camHUD->_fxShakeDuration, 0) << "intensity 0";
       }},
      {"Blammed Lights", "3", "", [](PlayState& p) { p.triggerEventNote("Blammed Lights", "3", ""); },
       [](PlayState& p) {
         // The light was put on with id 3 in the step before, so the second 3 acts as a switch.
         EXPECT_EQ(p.curLightEvent, 0) << "the same id again turns the lights off";
         ASSERT_TRUE(p.blammedLightsBlackTween) << "the overlay fades out";
       }},
      {"Blammed Lights", "9", "",
       [](PlayState& p) {
         p.triggerEventNote("Blammed Lights", "3", "");
         // Half visible counts as already showing, which is what makes the event set the overlay
         // to full at once instead of fading it in.
         p.blammedLightsBlack->set_alpha(0.5);
       },
       [](PlayState& p) {
         // 9 is outside the range of 1 to 5, so an id is drawn from that range, leaving out the
         // current 3.
         EXPECT_GE(p.curLightEvent, 1);
         EXPECT_LE(p.curLightEvent, 5);
         EXPECT_NE(p.curLightEvent, 3) << "a random colour other than the one showing";
         EXPECT_EQ(p.blammedLightsBlack->get_alpha(), 1) << "the overlay already showed: at once";
         // The mask drops the alpha bits, so this compares the colour alone: the opponent must no
         // longer be plain white.
         EXPECT_NE(p.dad->get_color().bits() & 0xFFFFFFu, 0xFFFFFFu);
       }},
      {"Blammed Lights", "", "", [](PlayState& p) { p.triggerEventNote("Blammed Lights", "0x2", ""); },
       [](PlayState& p) {
         // "0x2" in the step before is read as hexadecimal and lights colour 2; the blank value
         // then counts as 0, which turns the lights off.
         EXPECT_EQ(p.curLightEvent, 0);
         EXPECT_EQ(p.curLight, 0);
       }},
      {"Camera Follow Pos", "500", "", nothing,
       [](PlayState& p) {
         // One readable value is enough to force the position, and the blank one then counts as 0.
         EXPECT_TRUE(p.isCameraOnForcedPos);
         EXPECT_EQ(p.camFollow->x, 500);
         EXPECT_EQ(p.camFollow->y, 0);
       }},
      {"Camera Follow Pos", "", "", [](PlayState& p) { p.triggerEventNote("Camera Follow Pos", "500", "20"); },
       [](PlayState& p) { EXPECT_FALSE(p.isCameraOnForcedPos) << "both blank: the camera is free again"; }},
      {"Change Scroll Speed", "2", "0", nothing, [](PlayState& p) { EXPECT_DOUBLE_EQ(p.songSpeed, 3); }},
      {"Change Scroll Speed", "0", "nope", nothing,
       [](PlayState& p) {
         // The value multiplies the chart's speed of 1.5, which would give 0 here; the setter
         // keeps the result above that.
         EXPECT_GT(p.songSpeed, 0) << "never 0 through the setter";
         EXPECT_FALSE(p.songSpeedTween) << "an unreadable duration is 0: at once";
       }},
      {"Change Scroll Speed", "2", "0",
       [](PlayState& p) {
         // With the type "constant" the event must change nothing, so the speed of 1 set here has
         // to survive the request for twice the chart's speed.
         p.songSpeedType = "constant";
         p.set_songSpeed(1);
       },
       [](PlayState& p) { EXPECT_DOUBLE_EQ(p.songSpeed, 1); }, false},
      {"Hey!", "", "", nothing,
       [](PlayState& p) {
         // A blank target means both sides, and a blank time means 0.6 s.
         EXPECT_EQ(animOf(*p.boyfriend), "hey");
         EXPECT_TRUE(p.boyfriend->specialAnim);
         EXPECT_DOUBLE_EQ(p.boyfriend->heyTimer, 0.6);
         EXPECT_TRUE(p.gf->specialAnim) << "the girlfriend side cheers too";
         EXPECT_DOUBLE_EQ(p.gf->heyTimer, 0.6);
       }},
      {"Hey!", " BF ", "-2", nothing,
       [](PlayState& p) {
         // The target is trimmed and matched in any case, so " BF " is the player. A time of -2 is
         // not usable and falls back to 0.6.
         EXPECT_DOUBLE_EQ(p.boyfriend->heyTimer, 0.6);
         EXPECT_DOUBLE_EQ(p.gf->heyTimer, 0) << "the player only";
       }},
      {"Set GF Speed", "", "", [](PlayState& p) { p.gfSpeed = 4; },
       [](PlayState& p) { EXPECT_EQ(p.gfSpeed, 1); }},
      {"Set GF Speed", "0x2", "", nothing, [](PlayState& p) { EXPECT_EQ(p.gfSpeed, 2); }},
      {"Set GF Speed", "010", "", nothing, [](PlayState& p) { EXPECT_EQ(p.gfSpeed, 10) << "decimal, not octal"; }},
      {"Alt Idle Animation", "BF", "-alt", nothing,
       [](PlayState& p) {
         EXPECT_EQ(p.boyfriend->idleSuffix, "-alt");
         EXPECT_EQ(p.dad->idleSuffix, "");
       }},
      {"Alt Idle Animation", "2", "-alt", nothing, [](PlayState& p) { EXPECT_EQ(p.gf->idleSuffix, "-alt"); }},
      {"Play Animation", "hey", "1", nothing,
       [](PlayState& p) {
         // The numbers for characters differ between events: 1 is the player here, while "Change
         // Character" uses 0 for the player.
         EXPECT_EQ(animOf(*p.boyfriend), "hey");
         EXPECT_TRUE(p.boyfriend->specialAnim);
       }},
      {"Change Character", "Dad", "pico", nothing,
       [](PlayState& p) {
         EXPECT_EQ(p.dad->curCharacter, "pico") << "names in any case: \"Dad\" is the opponent";
         EXPECT_EQ(p.iconP2->getCharacter(), "pico");
         EXPECT_EQ(p.boyfriend->curCharacter, "bf");
         EXPECT_EQ(p.dad->get_alpha(), 1);
         // The earlier opponent stays at the front of the group while the new one becomes dad, so
         // code that takes the front member for the current opponent would get the wrong one.
         auto first = p.dadGroup->group->members.front();
         EXPECT_NE(first.get(), p.dad.get());
         EXPECT_DOUBLE_EQ(first->get_alpha(), 0.00001) << "kept, unseen";
       }},
      {"Change Character", "0", "nobody", nothing,
       [](PlayState& p) {
         // No file: the loader's fallback character stands in, under that name.
         ASSERT_TRUE(p.boyfriendMap->find("nobody"));
         // The map is keyed by the name that was asked for, and the current player must be that
         // very object, not a second copy.
         EXPECT_EQ(p.boyfriend.get(), p.boyfriendMap->get("nobody").asObject().get());
         EXPECT_TRUE(p.boyfriend->animation->getByName("idle")) << "with the default character's animations";
       }},
      {"Kill Henchmen", "", "", nothing, [](PlayState& p) { EXPECT_EQ(p.limoKillingState, 0) << "not on limo"; }},
      {"BG Freaks Expression", "", "", nothing, nothing},
      {"Trigger BG Ghouls", "", "", nothing, nothing},
      {"No Such Event", "a", "b", nothing, nothing},
      {"", "", "", nothing, nothing},
      {"add camera zoom", "", "",
       [](PlayState& p) { p.camGame->set_zoom(1); },
       [](PlayState& p) { EXPECT_DOUBLE_EQ(p.camGame->get_zoom(), 1) << "names are exact"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " \"" + c.value1 + "\" \"" + c.value2 + "\"");
    // A new play state for each case keeps one event's lights, speed or characters from reaching
    // the next.
    auto state = play(eventsChart());
    state->camZooming = false;
    c.before(*state);
    // Drops what the preparing step raised, so that the comparison below covers exactly one event.
    log.clear();
    state->triggerEventNote(c.name, c.value1, c.value2);
    c.check(*state);
    const std::string line = std::string(c.name) + "|" + c.value1 + "|" + c.value2;
    // Scripts get the values as the chart wrote them, before any trimming or parsing, so " BF "
    // keeps its spaces. Unknown and blank event names are passed on too; the blank one gives "||".
    EXPECT_EQ(log, c.raised ? std::vector<std::string>{line} : std::vector<std::string>{});
    state->luaArray.clear();
  }
}

TEST_F(PlayStateEventsTest, AScrollSpeedChangeWithADurationTweensToIt) {
  auto state = play(eventsChart());
  state->triggerEventNote("Change Scroll Speed", "2", "0.5");
  ASSERT_TRUE(state->songSpeedTween);
  // Halfway through the 0.5 s the speed must lie strictly between the chart's 1.5 and the target
  // of 1.5 * 2 = 3. The further 0.5 s passes the end, where the value must be exactly 3.
  game.seconds(0.25);
  EXPECT_GT(state->songSpeed, 1.5);
  EXPECT_LT(state->songSpeed, 3);
  game.seconds(0.5);
  EXPECT_DOUBLE_EQ(state->songSpeed, 3);
  EXPECT_FALSE(state->songSpeedTween) << "cleared when done";
  state->luaArray.clear();
}

TEST_F(PlayStateEventsTest, ACheerEndsAfterItsTimeAndTheCharacterDancesAgain) {
  auto state = play(eventsChart());
  state->triggerEventNote("Hey!", "bf", "0.2");
  // Runs 0.1 s past the cheer's 0.2 s, which leaves frames for the special animation to end and
  // the idle to start again.
  game.seconds(0.3);
  EXPECT_FALSE(state->boyfriend->specialAnim);
  EXPECT_EQ(animOf(*state->boyfriend), "idle");
  state->luaArray.clear();
}

TEST_F(PlayStateEventsTest, ShaderEffectsGoOnTheNamedCameraAsOneFilterEach) {
  auto state = play(eventsChart());
  auto effect = make<TestEffect>();
  auto other = make<TestEffect>();
  // Compares by shader pointer, since each entry is a filter wrapped around the effect's shader.
  // The index must be in range and the filter must be a ShaderFilter.
  auto shaderOf = [](const flixel::FlxCamera& camera, size_t i) {
    return camera.get_filters()[i].cast<platform::gl::ShaderFilter>()->shader.get();
  };
  state->addShaderToCamera("HUD", effect);
  ASSERT_EQ(state->camHUD->get_filters().size(), 1u);
  EXPECT_EQ(shaderOf(*state->camHUD, 0), effect->shader.get());
  EXPECT_TRUE(state->camGame->get_filters().empty());
  // The cameras hold CameraShaders::MAX_CAMERA_EFFECTS together.
  state->clearShaderFromCamera("hud");

  // "game", "camGame" and "camgame" all mean the game camera, so the list becomes effect, other,
  // effect.
  state->addShaderToCamera("game", effect);
  state->addShaderToCamera("camGame", other);
  state->addShaderToCamera("camgame", effect);
  ASSERT_EQ(state->camGame->get_filters().size(), 3u) << "the same effect twice gives two filters";
  EXPECT_EQ(shaderOf(*state->camGame, 1), other->shader.get()) << "in list order";
  // Takes out the effect at the front only, which leaves other, effect.
  state->removeShaderFromCamera("anything", effect);
  ASSERT_EQ(state->camGame->get_filters().size(), 2u) << "any other name is the game camera; first one only";
  EXPECT_EQ(shaderOf(*state->camGame, 0), other->shader.get());
  EXPECT_EQ(shaderOf(*state->camGame, 1), effect->shader.get());
  // The state's own list of effects has to stay in step with the camera's filters, or a later
  // rebuild would bring removed ones back.
  EXPECT_EQ(state->camGameShaders.size(), 2u);

  state->addShaderToCamera("other", other);
  state->clearShaderFromCamera("OTHER");
  EXPECT_TRUE(state->camOther->get_filters().empty());
  EXPECT_TRUE(state->camOtherShaders.empty());
  state->addShaderToCamera("hud", effect);
  // An unknown name clears the game camera, and the HUD keeps its one filter.
  state->clearShaderFromCamera("whatever");
  EXPECT_TRUE(state->camGame->get_filters().empty());
  EXPECT_EQ(state->camHUD->get_filters().size(), 1u);
  state->luaArray.clear();
}

TEST_F(PlayStateEventsTest, AShaderAddedByAnotherNameGoesToThatSpriteTextOrField) {
  auto state = play(eventsChart());
  auto effect = make<TestEffect>();
  auto sprite = make<ModchartSprite>(0, 0);
  // Adding looks an unknown name up among the script sprites and the state's fields, unlike
  // removing and clearing, which fall back to the game camera.
  state->modchartSprites->set("glow", Value(sprite));
  state->addShaderToCamera("glow", effect);
  EXPECT_EQ(sprite->shader.get(), effect->shader.get());
  EXPECT_TRUE(state->camGame->get_filters().empty()) << "no camera changes";

  state->addShaderToCamera("dad", effect);
  EXPECT_EQ(state->dad->shader.get(), effect->shader.get()) << "the play state's field of that name";
  // Neither a plain number nor a name that does not exist may throw, and neither may end up as a
  // game camera effect.
  EXPECT_NO_THROW(state->addShaderToCamera("health", effect)) << "a field that takes no shader";
  EXPECT_NO_THROW(state->addShaderToCamera("noSuchField", effect));
  EXPECT_TRUE(state->camGameShaders.empty());
  state->luaArray.clear();
}

TEST_F(PlayStateEventsTest, AChartWithEveryBuiltInEventPlaysToItsEnd) {
  gametest::PrivateSaveFolder saves;
  // Seven times with two events each: the thirteen built-in ones and one custom name. The order
  // matters: the alternate idle at 100 goes to the first opponent, before the change at 300, and
  // "cheer" at 500 is an animation that pico defines.
  const std::string events =
      "[100, [[\"Add Camera Zoom\", \"0.05\", \"\"], [\"Alt Idle Animation\", \"dad\", \"-alt\"]]],"
      "[200, [[\"BG Freaks Expression\", \"\", \"\"], [\"Blammed Lights\", \"2\", \"\"]]],"
      "[300, [[\"Camera Follow Pos\", \"640\", \"360\"], [\"Change Character\", \"opponent\", \"pico\"]]],"
      "[400, [[\"Change Scroll Speed\", \"1.5\", \"0.3\"], [\"Hey!\", \"gf\", \"0.2\"]]],"
      "[500, [[\"Kill Henchmen\", \"\", \"\"], [\"Play Animation\", \"cheer\", \"dad\"]]],"
      "[600, [[\"Screen Shake\", \"0.2, 0.01\", \"0.1, 0.02\"], [\"Set GF Speed\", \"2\", \"\"]]],"
      "[700, [[\"Trigger BG Ghouls\", \"\", \"\"], [\"Custom Thing\", \"x\", \"y\"]]]";
  PlayState::SONG = eventsChart("nowhere", events);
  auto state = game.show(make<PlayState>());
  // Joining after set-up is early enough, since the first events are due at 100, once frames run.
  state->luaArray.push_back(make<EventLog>(&log));
  // Lets the game play the note at 3000 itself, as the test presses no keys.
  state->cpuControlled = true;
  // The limit on frames makes a song that never ends fail at the check below instead of hanging.
  for (int guard = 0; guard < 1000 && !state->endingSong; ++guard) game.frame();
  EXPECT_TRUE(state->endingSong);
  // All 7 * 2 events arrive once each, the custom one included.
  EXPECT_EQ(log.size(), 14u);
  EXPECT_TRUE(state->eventNotes.empty());
  EXPECT_EQ(state->dad->curCharacter, "pico");
  EXPECT_EQ(state->dad->idleSuffix, "") << "the new opponent keeps its own suffix";
  // The suffix set at 100 stays with the replaced character, which is still the front member of
  // the group.
  EXPECT_EQ(state->dadGroup->group->members.front().cast<Character>()->idleSuffix, "-alt");
  EXPECT_EQ(state->curLightEvent, 2);
  EXPECT_TRUE(state->isCameraOnForcedPos);
  EXPECT_EQ(state->camFollow->x, 640);
  // The chart's 1.5 times the event's 1.5; the 0.3 s tween from 400 is long over by the end.
  EXPECT_DOUBLE_EQ(state->songSpeed, 2.25);
  EXPECT_EQ(state->gfSpeed, 2);
  EXPECT_EQ(state->limoKillingState, 0);
  state->luaArray.clear();
}

}  // namespace playstate_events_test

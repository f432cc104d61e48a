// Shader effects from scripts over the cameras' filter lists and on single
// objects, clearing them with their per-frame updates, and the scripts'
// debug prints with the lines' stacking, fading and expiry.
#include <gtest/gtest.h>

#include <string>

#include "DebugLuaText.h"
#include "LuaTestSupport.h"
#include "ModchartSprite.h"
#include "platform/gl/ShaderFilter.h"
#include "shaders/BloomEffect.h"
#include "shaders/EffectUniforms.h"
#include "shaders/GrainEffect.h"
#include "shaders/GreyscaleEffect.h"
#include "shaders/InvertColorsEffect.h"
#include "shaders/ScanlineEffect.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {

// This probe only runs statements and returns nothing, since the tests look at the cameras and
// lines from the C++ side.
constexpr const char* kEffectProbe = R"lua(
  function run(code) assert(loadstring(code))() end
)lua";

// Plays past the opening fade before loading the probe, so that each test begins with song play
// updating.
class GroovakLuaEffectsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    startPlay(luatest::chart("scripted", "[90000, 0, 0]"));
    // The lines age with song play's updates, which wait for its fade-in.
    for (int i = 0; i < 200 && play->get_subState(); ++i) game.frame();
    probe = script("t/effects.lua", kEffectProbe);
  }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  // The index must be in range and the filter a ShaderFilter, as neither is checked here. The
  // pointer is borrowed from the filter and is good only while that filter lives.
  static platform::gl::Shader* filterShader(const flixel::FlxCamera& camera, size_t i) {
    return camera.get_filters()[i].cast<platform::gl::ShaderFilter>()->shader.get();
  }
  // Builds a new list on each call, skipping empty slots and other kinds of member. It can
  // therefore be shorter than the group's own list. The references keep a line readable after it
  // leaves the group.
  std::vector<Ref<DebugLuaText>> lines() {
    std::vector<Ref<DebugLuaText>> out;
    for (const auto& line : play->luaDebugGroup->members)
      if (auto text = line.cast<DebugLuaText>()) out.push_back(text);
    return out;
  }
  Ref<GroovakLua> probe;
};

}  // namespace

TEST_F(GroovakLuaEffectsTest, EffectsStackOnTheNamedCamera) {
  // The order of the calls becomes the order of the filters, which is why indexes 0 and 1 are
  // checked by type.
  run("addGrainEffect('hud', 1, 0.5); addScanlineEffect('hud')");
  ASSERT_EQ(play->camHUD->get_filters().size(), 2u);
  EXPECT_TRUE(dynamic_cast<Grain*>(filterShader(*play->camHUD, 0))) << "grain first";
  EXPECT_TRUE(dynamic_cast<Scanline*>(filterShader(*play->camHUD, 1)));
  EXPECT_TRUE(play->camGame->get_filters().empty());

  run("addBloomEffect('game')");
  ASSERT_EQ(play->camGameShaders.size(), 1u);
  auto bloom = play->camGameShaders[0].cast<BloomEffect>();
  ASSERT_TRUE(bloom);
  // Called without numbers, the effect takes its defaults: a blur of 1/512 and an intensity of
  // 0.35.
  EXPECT_DOUBLE_EQ(EffectUniforms::scalar(*bloom->shader, "blurSize"), 1.0 / 512);
  EXPECT_DOUBLE_EQ(EffectUniforms::scalar(*bloom->shader, "intensity"), 0.35);

  // The cameras hold CameraShaders::MAX_CAMERA_EFFECTS together.
  run("clearEffects('hud'); clearEffects('game')");
  // 'camOther' and 'other' name the same camera, so all three effects end up in one list.
  run("addInvertEffect('camOther')");
  ASSERT_EQ(play->camOtherShaders.size(), 1u);
  EXPECT_TRUE(play->camOtherShaders[0].cast<InvertColorsEffect>());
  run("addGreyscaleEffect('other'); addGrayscaleEffect('other')");
  ASSERT_EQ(play->camOtherShaders.size(), 3u);
  EXPECT_TRUE(play->camOtherShaders[1].cast<GreyscaleEffect>());
  EXPECT_TRUE(play->camOtherShaders[2].cast<GreyscaleEffect>()) << "the same effect under either spelling";
}

TEST_F(GroovakLuaEffectsTest, ObjectsTakeAShaderAndClearingLeavesIt) {
  auto lamp = platform::rt::make<ModchartSprite>(0, 0);
  // Registering the sprite under a tag is what lets the script name it; it does not have to be
  // added to the state.
  play->modchartSprites->set("lamp", Value(lamp));
  run("addChromaticAbberationEffect('lamp', 0.01)");
  ASSERT_TRUE(lamp->shader);
  EXPECT_TRUE(play->camGame->get_filters().empty()) << "on that sprite only";
  // Puts something on the game camera, so that clearing by the sprite's tag has a visible result.
  run("addGrainEffect('game', 1, 1)");
  run("clearEffects('lamp')");
  EXPECT_TRUE(play->camGame->get_filters().empty()) << "a tag clears the game camera";
  EXPECT_TRUE(play->camGameShaders.empty());
  EXPECT_TRUE(lamp->shader) << "the sprite keeps its shader";
  run("addScanlineEffect('camGame'); clearEffects()");
  EXPECT_TRUE(play->camGame->get_filters().empty());
}

TEST_F(GroovakLuaEffectsTest, EffectsAddedEveryFrameDoNotPileUpTheirUpdates) {
  const size_t base = play->shaderUpdates.size();
  // Each round clears one effect and adds another. If clearing left the update behind, twenty
  // rounds would end at base + 20 instead of base + 1.
  for (int i = 0; i < 20; ++i) run("clearEffects('hud'); addGrainEffect('hud', 1, 1)");
  EXPECT_EQ(play->shaderUpdates.size(), base + 1) << "cleared effects drop their updates";
  EXPECT_EQ(play->camHUD->get_filters().size(), 1u);
  run("addPulseEffect('nowhere'); addGlitchEffect('nowhere'); addVCREffect('nowhere')");
  EXPECT_EQ(play->shaderUpdates.size(), base + 1) << "an effect that reaches nothing registers none";
}

TEST_F(GroovakLuaEffectsTest, DebugPrintsJoinTheirValues) {
  run("debugPrint('a', 1, true)");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]->get_text(), "a1true") << "shown without luaDebugMode";
  run("debugPrint('x', nil, 2.5, nil, false)");
  // The nil values add no text, and the values after them are still joined.
  EXPECT_EQ(lines()[0]->get_text(), "x2.5false");
  run("debugPrint()");
  // A print without values still makes a line, an empty one, and the newest line is first in the
  // list.
  EXPECT_EQ(lines()[0]->get_text(), "");
}

TEST_F(GroovakLuaEffectsTest, FortyPrintsLeaveThirtyFiveLines) {
  run("for i = 1, 40 do debugPrint('line ', i) end");
  auto shown = lines();
  // Of 40 prints the five oldest go, which leaves 6 to 40 with the newest in front.
  ASSERT_EQ(shown.size(), 35u);
  EXPECT_EQ(shown.front()->get_text(), "line 40");
  EXPECT_DOUBLE_EQ(shown.front()->y, 10);
  EXPECT_EQ(shown.back()->get_text(), "line 6");
  // Lines stand 20 apart from 10 down, so the 35th is at 10 + 34 * 20 = 690.
  EXPECT_DOUBLE_EQ(shown.back()->y, 690);
  // Prints over several lifetimes keep the group's list short.
  for (int round = 0; round < 5; ++round) {
    // Each round waits a little longer than a line's 6 s life. Five rounds make 200 prints, so a
    // list that kept its dead lines would far exceed the limit checked below.
    run("for i = 1, 40 do debugPrint('again ', i) end");
    game.seconds(6.1);
  }
  EXPECT_LE(play->luaDebugGroup->members.size(), 36u);
  run("debugPrint('fresh')");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_DOUBLE_EQ(lines()[0]->y, 10);
}

TEST_F(GroovakLuaEffectsTest, ALineFadesInItsLastSecond) {
  run("debugPrint('fading')");
  auto line = lines().at(0);
  // At 4.9 s the line is still opaque. At 5.5 s half of the last second is left, so alpha is near
  // 0.5, with a margin for whole frames. At 6.02 s it has expired.
  game.seconds(4.9);
  EXPECT_DOUBLE_EQ(line->get_alpha(), 1);
  game.seconds(0.6);
  EXPECT_NEAR(line->get_alpha(), 0.5, 0.03);
  game.seconds(0.52);
  EXPECT_TRUE(lines().empty()) << "gone at 6 s";
}

// The effect drivers without a GPU: what each constructor writes into its
// shader's uniforms, the parameters found in the source text, access by
// name (classes, the field "shader", setters, the two write modes of the
// wave settings), and the animated drivers' registration with song play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PlayState.h"
#include "Shaders.h"
#include "TestSupport.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using flixel::graphics::tile::FlxGraphicsShader;
using platform::gl::Shader;
using platform::gl::ShaderParameter;
using platform::rt::make;
using platform::rt::Object;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// The driver's shader, read by name as song play reads it.
Ref<FlxGraphicsShader> shaderOf(Object& driver) {
  // The tests hold drivers as plain Object, so the lookup by name is what lets one helper serve
  // every driver class in the table.
  return Reflection::getField(driver, "shader").asObject().cast<FlxGraphicsShader>();
}

// A missing parameter is reported without stopping the test, so a list still has to come back. The
// one element -999 keeps a caller's [0] valid and equals no value expected here, so the comparison
// that follows fails too.
std::vector<double> uniform(Object& driver, const std::string& name) {
  auto parameter = shaderOf(driver)->findParameter(name);
  EXPECT_TRUE(parameter) << name;
  return parameter ? parameter->value : std::vector<double>{-999};
}

// Three things outlive a test and are shared by all of them: the list of trace lines, the trace
// sink and PlayState::instance. SetUp and TearDown put them back, so no test sees another's lines
// or song play.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is emptied before the capture starts, because tests compare its exact size and
    // content.
    traces().clear();
    oldSink = platform::rt::Trace::setSink(captureTrace);
  }
  // The test body's own references are gone by now, so the instance is reset here; otherwise the
  // next test's drivers could look for a song play that has ended.
  void TearDown() override {
    PlayState::instance = nullptr;
    platform::rt::Trace::setSink(oldSink);
  }
  // A song play that counts as running (its create is not needed here).
  Ref<PlayState> songPlay() {
    // The caller keeps the returned reference: the registration test still reads the play's list
    // after it has set the instance back to null.
    auto play = make<PlayState>();
    PlayState::instance = play.get();
    return play;
  }
  // The sink that was in place before the test, as handed back by setSink, to be restored in
  // TearDown.
  platform::rt::Trace::Sink oldSink = nullptr;
};

// One row per driver. The arguments are in constructor order. An empty list beside a uniform means
// that the parameter exists but nothing has been written to it; a uniform left out of the row is
// not checked.
struct Built {
  const char* driver;
  std::vector<Value> args;
  const char* shaderClass;
  // Uniform name and its list after construction.
  std::vector<std::pair<std::string, std::vector<double>>> uniforms;
};

// Rows use different numbers where they can, so that swapped arguments show: GlitchEffect built
// with 1, 2, 3 must give uSpeed 1, uFrequency 2 and uWaveAmplitude 3. Booleans arrive in the
// uniforms as 1 and 0. GrainEffect's uTime is left out because it starts at a random value.
const std::vector<Built>& everyDriver() {
  static const std::vector<Built> all = {
      {"ChromaticAberrationEffect", {Value(0.005)}, "ChromaticAberrationShader",
       {{"rOffset", {0.005}}, {"gOffset", {0}}, {"bOffset", {-0.005}}}},
      {"GreyscaleEffect", {}, "GreyscaleShader", {}},
      {"InvertColorsEffect", {Value(true)}, "InvertShader", {}},
      {"ScanlineEffect", {Value(true)}, "Scanline", {{"lockAlpha", {1}}}},
      {"GrainEffect", {Value(1.6), Value(1.0), Value(false)}, "Grain",
       {{"lumamount", {1}}, {"grainsize", {1.6}}, {"lockAlpha", {0}}}},
      {"TiltshiftEffect", {Value(0.5), Value(1.0)}, "Tiltshift", {{"bluramount", {0.5}}, {"center", {1}}}},
      {"VCRDistortionEffect", {Value(0.3), Value(false), Value(true), Value(false)}, "VCRDistortionShader",
       {{"iTime", {0}},
        {"vignetteOn", {1}},
        {"perspectiveOn", {1}},
        {"distortionOn", {0}},
        {"vignetteMoving", {0}},
        {"glitchModifier", {0.3}}}},
      {"GlitchEffect", {Value(1.0), Value(2.0), Value(3.0)}, "GlitchShader",
       {{"uTime", {0}}, {"uSpeed", {1}}, {"uFrequency", {2}}, {"uWaveAmplitude", {3}}}},
      {"DistortBGEffect", {Value(1.0), Value(2.0), Value(3.0)}, "DistortBGShader",
       {{"uTime", {0}}, {"uSpeed", {1}}, {"uFrequency", {2}}, {"uWaveAmplitude", {3}}}},
      {"PulseEffect", {Value(1.0), Value(2.0), Value(3.0)}, "PulseShader",
       {{"uampmul", {0}}, {"uTime", {0}}, {"uSpeed", {1}}, {"uFrequency", {2}}, {"uEnabled", {0}}, {"uWaveAmplitude", {3}}}},
      {"WiggleEffect", {}, "WiggleShader",
       {{"uTime", {0}}, {"effectType", {}}, {"uSpeed", {}}, {"uFrequency", {}}, {"uWaveAmplitude", {}}}},
      {"ThreeDEffect", {Value(0.1), Value(0.2), Value(0.3), Value(0.4)}, "ThreeDShader",
       {{"xrot", {0.1}}, {"yrot", {0.2}}, {"zrot", {0.3}}, {"dept", {0.4}}}},
      {"FuckingTriangleEffect", {Value(0.5), Value(0.25)}, "FuckingTriangle", {{"rotX", {0.5}}, {"rotY", {0.25}}}},
      // As the script function builds it with its defaults: blur size 1 / 512, intensity 0.35.
      {"BloomEffect", {Value(1.0 / 512), Value(0.35)}, "BloomShader", {{"blurSize", {1.0 / 512}}, {"intensity", {0.35}}}},
      {"BuildingEffect", {}, "BuildingShader", {{"alphaShit", {0}}}},
  };
  // Built once and handed out by reference, since two tests walk the same table.
  return all;
}

}  // namespace

TEST_F(EffectsTest, EveryDriverIsBuiltByClassNameAndSetsItsUniforms) {
  for (const Built& b : everyDriver()) {
    SCOPED_TRACE(b.driver);
    Ref<Object> driver = Reflection::createInstance(b.driver, b.args);
    // These checks are fatal because the lines after them dereference the driver and then its
    // shader.
    ASSERT_TRUE(driver);
    Ref<FlxGraphicsShader> shader = shaderOf(*driver);
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->get_class().get_name(), b.shaderClass);
    // The header stands before each shader's own fragment text, while the vertex text is the same
    // for all of them.
    EXPECT_TRUE(shader->get_glFragmentSource().starts_with(FlxGraphicsShader::FRAGMENT_HEADER));
    EXPECT_EQ(shader->get_glVertexSource(), FlxGraphicsShader::VERTEX_SOURCE);
    for (const auto& [name, list] : b.uniforms) {
      std::vector<double> got = uniform(*driver, name);
      // The size check is fatal so that the indexing below stays in range. It is also the whole
      // check for a row such as WiggleEffect's uSpeed, where the expected list is empty.
      ASSERT_EQ(got.size(), list.size()) << name;
      for (size_t i = 0; i < list.size(); ++i) EXPECT_DOUBLE_EQ(got[i], list[i]) << name;
    }
    // The shader class alone can be made by name too, its uniforms set-able.
    Ref<Object> bare = Reflection::createInstance(b.shaderClass);
    // Without a driver there is nobody to write values, so each parameter must be reachable by its
    // uniform's name and hold an empty list, not a zero.
    ASSERT_TRUE(bare);
    for (const auto& [name, list] : b.uniforms) {
      Value parameter = Reflection::getField(*bare, name);
      ASSERT_TRUE(parameter.asObject().cast<ShaderParameter>()) << name << " is a field of the shader";
      EXPECT_TRUE(parameter.asObject().cast<ShaderParameter>()->value.empty()) << "nothing set on a bare shader";
    }
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(traces().empty()) << traces().front();
}

// Parameters are looked up on shaders made without a driver, so the names and types cannot come
// from a value that was written.
TEST_F(EffectsTest, ParametersComeFromTheTextEvenWhenUnread) {
  // `uEnabled` is declared but never read; int and bool uniforms keep their types.
  struct Case {
    Ref<Shader> shader;
    const char* name;
    const char* type;
  };
  // Each row is a different shader class held through the common base, and the rows cover bool,
  // int and float.
  std::vector<Case> cases = {{make<PulseShader>(), "uEnabled", "bool"},
                             {make<WiggleShader>(), "effectType", "int"},
                             {make<Scanline>(), "lockAlpha", "bool"},
                             {make<Grain>(), "grainsize", "float"},
                             {make<GreyscaleShader>(), "hasTransform", "bool"}};
  for (const Case& c : cases) {
    auto parameter = c.shader->findParameter(c.name);
    ASSERT_TRUE(parameter) << c.name;
    EXPECT_EQ(parameter->type, c.type) << c.name;
  }
  // Uniform values belong to the instance, not to the class.
  auto a = make<ChromaticAberrationEffect>(0.1);
  // Both drivers exist before either is read: a value kept per class would show 0.2 in both.
  auto b = make<ChromaticAberrationEffect>(0.2);
  EXPECT_DOUBLE_EQ(a->shader->findParameter("rOffset")->value[0], 0.1);
  EXPECT_DOUBLE_EQ(b->shader->findParameter("rOffset")->value[0], 0.2);
}

TEST_F(EffectsTest, SettersAreReachableByName) {
  auto chrome = make<ChromaticAberrationEffect>();
  // A negative amount shows that the signs are kept: red takes -0.01 as given, green stays 0 and
  // blue takes the negated 0.01. Negation is exact, so whole lists can be compared without a
  // tolerance.
  Reflection::callMethod(*chrome, "setChrome", std::vector<Value>{Value(-0.01)});
  EXPECT_EQ(uniform(*chrome, "rOffset"), std::vector<double>{-0.01});
  EXPECT_EQ(uniform(*chrome, "gOffset"), std::vector<double>{0});
  EXPECT_EQ(uniform(*chrome, "bOffset"), std::vector<double>{0.01});

  auto vcr = make<VCRDistortionEffect>();
  struct Case {
    const char* method;
    Value arg;
    const char* uniform;
    double expected;
  };
  // Each call is checked right after it is made, on the same driver. A boolean false becomes 0,
  // and the modifier passes through as given.
  for (const Case& c : std::vector<Case>{{"setVignette", Value(false), "vignetteOn", 0},
                                         {"setPerspective", Value(false), "perspectiveOn", 0},
                                         {"setDistortion", Value(false), "distortionOn", 0},
                                         {"setVignetteMoving", Value(false), "vignetteMoving", 0},
                                         {"setGlitchModifier", Value(0.75), "glitchModifier", 0.75}}) {
    Reflection::callMethod(*vcr, c.method, std::vector<Value>{c.arg});
    EXPECT_EQ(uniform(*vcr, c.uniform), std::vector<double>{c.expected}) << c.method;
  }

  // The base's setValue, by name: any uniform of any shader.
  auto glitch = make<GlitchEffect>(0.1, 0.1, 0.1);
  // This form takes the shader, the uniform's name and the value. The shader is itself an
  // argument, wrapped in a Value.
  Reflection::callMethod(*glitch, "setValue",
                         std::vector<Value>{Value(glitch->shader), Value("uWaveAmplitude"), Value(0.5)});
  EXPECT_EQ(uniform(*glitch, "uWaveAmplitude"), std::vector<double>{0.5});
  EXPECT_DOUBLE_EQ(glitch->waveAmplitude, 0.1) << "setValue writes the uniform only";
  // Checked before the two failing calls below, so that the two lines counted after them can only
  // be theirs.
  EXPECT_TRUE(traces().empty());
  // A name the shader lacks changes nothing and says so.
  glitch->setValue(glitch->shader, "uNothing", 1);
  // A null shader is reported like an unknown name and does not crash.
  glitch->setValue(nullptr, "uTime", 1);
  EXPECT_EQ(traces().size(), 2u);
  EXPECT_NE(traces()[0].find("uNothing"), std::string::npos) << traces()[0];
  // The call with the null shader named uTime as well, so a value of 0 here shows that it did not
  // fall back to the driver's own shader.
  EXPECT_EQ(uniform(*glitch, "uTime"), std::vector<double>{0});
}

TEST_F(EffectsTest, WaveSettingsHaveTwoWriteModes) {
  // With property access the setter runs and the uniform follows; a raw
  // write changes the field alone.
  struct Case {
    const char* field;
    const char* uniform;
  };
  // These four drivers share the same three field names and the same three uniform names, so one
  // loop can check them all.
  std::vector<Ref<Object>> drivers = {make<GlitchEffect>(), make<DistortBGEffect>(), make<PulseEffect>(),
                                      make<WiggleEffect>()};
  for (const Ref<Object>& driver : drivers) {
    for (const Case& c : std::vector<Case>{{"waveSpeed", "uSpeed"},
                                           {"waveFrequency", "uFrequency"},
                                           {"waveAmplitude", "uWaveAmplitude"}}) {
      SCOPED_TRACE(std::string(driver->get_class().get_name()) + "." + c.field);
      // The order matters: the setter first puts a known 2.5 in both places, then the raw 7.0 must
      // leave the uniform behind. At the end the field reads 7.0 and the uniform still 2.5.
      Reflection::setField(*driver, c.field, Value(2.5));
      EXPECT_DOUBLE_EQ(Reflection::getField(*driver, c.field).asFloat(), 2.5);
      EXPECT_EQ(uniform(*driver, c.uniform), std::vector<double>{2.5});
      Reflection::setFieldRaw(*driver, c.field, Value(7.0));
      EXPECT_DOUBLE_EQ(Reflection::getField(*driver, c.field).asFloat(), 7.0);
      EXPECT_EQ(uniform(*driver, c.uniform), std::vector<double>{2.5});
    }
  }
  auto pulse = make<PulseEffect>();
  // The raw write comes first here. The field is already true when the setter is given true, and
  // the uniform must still go from 0 to 1, so the setter may not skip a value equal to the
  // field's.
  Reflection::setFieldRaw(*pulse, "Enabled", Value(true));
  EXPECT_EQ(uniform(*pulse, "uEnabled"), std::vector<double>{0});
  Reflection::setField(*pulse, "Enabled", Value(true));
  EXPECT_EQ(uniform(*pulse, "uEnabled"), std::vector<double>{1});
}

TEST_F(EffectsTest, WiggleSendsTheModeNumberAndSetsItsTime) {
  auto wiggle = make<WiggleEffect>();
  // The field has a starting mode while the uniform stays empty: building the driver does not run
  // the setter.
  EXPECT_EQ(wiggle->effectType, WiggleEffectType::DREAMY);
  EXPECT_TRUE(uniform(*wiggle, "effectType").empty()) << "unset until its setter";
  // The setter returns the mode it was given, and the uniform receives the mode's number, here 4
  // for FLAG and 3 for HEAT_WAVE_VERTICAL.
  EXPECT_EQ(wiggle->set_effectType(WiggleEffectType::FLAG), WiggleEffectType::FLAG);
  EXPECT_EQ(uniform(*wiggle, "effectType"), std::vector<double>{4});
  wiggle->set_effectType(WiggleEffectType::HEAT_WAVE_VERTICAL);
  EXPECT_EQ(uniform(*wiggle, "effectType"), std::vector<double>{3});
  // The cast makes a mode that has no name. The uniform then gets -1, not the raw 9.
  wiggle->set_effectType(static_cast<WiggleEffectType>(9));
  EXPECT_EQ(uniform(*wiggle, "effectType"), std::vector<double>{-1}) << "not in the list";

  // Each update adds its elapsed time to the uniform: 0 + 0.5 + 0.5 = 1. These fractions are exact
  // in binary, so the lists can be compared directly.
  wiggle->update(0.5);
  wiggle->update(0.5);
  EXPECT_EQ(uniform(*wiggle, "uTime"), std::vector<double>{1});
  // On this driver the name setValue leads to a form with one argument, which replaces the time:
  // 3, not 1 + 3.
  Reflection::callMethod(*wiggle, "setValue", std::vector<Value>{Value(3.0)});
  EXPECT_EQ(uniform(*wiggle, "uTime"), std::vector<double>{3});
  // An emptied list grows back to one element.
  wiggle->shader->findParameter("uTime")->value.clear();
  // With no element to add to, the time counts from 0 again, so the result is 0.25 and not 3.25.
  wiggle->update(0.25);
  EXPECT_EQ(uniform(*wiggle, "uTime"), std::vector<double>{0.25});
}

TEST_F(EffectsTest, BuildingAlphaTracesTheAmountBeforeAdding) {
  Ref<Object> building = Reflection::createInstance("BuildingEffect");
  // Each call traces the amount it finds and then adds to it. Two calls with 0.1 trace 0 and 0.1
  // and leave about 0.2, a value that is itself never traced.
  Reflection::callMethod(*building, "addAlpha", std::vector<Value>{Value(0.1)});
  Reflection::callMethod(*building, "addAlpha", std::vector<Value>{Value(0.1)});
  EXPECT_NEAR(uniform(*building, "alphaShit")[0], 0.2, 1e-12);
  EXPECT_EQ(traces(), (std::vector<std::string>{"0", "0.1"}));
  // setAlpha replaces the amount: the result is 1, not 1.2.
  Reflection::callMethod(*building, "setAlpha", std::vector<Value>{Value(1.0)});
  EXPECT_EQ(uniform(*building, "alphaShit"), std::vector<double>{1});
}

// Drivers register while they are being built, so whether PlayState::instance is set at that
// moment decides the outcome. The steps below therefore build before, during and after a song
// play.
TEST_F(EffectsTest, AnimatedDriversRegisterOnlyWithARunningSongPlay) {
  struct Animated {
    const char* driver;
    const char* time;
  };
  // The time uniform has to be named per driver because VCRDistortionEffect calls it iTime.
  // WiggleEffect has a time too but is not listed: its owner calls update itself.
  const std::vector<Animated> animated = {{"GrainEffect", "uTime"},
                                          {"VCRDistortionEffect", "iTime"},
                                          {"GlitchEffect", "uTime"},
                                          {"DistortBGEffect", "uTime"},
                                          {"PulseEffect", "uTime"}};
  // No song play: built, unregistered, and nothing fails.
  for (const Animated& a : animated) EXPECT_TRUE(Reflection::createInstance(a.driver)) << a.driver;

  // The song play starts only now, so the drivers built above must not turn up in its list.
  auto play = songPlay();
  // All fifteen drivers are built and their references dropped at once; five functions must remain
  // in the list.
  for (const Built& b : everyDriver()) Reflection::createInstance(b.driver, b.args);
  ASSERT_EQ(play->shaderUpdates.size(), 5u) << "exactly the five animated drivers";

  // Emptied so that the positions 0 and 1 used below belong to the two drivers of the current row.
  play->shaderUpdates.clear();
  for (const Animated& a : animated) {
    SCOPED_TRACE(a.driver);
    // Built twice: two functions, each advancing its own shader only. The
    // list alone keeps the drivers alive.
    std::vector<Ref<FlxGraphicsShader>> shaders;
    // The starting times are recorded because GrainEffect begins at a random one; the checks below
    // look at the difference only.
    std::vector<double> start;
    for (int i = 0; i < 2; ++i) {
      // The driver's reference ends with this pass of the loop, and the test keeps only the
      // shader. The registered function must therefore still work when the test no longer holds
      // its driver.
      Ref<Object> driver = Reflection::createInstance(a.driver);
      shaders.push_back(shaderOf(*driver));
      start.push_back(uniform(*driver, a.time)[0]);
    }
    ASSERT_EQ(play->shaderUpdates.size(), 2u);
    // The amounts differ on purpose: the first shader must gain 0.5 + 0.5 = 1.0 and the second
    // 0.25, so a function that advanced the wrong shader, or both, would show.
    play->shaderUpdates[0](0.5);
    play->shaderUpdates[0](0.5);
    play->shaderUpdates[1](0.25);
    EXPECT_DOUBLE_EQ(shaders[0]->findParameter(a.time)->value[0], start[0] + 1.0);
    EXPECT_DOUBLE_EQ(shaders[1]->findParameter(a.time)->value[0], start[1] + 0.25);
    play->shaderUpdates.clear();
  }

  // A finished song play takes no more registrations.
  PlayState::instance = nullptr;
  // The play object is still alive here, only no longer the instance, so its empty list can be
  // read.
  make<GlitchEffect>(0.1, 0.1, 0.1);
  EXPECT_TRUE(play->shaderUpdates.empty());
}

TEST_F(EffectsTest, GrainStartsAtARandomTimeBelowEight) {
  std::vector<double> starts;
  // The time is read straight after construction, before any update could move it.
  for (int i = 0; i < 20; ++i) starts.push_back(make<GrainEffect>(1.6, 1, false)->shader->findParameter("uTime")->value[0]);
  for (double t : starts) {
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 8);
  }
  // Only the first and last of the twenty starts are compared with each other; the range is
  // checked for each.
  EXPECT_NE(starts.front(), starts.back()) << "two grains built together differ";
}

TEST_F(EffectsTest, OddValuesGoToTheShaderUnchanged) {
  // Nothing is validated: NaN, infinities and huge values are stored as given.
  double nan = std::numeric_limits<double>::quiet_NaN();
  auto wiggle = make<WiggleEffect>();
  wiggle->setValue(nan);
  wiggle->set_waveAmplitude(1e300);
  // NaN is not equal to itself, so comparing lists would fail here even with the right value
  // stored.
  EXPECT_TRUE(std::isnan(uniform(*wiggle, "uTime")[0]));
  EXPECT_EQ(uniform(*wiggle, "uWaveAmplitude"), std::vector<double>{1e300});
  auto three = make<ThreeDEffect>(-1e9, nan, std::numeric_limits<double>::infinity(), 0);
  EXPECT_EQ(uniform(*three, "xrot"), std::vector<double>{-1e9});
}

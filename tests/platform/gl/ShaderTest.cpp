/*
 * Exercises the path from GLSL text to the values a draw command keeps. The parser tests turn
 * source into ordered declarations, and the shader tests expect one parameter per distinct
 * non-sampler declaration, reachable through getParameter or the by-name data record. Values are
 * then set on those live parameters, and ShaderSnapshot::take or Graphics::drawQuads copies them,
 * so later changes to the parameters must not reach an earlier draw. The tests open no window
 * themselves, and the last one needs a process without a current context.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlslParser.h"
#include "platform/gl/GraphicsShader.h"
#include "platform/gl/ShaderSnapshot.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Reflection.h"
#include "tests/platform/gl/EngineShaderSources.h"

using platform::gl::GlslDeclaration;
using platform::gl::GlslParser;
using platform::gl::GraphicsShader;
using platform::gl::Shader;
using platform::gl::ShaderSnapshot;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Flattens each declaration to one string, such as "u:vec2 offsets", so that a single comparison
// covers kind, type, name and order. The array size is not part of the string and needs its own
// check.
std::vector<std::string> names(const std::vector<GlslDeclaration>& ds) {
  std::vector<std::string> out;
  for (auto& d : ds) out.push_back((d.kind == GlslDeclaration::Kind::Attribute ? "a:" : "u:") + d.type + " " + d.name);
  return out;
}

TEST(GlslParserTest, EngineSourcesDeclareInOrder) {
  std::vector<std::string> expected = {
      "a:float openfl_Alpha",         "a:vec4 openfl_ColorMultiplier", "a:vec4 openfl_ColorOffset",
      "a:vec4 openfl_Position",       "a:vec2 openfl_TextureCoord",    "u:mat4 openfl_Matrix",
      "u:bool openfl_HasColorTransform", "u:vec2 openfl_TextureSize", "a:float alpha",
      "a:vec4 colorMultiplier",       "a:vec4 colorOffset",            "u:bool hasColorTransform"};
  EXPECT_EQ(names(GlslParser::declarations(testgl::engineVertexSource())), expected);
  EXPECT_EQ(names(GlslParser::declarations(testgl::engineFragmentSource())),
            (std::vector<std::string>{"u:bool openfl_HasColorTransform", "u:vec2 openfl_TextureSize",
                                      "u:sampler2D bitmap", "u:bool hasTransform", "u:bool hasColorTransform"}));
}

TEST(GlslParserTest, SkipsCommentsPreprocessorAndBodies) {
  // Each line aims at one parsing rule. The precision word mediump must not end up in the type,
  // initialisers are dropped, and the commas inside vec3(1.0, 0.5, 0.25) must not split the list,
  // so glow is still found after them. The uniform inside helper's braces must not be reported.
  const char* source = R"(
#ifdef GL_ES
uniform float notReal;  // conditional code is read: #ifdef is not evaluated
#endif
// uniform float commented;
/* uniform float blockCommented; */
uniform mediump float a, b = 2.0;
uniform vec2 offsets[3];
uniform vec3 tint = vec3(1.0, 0.5, 0.25), glow;
float helper(float x) { uniform float notHere; return x; }
attribute vec3 custom;
)";
  auto ds = GlslParser::declarations(source);
  EXPECT_EQ(names(ds), (std::vector<std::string>{"u:float notReal", "u:float a", "u:float b", "u:vec2 offsets",
                                                 "u:vec3 tint", "u:vec3 glow", "a:vec3 custom"}));
  // Index 3 is offsets, counting from notReal at 0 through a and b. Its components stay at 2, the
  // width of one vec2, and are not multiplied by the array size to give 6.
  EXPECT_EQ(ds[3].arraySize, 3);
  EXPECT_EQ(ds[3].components(), 2);
  EXPECT_EQ(ds[6].components(), 3);
}

TEST(ShaderTest, OneParameterPerDeclarationAndOneInputPerSampler) {
  auto shader = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  // Declared in both stages: listed once.
  EXPECT_EQ(shader->get_parameters().size(), 13u);
  ASSERT_EQ(shader->get_inputs().size(), 1u);
  EXPECT_EQ(shader->get_inputs()[0]->name, "bitmap");
  ASSERT_TRUE(shader->getParameter("alpha"));
  EXPECT_TRUE(shader->getParameter("alpha")->isAttribute);
  EXPECT_FALSE(shader->getParameter("hasTransform")->isAttribute);
  EXPECT_EQ(shader->getParameter("colorOffset")->get_components(), 4);
  EXPECT_FALSE(shader->getParameter("nothing"));
  // By name through the data record, the way scripts reach them.
  auto data = shader->get_data();
  EXPECT_TRUE(data->has("openfl_TextureSize"));
  EXPECT_TRUE(data->has("bitmap"));
  auto parameter = data->get("hasColorTransform").as<platform::gl::ShaderParameter>();
  ASSERT_TRUE(parameter);
  // The value is an array even for a single bool. Reading it back through getParameter shows that
  // the record and the shader give access to the same parameter, not to a copy.
  platform::rt::Reflection::setField(*parameter, "value", platform::rt::Value(platform::rt::Array::of({true})));
  EXPECT_TRUE(shader->getParameter("hasColorTransform")->getBool());
}

TEST(ShaderTest, ValuesSurviveASourceChange) {
  auto shader = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  shader->getParameter("hasTransform")->setBool(true);
  EXPECT_FALSE(shader->get_data()->has("uTime"));
  // The added uniform stands after main's closing brace, so this also needs declarations to be
  // picked up behind a function body. hasTransform is in the old and the new source alike, which
  // is why its value is expected to carry over.
  shader->set_glFragmentSource(testgl::engineFragmentSource() + "\nuniform float uTime;\n");
  EXPECT_TRUE(shader->getParameter("hasTransform")->getBool());
  EXPECT_TRUE(shader->getParameter("uTime"));
  EXPECT_TRUE(shader->get_data()->has("uTime")) << "the by-name record follows the new sources";
}

// Supplies a fragment source in its constructor and no vertex source. The base constructor has
// already run by then, so the vertex source must still be the default after the fragment one is
// replaced.
class FragmentOnly : public GraphicsShader {
 public:
  FragmentOnly() { set_glFragmentSource(std::string(testgl::engineFragmentHeader()) + "uniform float uTime;\nvoid main(void) { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }\n"); }
};

TEST(ShaderTest, GraphicsShaderFillsInTheMissingSource) {
  auto plain = make<GraphicsShader>();
  EXPECT_EQ(plain->get_glVertexSource(), GraphicsShader::defaultVertexSource());
  EXPECT_EQ(plain->get_glFragmentSource(), GraphicsShader::defaultFragmentSource());
  EXPECT_TRUE(plain->get_bitmap());
  auto sub = make<FragmentOnly>();
  EXPECT_EQ(sub->get_glVertexSource(), GraphicsShader::defaultVertexSource());
  EXPECT_TRUE(sub->getParameter("uTime"));
  EXPECT_TRUE(sub->getParameter("hasTransform"));
}

TEST(ShaderTest, DrawQuadsKeepsTheValuesOfItsMoment) {
  auto shader = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  auto graphics = make<platform::display::Graphics>();
  graphics->beginShaderFill(shader.get());
  shader->getParameter("alpha")->value = {1, 1, 1, 1};
  graphics->drawQuads({0, 0, 2, 2}, {}, {1, 0, 0, 1, 0, 0});
  // Changed between two draws into the same Graphics and under one beginShaderFill, so the values
  // have to be taken at each drawQuads call and not when the fill begins.
  shader->getParameter("alpha")->value = {0.25, 0.25, 0.25, 0.25};
  graphics->drawQuads({0, 0, 2, 2}, {}, {1, 0, 0, 1, 4, 0});
  // Emptying the live parameter after both draws shows that the commands hold their own copies: a
  // command that still looked at the parameter would find 0 values below instead of 4.
  shader->getParameter("alpha")->value.clear();

  std::vector<double> seen;
  for (auto& command : graphics->get_commands()) {
    if (auto* quads = std::get_if<platform::display::gfx::DrawQuads>(&command)) {
      auto snapshot = quads->shaderState.cast<ShaderSnapshot>();
      ASSERT_TRUE(snapshot);
      EXPECT_EQ(snapshot->shader.get(), shader.get());
      auto* alpha = snapshot->find("alpha");
      ASSERT_TRUE(alpha);
      ASSERT_EQ(alpha->value.size(), 4u);
      seen.push_back(alpha->value[0]);
    }
  }
  // In command order, the first quad keeps 1 and the second 0.25.
  EXPECT_EQ(seen, (std::vector<double>{1, 0.25}));
}

TEST(ShaderTest, SnapshotsAreRefilledOnlyWhenNobodyElseHoldsThem) {
  auto shader = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  shader->getParameter("alpha")->value = {1, 1, 1, 1};
  auto first = ShaderSnapshot::take(*shader);
  // The raw address is noted before the reference is moved into take, because first can no longer
  // be asked for it afterwards.
  ShaderSnapshot* address = first.get();
  shader->getParameter("alpha")->value = {0.5, 0.5, 0.5, 0.5};
  auto refilled = ShaderSnapshot::take(*shader, std::move(first));
  EXPECT_EQ(refilled.get(), address) << "a snapshot held only by the caller is reused";
  ASSERT_TRUE(refilled->find("alpha"));
  EXPECT_EQ(refilled->find("alpha")->value, (std::vector<double>{0.5, 0.5, 0.5, 0.5}));

  // This second reference is what forbids reuse. Even though refilled is moved into take, kept
  // still holds the same snapshot, so refilling it in place would turn its 0.5 into 0.25.
  auto kept = refilled;  // another list still draws with these values
  shader->getParameter("alpha")->value = {0.25, 0.25, 0.25, 0.25};
  auto fresh = ShaderSnapshot::take(*shader, std::move(refilled));
  EXPECT_NE(fresh.get(), kept.get());
  EXPECT_EQ(kept->find("alpha")->value[0], 0.5) << "the shared snapshot keeps its moment";
  EXPECT_EQ(fresh->find("alpha")->value[0], 0.25);
  EXPECT_EQ(fresh->inputs.size(), kept->inputs.size());
}

// One snapshot refilled by shaders of different shapes, as a kept draw
// command is from frame to frame: each refill holds exactly its shader's
// parameters and values.
TEST(ShaderTest, ARefilledSnapshotTakesTheShapeOfItsShader) {
  auto full = make<Shader>(testgl::engineVertexSource(), testgl::engineFragmentSource());
  // Declares three parameters and no sampler, against 13 parameters in the full shader, so the
  // same snapshot has to shrink and then grow again.
  auto small = make<Shader>("attribute vec4 openfl_Position; uniform float scale;\n"
                            "void main() { gl_Position = openfl_Position * scale; }",
                            "uniform float tint;\nvoid main() { gl_FragColor = vec4(tint); }");
  full->getParameter("alpha")->value = {0.5, 0.5, 0.5, 0.5};
  small->getParameter("tint")->value = {0.75};
  // Compares position by position, which fixes the order of the snapshot's values to that of the
  // shader's parameters as well as their content. A failed ASSERT here leaves just the lambda, and
  // the test goes on after the call.
  auto expectMatches = [](const ShaderSnapshot& s, Shader& shader) {
    ASSERT_EQ(s.values.size(), shader.get_parameters().size());
    for (size_t k = 0; k < s.values.size(); ++k) {
      EXPECT_EQ(s.values[k].parameter, shader.get_parameters()[k]);
      EXPECT_EQ(s.values[k].value, shader.get_parameters()[k]->value) << shader.get_parameters()[k]->name;
    }
  };
  auto s = ShaderSnapshot::take(*full);
  expectMatches(*s, *full);
  s = ShaderSnapshot::take(*small, std::move(s));
  expectMatches(*s, *small);
  ASSERT_TRUE(s->find("tint"));
  // An entry left over from the full shader would still be found here with its old value of 0.5.
  EXPECT_FALSE(s->find("alpha"));
  full->getParameter("alpha")->value = {1, 1, 1, 1};
  s = ShaderSnapshot::take(*full, std::move(s));
  expectMatches(*s, *full);
  EXPECT_EQ(s->find("alpha")->value, (std::vector<double>{1, 1, 1, 1}));
}

}  // namespace

TEST(GlContextTest, NoContextNoTextureSize) {
  // Another test in the same process may have left a context current, in which case the size need
  // not be 0.
  if (platform::gl::GlContext::get_alive()) GTEST_SKIP() << "a context is current in this process";
  EXPECT_EQ(platform::gl::GlContext::get_maxTextureSize(), 0);
}

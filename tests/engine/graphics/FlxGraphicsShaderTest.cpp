/*
 * Checks how shader objects turn the uniforms and attributes declared in their GLSL text into
 * named parameters, and how subclasses swap that text. The two local subclasses assign their
 * sources in the constructor, and the tests then look parameters up by name, by typed getter and
 * by reflection. The last test runs a post-process pass through its calls without any graphics
 * setup.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/graphics/postprocess/PostProcess.h"
#include "platform/runtime/Reflection.h"

using flixel::graphics::tile::FlxGraphicsShader;
using platform::rt::make;

namespace {

// A game effect: its own fragment body after the engine header.
class TintShader : public FlxGraphicsShader {
 public:
  TintShader() {
    // The header is joined to the body by literal concatenation, so it has to be a string literal
    // macro. The body uses bitmap and openfl_TextureCoordv undeclared and relies on the header for
    // both.
    _glFragmentSource = FLIXEL_GRAPHICS_SHADER_FRAGMENT_HEADER
        "uniform float amount;\n"
        "void main(void)\n"
        "{\n"
        "  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);\n"
        "  gl_FragColor = vec4(color.rgb * amount, color.a);\n"
        "}\n";
  }
};

class OwnVertexShader : public FlxGraphicsShader {
 public:
  OwnVertexShader() {
    // Neither source declares alpha, which is why get_alpha() comes back null for this class.
    _glVertexSource = "attribute vec4 openfl_Position;\nuniform mat4 openfl_Matrix;\n"
                      "void main(void) { gl_Position = openfl_Matrix * openfl_Position; }\n";
    _glFragmentSource = "void main(void) { gl_FragColor = vec4(1.0); }\n";
  }
};

}  // namespace

TEST(FlxGraphicsShader, NamedParametersOfTheEngineSources) {
  auto shader = make<FlxGraphicsShader>();
  EXPECT_EQ(shader->get_glVertexSource(), FlxGraphicsShader::VERTEX_SOURCE);
  EXPECT_EQ(shader->get_glFragmentSource(), FlxGraphicsShader::FRAGMENT_SOURCE);
  EXPECT_TRUE(shader->get_glslGenerated());
  struct Case {
    const char* name;
    bool attribute;
    int components;
  };
  // Components follow the GLSL type: 1 for a scalar, 2 for a vec2, 4 for a vec4, 16 for a mat4.
  for (const Case& c : {Case{"alpha", true, 1}, Case{"colorMultiplier", true, 4}, Case{"colorOffset", true, 4},
                        Case{"hasColorTransform", false, 1}, Case{"hasTransform", false, 1},
                        Case{"openfl_Matrix", false, 16}, Case{"openfl_TextureSize", false, 2}}) {
    auto p = shader->getParameter(c.name);
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->isAttribute, c.attribute) << c.name;
    EXPECT_EQ(p->get_components(), c.components) << c.name;
  }
  EXPECT_TRUE(shader->get_bitmap());
  EXPECT_EQ(shader->get_alpha(), shader->getParameter("alpha"));
  // Reachable by name, as scripts and the draw items use them.
  auto byName = platform::rt::Reflection::getField(*shader, "hasTransform").as<platform::gl::ShaderParameter>();
  ASSERT_TRUE(byName);
  // Set through the reflected object and read through the getter, so both must hand out the same
  // parameter.
  byName->setBool(true);
  EXPECT_TRUE(shader->get_hasTransform()->getBool());
  EXPECT_TRUE(shader->get_data()->has("colorOffset"));
}

TEST(FlxGraphicsShader, HeaderIsThePrefixOfTheFragmentSource) {
  std::string fragment = FlxGraphicsShader::FRAGMENT_SOURCE;
  std::string header = FlxGraphicsShader::FRAGMENT_HEADER;
  ASSERT_EQ(fragment.compare(0, header.size(), header), 0);
  // A main in the header would clash with the one a subclass appends.
  EXPECT_EQ(header.find("void main"), std::string::npos);
  EXPECT_NE(header.find("vec4 flixel_texture2D(sampler2D bitmap, vec2 coord)"), std::string::npos);
}

TEST(FlxGraphicsShader, SubclassesKeepTheirSources) {
  auto tint = make<TintShader>();
  EXPECT_EQ(tint->get_glVertexSource(), FlxGraphicsShader::VERTEX_SOURCE);
  EXPECT_TRUE(tint->getParameter("amount"));
  EXPECT_TRUE(tint->get_alpha());
  auto own = make<OwnVertexShader>();
  EXPECT_NE(own->get_glVertexSource(), FlxGraphicsShader::VERTEX_SOURCE);
  EXPECT_FALSE(own->get_alpha());
}

TEST(PostProcess, DoesNothing) {
  auto pass = make<flixel::effects::postprocess::PostProcess>("void main(void) {}");
  pass->enable();
  pass->update(1);
  pass->setUniform("x", 1);
  pass->render();
  EXPECT_EQ(pass->set_to(nullptr), nullptr);
}

#include "shaders/EffectUniforms.h"

#include <algorithm>
#include <string>

#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/runtime/Trace.h"

void EffectUniforms::setScalar(platform::gl::Shader& shader, std::string_view name, double value) {
  auto parameter = shader.findParameter(name);
  if (!parameter) {
    RT_TRACE(std::string(shader.get_class().get_name()) + " has no uniform \"" + std::string(name) + "\"");
    return;
  }
  parameter->value.assign(1, value);
}

double EffectUniforms::scalar(platform::gl::Shader& shader, std::string_view name) {
  auto parameter = shader.findParameter(name);
  return parameter && !parameter->value.empty() ? parameter->value[0] : 0.0;
}

void EffectUniforms::addToScalar(platform::gl::Shader& shader, std::string_view name, double amount) {
  auto parameter = shader.findParameter(name);
  if (!parameter) return;
  if (parameter->value.empty()) parameter->value.push_back(amount);
  else parameter->value[0] += amount;
}

std::vector<std::string> EffectUniforms::ownUniforms(const char* fragmentSource) {
  using platform::gl::GlslDeclaration;
  using platform::gl::GlslParser;
  std::vector<std::string> header;
  for (const GlslDeclaration& d : GlslParser::declarations(flixel::graphics::tile::FlxGraphicsShader::FRAGMENT_HEADER))
    header.push_back(d.name);
  std::vector<std::string> own;
  for (const GlslDeclaration& d : GlslParser::declarations(fragmentSource)) {
    if (d.kind != GlslDeclaration::Kind::Uniform) continue;
    if (std::find(header.begin(), header.end(), d.name) != header.end()) continue;
    if (std::find(own.begin(), own.end(), d.name) == own.end()) own.push_back(d.name);
  }
  return own;
}

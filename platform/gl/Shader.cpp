#include "platform/gl/Shader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gl/GlContext.h"
#include "platform/gl/GlslParser.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/WeakRef.h"

namespace platform::gl {

namespace {

// Every note and receptor sets up a shader from the same two texts, and the
// parse is most of that set-up: each text is read once. Scripts can make
// sources at run time, so the table is emptied when it grows large.
const std::vector<GlslDeclaration>& declarationsOf(const std::string& source) {
  static std::unordered_map<std::string, std::vector<GlslDeclaration>> parsed;
  constexpr size_t kMostSources = 256;
  auto it = parsed.find(source);
  if (it != parsed.end()) return it->second;
  if (parsed.size() >= kMostSources) parsed.clear();
  return parsed.emplace(source, GlslParser::declarations(source)).first->second;
}

// The declarations of both stages together, each name kept once (where it is
// first declared, the vertex stage first): what one shader of these two
// texts is made of.
const std::vector<GlslDeclaration>& declarationsOf(const std::string& vertex, const std::string& fragment) {
  static std::unordered_map<std::string, std::unordered_map<std::string, std::vector<GlslDeclaration>>> merged;
  constexpr size_t kMostPairs = 256;
  auto byVertex = merged.find(vertex);
  if (byVertex != merged.end()) {
    auto it = byVertex->second.find(fragment);
    if (it != byVertex->second.end()) return it->second;
  }
  if (merged.size() >= kMostPairs) merged.clear();
  std::vector<GlslDeclaration> all;
  for (const std::string* source : {&vertex, &fragment}) {
    for (const GlslDeclaration& d : declarationsOf(*source)) {
      const bool known =
          std::any_of(all.begin(), all.end(), [&](const GlslDeclaration& a) { return a.name == d.name; });
      if (!known) all.push_back(d);
    }
  }
  auto& forVertex = merged[vertex];
  if (forVertex.size() >= kMostPairs) forVertex.clear();
  return forVertex.emplace(fragment, std::move(all)).first->second;
}

}  // namespace

Shader::Shader(std::string vertexSource, std::string fragmentSource)
    : _glVertexSource(std::move(vertexSource)), _glFragmentSource(std::move(fragmentSource)) {}

void Shader::constructed() {
  rt::Object::constructed();
  init();
}

std::string Shader::set_glVertexSource(const std::string& source) {
  if (source != _glVertexSource) {
    _glVertexSource = source;
    ++_sourceChanges;
    dropPlainVariant();
    if (_initialized) init();
  }
  return source;
}

std::string Shader::set_glFragmentSource(const std::string& source) {
  if (source != _glFragmentSource) {
    _glFragmentSource = source;
    ++_sourceChanges;
    dropPlainVariant();
    if (_initialized) init();
  }
  return source;
}

void Shader::init() {
  ++_parameterGeneration;
  std::unordered_map<std::string, rt::Ref<ShaderParameter>> oldParameters;
  for (auto& p : _parameters) oldParameters.emplace(p->name, p);
  std::unordered_map<std::string, rt::Ref<ShaderInput>> oldInputs;
  for (auto& i : _inputs) oldInputs.emplace(i->name, i);
  _parameters.clear();
  _inputs.clear();
  // The by-name record is made when asked for: most shaders (one per note)
  // are never looked at by name.
  _data = nullptr;

  for (const GlslDeclaration& d : declarationsOf(_glVertexSource, _glFragmentSource)) {
    if (d.isSampler()) {
      rt::Ref<ShaderInput> input = rt::make<ShaderInput>(d.name, static_cast<int>(_inputs.size()));
      auto old = oldInputs.find(d.name);
      if (old != oldInputs.end()) {
        input->input = old->second->input;
        input->filter = old->second->filter;
        input->wrap = old->second->wrap;
      }
      _inputs.push_back(input);
    } else {
      rt::Ref<ShaderParameter> parameter = rt::make<ShaderParameter>(d, static_cast<int>(_parameters.size()));
      auto old = oldParameters.find(d.name);
      if (old != oldParameters.end()) parameter->value = old->second->value;
      _parameters.push_back(parameter);
    }
  }
  _initialized = true;
}

const std::vector<rt::Ref<ShaderParameter>>& Shader::get_parameters() {
  ensureInit();
  return _parameters;
}

const std::vector<rt::Ref<ShaderInput>>& Shader::get_inputs() {
  ensureInit();
  return _inputs;
}

rt::Ref<ShaderParameter> Shader::findParameter(std::string_view name) {
  ensureInit();
  for (auto& p : _parameters)
    if (p->name == name) return p;
  return nullptr;
}

rt::Ref<ShaderInput> Shader::findInput(std::string_view name) {
  ensureInit();
  for (auto& i : _inputs)
    if (i->name == name) return i;
  return nullptr;
}

const rt::Ref<rt::Record>& Shader::get_data() {
  ensureInit();
  if (!_data) {
    // In the order of declaration, as the parameters and inputs were made.
    _data = rt::Record::newMap();
    size_t input = 0, parameter = 0;
    for (const GlslDeclaration& d : declarationsOf(_glVertexSource, _glFragmentSource)) {
      if (d.isSampler() && input < _inputs.size()) _data->set(d.name, rt::Value(_inputs[input++]));
      else if (!d.isSampler() && parameter < _parameters.size()) _data->set(d.name, rt::Value(_parameters[parameter++]));
    }
  }
  return _data;
}

namespace {

struct CachedProgram {
  rt::WeakRef<ShaderProgram> program;
  uint32_t generation = 0;
};

// One program per pair of sources in the current context, shared by every
// shader of that text while one of them holds it; each keeps its own values.
rt::Ref<ShaderProgram> sharedProgram(const std::string& vertex, const std::string& fragment) {
  static std::unordered_map<std::string, CachedProgram> cache;
  std::string key = vertex;
  key += '\0';
  key += fragment;
  auto found = cache.find(key);
  if (found != cache.end()) {
    rt::Ref<ShaderProgram> program = found->second.program.lock();
    if (program && GlContext::owns(found->second.generation)) return program;
    cache.erase(found);
  }
  // Forget programs that are gone, so the cache stays as small as the live set.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.program.lock() ? std::next(it) : cache.erase(it);
  rt::Ref<ShaderProgram> program = rt::make<ShaderProgram>(vertex, fragment);
  cache[std::move(key)] = CachedProgram{rt::WeakRef<ShaderProgram>(program.get()), GlContext::get_generation()};
  return program;
}

}  // namespace

void Shader::dropPlainVariant() {
  _plainVertex.clear();
  _plainFragment.clear();
  _plainCase.clear();
  _plainProgram = nullptr;
  _plainFailed = false;
}

void Shader::setPlainVariant(std::string vertexSource, std::string fragmentSource,
                             std::initializer_list<std::pair<std::string_view, bool>> when) {
  dropPlainVariant();
  ensureInit();
  for (const auto& [name, value] : when) {
    rt::Ref<ShaderParameter> p = findParameter(name);
    if (!p || p->isAttribute) return;  // a case that cannot be checked never holds
    _plainCase.push_back({p->index, value});
  }
  _plainVertex = std::move(vertexSource);
  _plainFragment = std::move(fragmentSource);
}

ShaderProgram* Shader::plainProgram() {
  if (_plainVertex.empty() || _plainFailed) return nullptr;
  if (_plainProgram && GlContext::owns(_plainGeneration)) return _plainProgram.get();
  try {
    _plainProgram = sharedProgram(_plainVertex, _plainFragment);
    _plainGeneration = GlContext::get_generation();
  } catch (const rt::Error& e) {
    // The full program still draws everything.
    _plainFailed = true;
    _plainProgram = nullptr;
    RT_TRACE(std::string(get_class().get_name()) + " (plain variant): " + e.what());
    return nullptr;
  }
  return _plainProgram.get();
}

ShaderProgram* Shader::program() {
  ensureInit();
  // Sources change only through the setters once constructed: counting the
  // changes spares comparing the texts on every draw.
  bool sameSources = _compiledChanges == _sourceChanges &&
                     (_program || !_programError.empty());
  if (!sameSources) sameSources = _compiledVertex == _glVertexSource && _compiledFragment == _glFragmentSource;
  _compiledChanges = _sourceChanges;
  if (_program && sameSources && GlContext::owns(_programGeneration)) return _program.get();
  if (!_programError.empty() && sameSources) return nullptr;
  _program = nullptr;
  _programError.clear();
  _compiledVertex = _glVertexSource;
  _compiledFragment = _glFragmentSource;
  try {
    _program = sharedProgram(_glVertexSource, _glFragmentSource);
    _programGeneration = GlContext::get_generation();
  } catch (const rt::Error& e) {
    _programError = e.what();
    RT_TRACE(std::string(get_class().get_name()) + ": " + _programError);
    return nullptr;
  }
  return _program.get();
}

}  // namespace platform::gl

RT_REFLECT(platform::gl::Shader, "openfl.display.Shader") {
  c.constructor<std::string, std::string>({std::string(), std::string()});
  c.property("glVertexSource", &Shader::get_glVertexSource, &Shader::set_glVertexSource);
  c.property("glFragmentSource", &Shader::get_glFragmentSource, &Shader::set_glFragmentSource);
  c.property("data", &Shader::get_data);
  c.property("programError", &Shader::get_programError);
  c.method("getParameter", &Shader::getParameter);
  c.method("getInput", &Shader::getInput);
}

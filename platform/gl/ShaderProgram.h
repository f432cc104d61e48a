#pragma once
// A linked GL program made from a vertex and a fragment source in the
// GLSL 1.x dialect (attribute, varying, texture2D, gl_FragColor). The
// platform adds the version line; the sources stay as written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::gl {

class ShaderProgram : public rt::Object {
  RT_DECLARE_CLASS(ShaderProgram, rt::Object)
 public:
  // Compiles and links in the current GL context. Throws rt::Error naming
  // the failing stage, with the driver's info log.
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram() override;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // "#version 120" unless the source brings its own version line.
  static std::string withVersion(const std::string& source);

  // The GL program name (a GLuint; the header keeps the GL loader out of
  // the files that only hold shaders).
  uint32_t get_id() const { return _id; }
  // -1 for names the program does not use (or does not have). Known names
  // are looked up without making a string.
  int32_t attributeLocation(std::string_view name) const;
  int32_t uniformLocation(std::string_view name) const;

  void use() const;

  // What a draw sets for each parameter and input of a shader made from
  // this program's sources, resolved once: the draw loop then goes by
  // index, with no name looked up or compared.
  struct Bindings {
    enum class Role : uint8_t {
      Skip,         // supplied by the painter, or not in the program
      Uniform,      // the recorded list
      ObjectAlpha,  // openfl_Alpha: the drawn object's alpha
      ObjectMultiplier,
      ObjectOffset,
      VertexOne,   // per-vertex values, 1 where they run short
      VertexZero,  // per-vertex values, 0 where they run short
    };
    enum class Upload : uint8_t { Float, Int, Bool, Mat2, Mat3, Mat4 };
    struct Parameter {
      int32_t location = -1;
      Role role = Role::Skip;
      Upload upload = Upload::Float;
      int8_t components = 1;
      int32_t count = 1;
    };
    bool built = false;
    int32_t matrix = -1, position = -1, texCoord = -1, textureSize = -1, hasColorTransform = -1;
    std::vector<Parameter> parameters;  // by parameter index
    std::vector<int32_t> inputs;        // sampler locations, by input index
    int32_t bitmapInput = -1;           // index of the "bitmap" input
  };
  mutable Bindings bindings;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  using Locations = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

  uint32_t _id = 0;
  uint32_t _generation = 0;
  mutable Locations _attributes;
  mutable Locations _uniforms;
};

}  // namespace platform::gl

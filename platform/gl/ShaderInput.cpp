/*
 * Keeps a sampler's name, unit and bitmap, and reads the size from the bitmap on each call, so a
 * replaced input shows its own size at once.
 */
#include "platform/gl/ShaderInput.h"

#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::gl {

ShaderInput::ShaderInput(std::string name, int index) : name(std::move(name)), index(index) {}
ShaderInput::~ShaderInput() = default;

// Gives 0 without a bitmap, so check before dividing by it.
int ShaderInput::get_width() const { return input ? input->get_width() : 0; }
int ShaderInput::get_height() const { return input ? input->get_height() : 0; }

}  // namespace platform::gl

RT_REFLECT(platform::gl::ShaderInput, "openfl.display.ShaderInput") {
  c.constructor<std::string, int>({std::string(), platform::rt::Value(0)});
  c.field("name", &ShaderInput::name);
  c.field("index", &ShaderInput::index);
  c.field("input", &ShaderInput::input);
  c.field("filter", &ShaderInput::filter);
  c.field("wrap", &ShaderInput::wrap);
  // Registered with getters only: the size follows the input.
  c.property("width", &ShaderInput::get_width);
  c.property("height", &ShaderInput::get_height);
}

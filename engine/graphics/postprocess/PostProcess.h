#pragma once
// A place-holder for full-screen post-processing passes: it keeps nothing
// and does nothing. Full-screen effects are shader filters on cameras.

#include <string>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::effects::postprocess {

class PostProcess : public platform::rt::Object {
  RT_DECLARE_CLASS(PostProcess, platform::rt::Object)
 public:
  explicit PostProcess(const std::string& shader = "") { (void)shader; }

  void enable(platform::rt::Ref<PostProcess> to = nullptr) { (void)to; }
  void capture() {}
  void rebuild() {}
  void update(double elapsed) { (void)elapsed; }
  void render() {}
  void setUniform(const std::string& uniform, double value) {
    (void)uniform;
    (void)value;
  }
  platform::rt::Ref<PostProcess> set_to(platform::rt::Ref<PostProcess> value) { return value; }
};

}  // namespace flixel::effects::postprocess

#pragma once
// A named frame of a timeline: the label's text and the frame it marks.

#include <cstdint>
#include <string>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {

class FrameLabel : public platform::rt::Object {
  RT_DECLARE_CLASS(FrameLabel, platform::rt::Object)
 public:
  explicit FrameLabel(std::string name = "", int32_t frame = 0) : _name(std::move(name)), _frame(frame) {}

  const std::string& get_name() const { return _name; }
  int32_t get_frame() const { return _frame; }

 private:
  std::string _name;
  int32_t _frame;
};

}  // namespace platform::display

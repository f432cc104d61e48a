/*
 * Registers the label class with script constructor defaults and two properties given getters
 * only.
 */
#include "platform/display/FrameLabel.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::display::FrameLabel, "openfl.display.FrameLabel") {
  c.constructor<std::string, int32_t>({"", 0});
  c.property("name", &FrameLabel::get_name);
  c.property("frame", &FrameLabel::get_frame);
}

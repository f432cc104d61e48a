#pragma once
// One entry of a text sprite's format list: a character range and the
// format it takes (shared with whoever made it). An open end (markup whose
// closing marker is missing) runs to the end of the text, whatever the end
// value says.

#include <cstdint>

#include "engine/text/FlxTextFormat.h"
#include "engine/util/FlxRange.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::text {

class FlxTextFormatRange : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxTextFormatRange, platform::rt::Object)
 public:
  FlxTextFormatRange(platform::rt::Ref<FlxTextFormat> formatA, int32_t start, int32_t end)
      : range(platform::rt::make<flixel::util::helpers::FlxRange<int32_t>>(start, end)), format(std::move(formatA)) {}

  platform::rt::Ref<flixel::util::helpers::FlxRange<int32_t>> range;
  platform::rt::Ref<FlxTextFormat> format;
  bool openEnd = false;
};

}  // namespace flixel::text

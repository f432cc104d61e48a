#pragma once
// One markup rule: text between two occurrences of `marker` takes `format`.

#include <string>

#include "engine/text/FlxTextFormat.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::text {

class FlxTextFormatMarkerPair : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxTextFormatMarkerPair, platform::rt::Object)
 public:
  FlxTextFormatMarkerPair(platform::rt::Ref<FlxTextFormat> formatA, std::string markerA)
      : format(std::move(formatA)), marker(std::move(markerA)) {}

  platform::rt::Ref<FlxTextFormat> format;
  std::string marker;
};

}  // namespace flixel::text

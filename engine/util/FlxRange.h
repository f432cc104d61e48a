#pragma once
// A start/end pair with an on/off flag; text formats use it with character
// positions.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"

namespace flixel::util::helpers {

template <class T>
struct FlxRangeName {
  static constexpr const char* suffix = "Dynamic";
};
template <>
struct FlxRangeName<int32_t> {
  static constexpr const char* suffix = "Int";
};
template <>
struct FlxRangeName<double> {
  static constexpr const char* suffix = "Float";
};

template <class T>
class FlxRange : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(FlxRange, platform::rt::Object,
                            std::string("flixel.util.helpers.FlxRange_") + FlxRangeName<T>::suffix)
 public:
  // Without an end, the range is the single value start.
  explicit FlxRange(T startA, std::optional<T> endA = std::nullopt)
      : start(startA), end(endA ? *endA : startA) {}

  // As the constructor; `active` is kept.
  FlxRange* set(T startA, std::optional<T> endA = std::nullopt) {
    start = startA;
    end = endA ? *endA : startA;
    return this;
  }
  // Start and end by value; `active` is not compared.
  bool equals(const FlxRange* other) const { return other && start == other->start && end == other->end; }
  std::string toString() const {
    return FlxStringUtil::getDebugString(
        {LabelValuePair::weak("start", platform::rt::toValue(start)), LabelValuePair::weak("end", platform::rt::toValue(end))});
  }

  static void rt_reflect(platform::rt::ClassBuilder<FlxRange>& c) {
    c.template constructor<T, std::optional<T>>();
    c.field("start", &FlxRange::start);
    c.field("end", &FlxRange::end);
    c.field("active", &FlxRange::active);
    c.method("set", &FlxRange::set);
    c.method("equals", &FlxRange::equals);
    c.method("toString", &FlxRange::toString);
  }

  T start;
  T end;
  bool active = true;
};

}  // namespace flixel::util::helpers

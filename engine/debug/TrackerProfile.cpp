/*
 * Holds the three runtime values of one tracker profile, without checking their types, and formats
 * two of them as debug text.
 */
#include "engine/debug/TrackerProfile.h"

#include <utility>

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

using flixel::util::LabelValuePair;

// The parameters share the fields' names: inside the parentheses the name means the parameter, so
// std::move empties the argument and not the field.
TrackerProfile::TrackerProfile(platform::rt::Value objectClass, platform::rt::Value variables,
                               platform::rt::Value extensions)
    : objectClass(std::move(objectClass)), variables(std::move(variables)), extensions(std::move(extensions)) {}

std::string TrackerProfile::toString() const {
  // The order of the pairs is their order in the text.
  return flixel::util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("variables", variables), LabelValuePair::weak("extensions", extensions)});
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::TrackerProfile, "flixel.system.debug.TrackerProfile") {
  using T = flixel::system::debug::TrackerProfile;
  using platform::rt::Value;
  c.constructor<Value, Value, Value>({Value(), Value(), Value()});
  c.field("objectClass", &T::objectClass);
  c.field("variables", &T::variables);
  c.field("extensions", &T::extensions);
  c.method("toString", &T::toString);
}

/*
 * Builds the printable version text from three numbers and a revision string shared by all
 * instances, and registers the class for reflection.
 */
#include "engine/system/FlxVersion.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

std::string FlxVersion::sha;

std::string FlxVersion::toString() const {
  std::string text = "Quillforge " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  // substr stops at the end, so a shorter revision is appended whole.
  if (!sha.empty()) text += "@" + sha.substr(0, 7);
  return text;
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxVersion, "flixel.system.FlxVersion") {
  c.constructor<int32_t, int32_t, int32_t>({0, 0, 0});
  c.staticField("sha", &FlxVersion::sha);
  c.field("major", &FlxVersion::major);
  c.field("minor", &FlxVersion::minor);
  c.field("patch", &FlxVersion::patch);
  c.method("toString", &FlxVersion::toString);
}

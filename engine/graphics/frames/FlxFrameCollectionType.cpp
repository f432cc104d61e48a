/*
 * Turns a collection kind into readable text and registers its constants, index and text with the
 * reflection layer.
 */
#include "engine/graphics/frames/FlxFrameCollectionType.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::graphics::frames {

// USER shows its own text in brackets, so kind USER with text "hud" gives "USER(hud)"; the other
// kinds give their bare name.
std::string FlxFrameCollectionType::toString() const {
  switch (kind) {
    case IMAGE: return "IMAGE";
    case TILES: return "TILES";
    case ATLAS: return "ATLAS";
    case FONT: return "FONT";
    case USER: return "USER(" + userType + ")";
    case FILTER: return "FILTER";
  }
  // Reached only when kind holds a number outside the enum, for instance through a cast.
  return "";
}

}  // namespace flixel::graphics::frames

// The constants are plain integers, the same numbers index returns, so the two can be compared
// directly. USER here is just 4, without a text.
RT_REFLECT(flixel::graphics::frames::FlxFrameCollectionType, "flixel.graphics.frames.FlxFrameCollectionType") {
  c.constant("IMAGE", platform::rt::Value(int32_t{FlxFrameCollectionType::IMAGE}));
  c.constant("TILES", platform::rt::Value(int32_t{FlxFrameCollectionType::TILES}));
  c.constant("ATLAS", platform::rt::Value(int32_t{FlxFrameCollectionType::ATLAS}));
  c.constant("FONT", platform::rt::Value(int32_t{FlxFrameCollectionType::FONT}));
  c.constant("USER", platform::rt::Value(int32_t{FlxFrameCollectionType::USER}));
  c.constant("FILTER", platform::rt::Value(int32_t{FlxFrameCollectionType::FILTER}));
  c.property("index", &FlxFrameCollectionType::get_index);
  c.field("userType", &FlxFrameCollectionType::userType);
  c.method("toString", &FlxFrameCollectionType::toString);
}

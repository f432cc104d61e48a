/*
 * Appends by returning a new buffer and leaves the old one unchanged.
 */
#include "engine/util/UnicodeBuffer.h"

#include "engine/util/FlxUnicodeUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

UnicodeBuffer UnicodeBuffer::addChar(int32_t code) const { return UnicodeBuffer(_text + FlxUnicodeUtil::encode(code)); }

}  // namespace flixel::util

RT_REFLECT(flixel::util::UnicodeBuffer, "flixel.util.UnicodeBuffer") {
  c.staticMethod("_new", &UnicodeBuffer::_new);
  // Takes the buffer as an argument because reflection passes it as text; the caller must keep the
  // result.
  c.staticMethod("addChar", +[](UnicodeBuffer buffer, int32_t code) { return buffer.addChar(code); });
  c.staticMethod("toString", +[](UnicodeBuffer buffer) { return buffer.toString(); });
}

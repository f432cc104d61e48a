/*
 * Registers a pool node's bitmap and both its links for access by name through reflection.
 */
#include "engine/util/FlxBitmapDataPoolNode.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::FlxBitmapDataPoolNode, "flixel.util.FlxBitmapDataPoolNode") {
  c.field("bmd", &FlxBitmapDataPoolNode::bmd);
  c.field("next", &FlxBitmapDataPoolNode::next);
  c.field("prev", &FlxBitmapDataPoolNode::prev);
}

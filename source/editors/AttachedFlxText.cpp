/*
 * Keeps a text attached to a sprite. The text's own update runs first and follow then overwrites
 * position, angle and alpha, so values set by hand last only until the next update.
 */
#include "editors/AttachedFlxText.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"

namespace editors {

AttachedFlxText::AttachedFlxText(double x, double y, double fieldWidth, std::optional<std::string> text, int32_t size,
                                 bool embeddedFont)
    : FlxText(x, y, fieldWidth, std::move(text), size, embeddedFont) {}

void AttachedFlxText::update(double elapsed) {
  FlxText::update(elapsed);
  follow();
}

void AttachedFlxText::follow() {
  // With nothing tracked, the text stays as it was placed.
  if (!sprTracker) return;
  // The offset is not turned with the sprite's angle.
  setPosition(sprTracker->get_x() + xAdd, sprTracker->get_y() + yAdd);
  set_angle(sprTracker->get_angle());
  set_alpha(sprTracker->get_alpha());
}

}  // namespace editors

RT_REFLECT(editors::AttachedFlxText, "editors.AttachedFlxText") {
  using T = editors::AttachedFlxText;
  using platform::rt::Value;
  // These defaults repeat the header's and must change with them.
  c.constructor<double, double, double, std::optional<std::string>, int32_t, bool>(
      {Value(0), Value(0), Value(0), Value(), Value(8), Value(true)});
  c.field("sprTracker", &T::sprTracker);
  c.field("xAdd", &T::xAdd);
  c.field("yAdd", &T::yAdd);
  c.method("follow", &T::follow);
}

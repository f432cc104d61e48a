/*
 * Places a line of glyphs at an offset from a tracked sprite, and shares out a menu row's width
 * between a label and this value.
 */
#include "AttachedText.h"

#include "platform/runtime/ClassBuilder.h"

// The text is built at once, not typed, which matters to fitBeside because typed reveals are not
// fitted to a width.
AttachedText::AttachedText(const std::optional<std::string>& text, double offsetX, double offsetY, bool bold,
                           double scale)
    : Alphabet(0, 0, text, bold, false, 0.05, scale), offsetX(offsetX), offsetY(offsetY) {}

void AttachedText::destroy() {
  sprTracker = nullptr;
  Alphabet::destroy();
}

void AttachedText::fitBeside(Alphabet& label, double gap) {
  const double room = menuLineRoom(label.xAdd);
  // The label is shrunk before its width is read for the offset. With a room of 600 and a gap of
  // 20, a label 400 wide is cut to 330, offsetX becomes 350 and this text gets 250.
  if (label.get_width() > room * LABEL_SHARE) label.set_maxWidth(room * LABEL_SHARE);
  offsetX = label.get_width() + gap;
  set_maxWidth(room - offsetX);
}

void AttachedText::update(double elapsed) {
  if (sprTracker) {
    // Only changes reach the glyphs: a settled row costs nothing a frame.
    const double x = sprTracker->x + offsetX;
    const double y = sprTracker->y + offsetY;
    if (x != this->x || y != this->y) setPosition(x, y);
    if (copyVisible && get_visible() != sprTracker->get_visible()) set_visible(sprTracker->get_visible());
    if (copyAlpha && alpha != sprTracker->alpha) set_alpha(sprTracker->alpha);
  }
  Alphabet::update(elapsed);
}

RT_REFLECT(AttachedText, "AttachedText") {
  using platform::rt::Value;
  using T = AttachedText;
  c.constructor<std::optional<std::string>, double, double, bool, double>({Value(""), 0.0, 0.0, false, 1.0});
  c.field("offsetX", &T::offsetX);
  c.field("offsetY", &T::offsetY);
  c.field("sprTracker", &T::sprTracker);
  c.field("copyVisible", &T::copyVisible);
  c.field("copyAlpha", &T::copyAlpha);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}

/*
 * Turns a character name into a two-frame icon: the name gives an image key, the image is cut in
 * half, and an animation named after the character is made from the halves. The constructor only
 * stores the name; constructed then loads it through changeIcon, the same path later changes take.
 * changeIcon sets the centring offsets before it calls updateHitbox, which applies them, and
 * records the name at the end so that asking for it again does nothing.
 */
#include "HealthIcon.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/ClassBuilder.h"

namespace {

// The size the offsets centre an icon picture on.
constexpr double ICON_SIZE = 150;

bool hasIconImage(const std::string& key) { return Paths::fileExists("images/" + key + ".png", "IMAGE"); }

}  // namespace

HealthIcon::HealthIcon(const std::optional<std::string>& character, bool player)
    : FlxSprite(0, 0), isPlayer(player), _initial(character.value_or("bf")) {}

void HealthIcon::constructed() {
  FlxSprite::constructed();
  isOldIcon = _initial == "bf-old";
  changeIcon(_initial);
  scrollFactor->set(0, 0);
}

void HealthIcon::destroy() {
  sprTracker = nullptr;
  FlxSprite::destroy();
}

std::string HealthIcon::iconKey(const std::string& character) {
  std::string key = "icons/" + character;
  if (hasIconImage(key)) return key;
  key = "icons/icon-" + character;
  if (hasIconImage(key)) return key;
  return "icons/icon-face";
}

void HealthIcon::changeIcon(const std::string& character) {
  if (char_ == character) return;
  // Never null: a missing image gives the placeholder.
  auto graphic = Paths::image(iconKey(character));
  // The whole picture is loaded first only to learn its size; the second load cuts it. A picture
  // of 300 by 150 gives frames of 150 by 150.
  loadGraphic(graphic);
  // Two pictures side by side; a picture never narrower than a pixel, so a
  // broken image still gives frames.
  int32_t frameW = std::max(1, static_cast<int32_t>(std::floor(width * 0.5)));
  int32_t frameH = std::max(1, static_cast<int32_t>(std::floor(height)));
  loadGraphic(graphic, true, frameW, frameH);
  // Both from the width, as the pictures are meant to be square.
  double centring = (width - ICON_SIZE) * 0.5;
  // The width is now that of one frame: 150 gives offsets of 0, and 200 gives 25 on both axes.
  iconOffsets = {centring, centring};
  updateHitbox();

  animation->add(character, std::vector<int32_t>{0, 1}, 0, false, isPlayer);
  animation->play(character);
  char_ = character;
  // Names ending in "-pixel" stay unsmoothed whatever the preference says.
  antialiasing = ClientPrefs::globalAntialiasing && !character.ends_with("-pixel");
}

void HealthIcon::swapOldIcon() {
  isOldIcon = !isOldIcon;
  changeIcon(isOldIcon ? "bf-old" : "bf");
}

void HealthIcon::update(double elapsed) {
  FlxSprite::update(elapsed);
  if (sprTracker) setPosition(sprTracker->x + sprTracker->get_width() + 10, sprTracker->y - 30);
}

void HealthIcon::updateHitbox() {
  FlxSprite::updateHitbox();
  // Set after the base call, which computes an offset of its own. The list is open to reflection,
  // so a missing entry counts as 0.
  offset->set(iconOffsets.size() > 0 ? iconOffsets[0] : 0, iconOffsets.size() > 1 ? iconOffsets[1] : 0);
}

RT_REFLECT(HealthIcon, "HealthIcon") {
  using platform::rt::Value;
  using T = HealthIcon;
  c.constructor<std::optional<std::string>, bool>({Value("bf"), false});
  c.field("sprTracker", &T::sprTracker);
  c.field("isOldIcon", &T::isOldIcon);
  c.field("isPlayer", &T::isPlayer);
  c.field("char", &T::char_);
  c.field("iconOffsets", &T::iconOffsets);
  c.method("changeIcon", &T::changeIcon);
  c.method("swapOldIcon", &T::swapOldIcon);
  c.method("getCharacter", &T::getCharacter);
  c.method("update", &T::update);
  c.method("updateHitbox", &T::updateHitbox);
  c.method("destroy", &T::destroy);
}

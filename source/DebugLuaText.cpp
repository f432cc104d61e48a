/*
 * Counts a message's remaining seconds down on each update, turns them into its alpha during the
 * last second, then removes and destroys it.
 */
#include "DebugLuaText.h"

#include "Paths.h"
#include "platform/runtime/ClassBuilder.h"

DebugLuaText::DebugLuaText(const std::string& text, platform::rt::Ref<Group> group)
    : flixel::text::FlxText(10, 10, 0, text, 16), parentGroup(group) {}

void DebugLuaText::constructed() {
  flixel::text::FlxText::constructed();
  const std::string modFont = Paths::modFolders("fonts/vcr.ttf");
  setFormat(Paths::existsOnDisk(modFont) ? modFont : std::string("assets/fonts/vcr.ttf"), 20,
            flixel::util::FlxColor(0xFFFFFFFFu), std::string("left"), flixel::text::FlxTextBorderStyle::OUTLINE,
            flixel::util::FlxColor(0xFF000000u));
  scrollFactor->set(0, 0);
  set_borderSize(1);
}

void DebugLuaText::update(double elapsed) {
  flixel::text::FlxText::update(elapsed);
  disableTime -= elapsed;
  if (disableTime <= 0) {
    kill();
    // The group is held weakly, so a message that outlives it skips the removal and is still
    // destroyed.
    if (auto group = parentGroup.lock()) group->remove(platform::rt::Ref<flixel::text::FlxText>(this));
    destroy();
  } else if (disableTime < 1) {
    // With 0.25 s left the alpha is 0.25.
    set_alpha(disableTime);
  }
}

RT_REFLECT(DebugLuaText, "DebugLuaText") {
  c.field("disableTime", &DebugLuaText::disableTime);
}

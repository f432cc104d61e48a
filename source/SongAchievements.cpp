/*
 * Keeps the single achievement hook in a function-local static and supplies a default that grants
 * nothing and shows no pop-up. get() creates that default whenever the slot is empty, which is how
 * installing null restores it.
 */
#include "SongAchievements.h"

#include "platform/runtime/ClassBuilder.h"

using platform::rt::Ref;

namespace {
Ref<SongAchievements>& installed() {
  static Ref<SongAchievements> hook;
  return hook;
}
}  // namespace

std::optional<std::string> SongAchievements::check(PlayState&, const std::vector<std::string>*) {
  return std::nullopt;
}

Ref<flixel::FlxBasic> SongAchievements::makePopUp(const std::string&, const Ref<flixel::FlxCamera>&,
                                                  platform::rt::Callable) {
  return nullptr;
}

SongAchievements& SongAchievements::get() {
  Ref<SongAchievements>& hook = installed();
  if (!hook) hook = platform::rt::make<SongAchievements>();
  // The slot holds the hook by reference count, so a later install may end the life of the
  // returned object.
  return *hook;
}

void SongAchievements::install(Ref<SongAchievements> hook) { installed() = std::move(hook); }

RT_REFLECT(SongAchievements, "SongAchievements") {}

#pragma once
// The narrow door through which song play reaches the achievements: ask
// which of some achievements (or all) the song just earned, and make the
// pop-up of one on a camera. The default earns nothing and shows nothing;
// the achievements install their rules and pop-up behind it.
//
// Song play asks every frame while a note key is held, so an answer that
// finds nothing must cost nothing: `check` gets the names as a plain list,
// never a built one.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class PlayState;

class SongAchievements : public platform::rt::Object {
  RT_DECLARE_CLASS(SongAchievements, platform::rt::Object)
 public:
  // Checks `names` (every achievement when null) for the song `play` runs;
  // grants at most one and gives its id, or none.
  virtual std::optional<std::string> check(PlayState& play, const std::vector<std::string>* names);
  // The pop-up of `id` on `camera`, calling `onFinish` when it is done; null
  // when there is nothing to show (song play then goes on at once).
  virtual platform::rt::Ref<flixel::FlxBasic> makePopUp(const std::string& id,
                                                        const platform::rt::Ref<flixel::FlxCamera>& camera,
                                                        platform::rt::Callable onFinish);

  // The hook in use; the default one when none was installed.
  static SongAchievements& get();
  // Null restores the default.
  static void install(platform::rt::Ref<SongAchievements> hook);
};

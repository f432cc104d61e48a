#pragma once
// Song play, as far as the gameplay objects need it before songs play: the
// statics the menus and notes read, and the fields notes and effects reach
// through `instance` (the scroll speed, the effects' update functions and
// the effect lists of the three cameras, the script-debug lines).
//
// `instance` is the song play running now: a weak link that its create
// sets and its destroy clears, so nothing reaches a finished song play.

#include <cstdint>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

class PlayState : public MusicBeatState {
  RT_DECLARE_CLASS(PlayState, MusicBeatState)
 public:
  static constexpr int32_t STRUM_X = 42;
  static constexpr int32_t STRUM_X_MIDDLESCROLL = -278;

  PlayState() = default;

  void create() override;
  void update(double elapsed) override;
  void destroy() override;

  // The song play running now, or null.
  static platform::rt::Ref<PlayState> get_instance() { return instance.lock(); }
  static platform::rt::WeakRef<PlayState> instance;
  // The chart being played or edited: the parsed chart tree.
  static platform::rt::Value SONG;
  static bool isPixelStage;
  static double daPixelZoom;
  // An index into CoolUtil::difficulties, set by the story and free-play menus.
  static int32_t storyDifficulty;

  // One more line of the script-debug text.
  void addTextToDebug(const std::string& text);

  // The scroll speed after the user's modifiers.
  double songSpeed = 1;
  // Called in order with each update's elapsed seconds, at its end.
  std::vector<platform::rt::Callable> shaderUpdates;
  // The effects applied to each camera, in the order applied.
  std::vector<platform::rt::Ref<platform::rt::Object>> camGameShaders;
  std::vector<platform::rt::Ref<platform::rt::Object>> camHUDShaders;
  std::vector<platform::rt::Ref<platform::rt::Object>> camOtherShaders;
  // The script-debug lines, oldest first.
  std::vector<std::string> debugTexts;
};

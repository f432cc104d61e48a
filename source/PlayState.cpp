#include "PlayState.h"

#include "platform/runtime/ClassBuilder.h"

platform::rt::WeakRef<PlayState> PlayState::instance;
platform::rt::Value PlayState::SONG;
bool PlayState::isPixelStage = false;
double PlayState::daPixelZoom = 6;
int32_t PlayState::storyDifficulty = 1;

void PlayState::create() {
  // Before anything else: what create builds may already look for it.
  instance = this;
  MusicBeatState::create();
}

void PlayState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  // By index: an update function may register another.
  for (size_t i = 0; i < shaderUpdates.size(); ++i) {
    platform::rt::Callable update = shaderUpdates[i];
    if (update) update(elapsed);
  }
}

void PlayState::destroy() {
  if (instance.get() == this) instance = nullptr;
  MusicBeatState::destroy();
}

void PlayState::addTextToDebug(const std::string& text) { debugTexts.push_back(text); }

RT_REFLECT(PlayState, "PlayState") {
  using platform::rt::Value;
  c.constructor<>();
  c.staticProperty("instance", &PlayState::get_instance);
  c.staticField("SONG", &PlayState::SONG);
  c.staticField("isPixelStage", &PlayState::isPixelStage);
  c.staticField("daPixelZoom", &PlayState::daPixelZoom);
  c.staticField("storyDifficulty", &PlayState::storyDifficulty);
  c.constant("STRUM_X", Value(PlayState::STRUM_X));
  c.constant("STRUM_X_MIDDLESCROLL", Value(PlayState::STRUM_X_MIDDLESCROLL));
  c.field("songSpeed", &PlayState::songSpeed);
  c.field("shaderUpdates", &PlayState::shaderUpdates);
  c.field("camGameShaders", &PlayState::camGameShaders);
  c.field("camHUDShaders", &PlayState::camHUDShaders);
  c.field("camOtherShaders", &PlayState::camOtherShaders);
  c.field("debugTexts", &PlayState::debugTexts);
  c.method("addTextToDebug", &PlayState::addTextToDebug);
}

#pragma once
// The shader effects scripts put on song play's cameras: an effect list
// per camera (camGame, camHUD, camOther, kept on song play under those
// names), each camera's filters rebuilt from its list whenever it changes.
// An effect added to a name that is no camera goes to the script sprite,
// text or song play field of that name instead.

#include <string>
#include <vector>

#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class PlayState;

class CameraShaders {
 public:
  template <class T>
  using R = platform::rt::Ref<T>;

  explicit CameraShaders(PlayState& play) : _play(play) {}
  CameraShaders(const CameraShaders&) = delete;
  CameraShaders& operator=(const CameraShaders&) = delete;

  void add(const std::string& cam, const R<platform::rt::Object>& effect);
  void remove(const std::string& cam, const R<platform::rt::Object>& effect);
  // Every effect of the camera goes, with their per-frame updates.
  void clear(const std::string& cam);

 private:
  // The effect list of the camera a shader operation names, and that camera
  // in `camera`; null for a name that is no camera (add only, which accepts
  // "game"; the other two take any other name for the game camera).
  std::vector<R<platform::rt::Object>>* listOf(const std::string& cam, bool addOnly, R<flixel::FlxCamera>& camera);

  // Song play owns its camera shaders: a plain back link.
  PlayState& _play;
};

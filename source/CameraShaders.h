#pragma once
// The shader effects scripts put on song play's cameras: an effect list
// per camera (camGame, camHUD, camOther, kept on song play under those
// names), each camera's filters rebuilt from its list whenever it changes.
// An effect added to a name that is no camera goes to the script sprite,
// text or song play field of that name instead.
//
// Each camera effect is a pass over a whole camera every frame, and a
// software renderer drew two dozen of them at two frames a second: the
// cameras hold MAX_CAMERA_EFFECTS effects together at most, and one added
// past them is refused (said once a song), its per-frame update dropped. An
// object holds one effect's shader: when a newer effect's replaces it, or
// the object has gone, the older effect shows nowhere and its update is
// dropped too, so adding effects again and again adds no work per frame.

#include <string>
#include <vector>

#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

class PlayState;

class CameraShaders {
 public:
  template <class T>
  using R = platform::rt::Ref<T>;

  static constexpr size_t MAX_CAMERA_EFFECTS = 3;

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
  // The effect's per-frame updates taken out of song play's list.
  void dropUpdates(const platform::rt::Object* effect);
  // `effect` now on `target`: the effect it replaced there, and those of
  // objects that have gone, lose their updates.
  void placedOn(platform::rt::Object& target, const R<platform::rt::Object>& effect);

  // Song play owns its camera shaders: a plain back link.
  PlayState& _play;
  // Whether one of the cameras' effect lists holds `effect`.
  bool onACamera(const platform::rt::Object* effect) const;
  struct Placed {
    platform::rt::WeakRef<platform::rt::Object> target;
    R<platform::rt::Object> effect;
  };
  std::vector<Placed> _placed;
  bool _fullTold = false;
};

/*
 * Sends an effect either to one of three camera lists held by song play or to a single named
 * object. For a camera, the list is changed first and the camera's filters are then set anew to
 * match it. Effects on other objects are tracked in _placed through weak links, so that one
 * replaced there, or left behind by an object that has gone, can lose its per-frame updates. Those
 * updates sit in one list on song play and are matched to an effect by the address of their
 * callable's target.
 */
#include "CameraShaders.h"

#include <algorithm>

#include "PlayState.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace camera_shaders {
// One shader filter per effect that has a shader, in list order.
void rebuildFilters(flixel::FlxCamera& camera, const std::vector<Ref<platform::rt::Object>>& effects) {
  flixel::FlxCamera::FilterList filters;
  for (const auto& effect : effects) {
    // A null entry can occur, because add() stores what it is given. It yields no filter but still
    // counts towards the limit.
    if (!effect) continue;
    auto shader = platform::rt::Reflection::getField(*effect, "shader").as<platform::gl::Shader>();
    if (shader) filters.push_back(make<platform::gl::ShaderFilter>(shader));
  }
  camera.setFilters(std::move(filters));
}
}  // namespace camera_shaders

std::vector<Ref<platform::rt::Object>>* CameraShaders::listOf(const std::string& cam, bool addOnly,
                                                              Ref<flixel::FlxCamera>& camera) {
  // Case is ignored for the camera names: "camHUD", "CAMHUD" and "hud" all reach the same list.
  std::string name = cam;
  for (char& ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (name == "camhud" || name == "hud") {
    camera = _play.camHUD;
    return &_play.camHUDShaders;
  }
  if (name == "camother" || name == "other") {
    camera = _play.camOther;
    return &_play.camOtherShaders;
  }
  // Only add() can get null here, which is why remove() and clear() use the list without a check.
  if (addOnly && name != "camgame" && name != "game") return nullptr;
  camera = _play.camGame;
  return &_play.camGameShaders;
}

void CameraShaders::add(const std::string& cam, const Ref<platform::rt::Object>& effect) {
  Ref<flixel::FlxCamera> camera;
  if (auto* list = listOf(cam, true, camera)) {
    // Counted over the three lists together and before the push: with 2, 1 and 0 held the sum is
    // 3, and a further effect is refused whichever camera it names. An effect added twice counts
    // twice.
    const size_t held = _play.camGameShaders.size() + _play.camHUDShaders.size() + _play.camOtherShaders.size();
    if (held >= MAX_CAMERA_EFFECTS) {
      if (!_fullTold) {
        const std::string line = "The cameras show " + std::to_string(MAX_CAMERA_EFFECTS) +
                                 " effects at most: further ones are left out until a camera is cleared";
        _play.addTextToDebug(line);
        RT_TRACE(line);
      }
      _fullTold = true;
      dropUpdates(effect.get());
      return;
    }
    list->push_back(effect);
    if (camera) camera_shaders::rebuildFilters(*camera, *list);
    return;
  }
  if (!effect) return;
  Value shader = platform::rt::Reflection::getField(*effect, "shader");
  Value target;
  // A script sprite wins over a script text of the same name, and both win over a song play field.
  if (const Value* sprite = _play.modchartSprites->find(cam)) target = *sprite;
  else if (const Value* text = _play.modchartTexts->find(cam)) target = *text;
  else if (platform::rt::Reflection::hasField(_play, cam)) target = platform::rt::Reflection::getField(_play, cam);
  if (!target.isObject()) return;
  // The placement is recorded only once the shader is set. A target that refuses it returns early,
  // so the effect it already had keeps its updates.
  try {
    platform::rt::Reflection::setMember(target, "shader", shader);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("\"" + cam + "\" takes no shader: " + e.get_message());
    return;
  }
  placedOn(*target.asObject(), effect);
}

void CameraShaders::dropUpdates(const platform::rt::Object* effect) {
  if (!effect) return;
  auto& updates = _play.shaderUpdates;
  updates.erase(std::remove_if(updates.begin(), updates.end(),
                               [effect](const platform::rt::Callable& update) {
                                 // A callable without a key cannot be matched to an effect, so it
                                 // stays.
                                 return update.key() && update.key()->target == effect;
                               }),
                updates.end());
}

bool CameraShaders::onACamera(const platform::rt::Object* effect) const {
  for (const auto* list : {&_play.camGameShaders, &_play.camHUDShaders, &_play.camOtherShaders})
    for (const Ref<platform::rt::Object>& held : *list)
      if (held.get() == effect) return true;
  return false;
}

void CameraShaders::placedOn(platform::rt::Object& target, const Ref<platform::rt::Object>& effect) {
  std::vector<Ref<platform::rt::Object>> unseen;
  // One pass removes both the entry of `target` itself and those whose object has gone (the weak
  // link locks to null). Their effects move to `unseen`, which keeps them alive while their
  // updates are looked up by address below.
  _placed.erase(std::remove_if(_placed.begin(), _placed.end(),
                               [&](Placed& placed) {
                                 Ref<platform::rt::Object> holder = placed.target.lock();
                                 if (holder && holder.get() != &target) return false;
                                 unseen.push_back(std::move(placed.effect));
                                 return true;
                               }),
                _placed.end());
  // An effect laid on a camera as well still shows there.
  for (const Ref<platform::rt::Object>& old : unseen)
    if (old && old != effect && !onACamera(old.get())) dropUpdates(old.get());
  _placed.push_back({platform::rt::WeakRef<platform::rt::Object>(&target), effect});
}

void CameraShaders::remove(const std::string& cam, const Ref<platform::rt::Object>& effect) {
  Ref<flixel::FlxCamera> camera;
  auto* list = listOf(cam, false, camera);
  // Takes out the first match only, so an effect added twice still shows once. Its per-frame
  // updates are left running, unlike in clear().
  auto at = std::find(list->begin(), list->end(), effect);
  if (at != list->end()) list->erase(at);
  if (camera) camera_shaders::rebuildFilters(*camera, *list);
}

void CameraShaders::clear(const std::string& cam) {
  Ref<flixel::FlxCamera> camera;
  auto* list = listOf(cam, false, camera);
  // The cleared effects' per-frame updates go with them.
  auto cleared = [&](const platform::rt::Callable& update) {
    const platform::rt::CallableKey* key = update.key();
    return key && std::any_of(list->begin(), list->end(),
                              [&](const Ref<platform::rt::Object>& effect) { return key->target == effect.get(); });
  };
  // Must come before the list is emptied, since the test looks each update's target up in that
  // list.
  _play.shaderUpdates.erase(std::remove_if(_play.shaderUpdates.begin(), _play.shaderUpdates.end(), cleared),
                            _play.shaderUpdates.end());
  list->clear();
  if (camera) camera->setFilters({});
}

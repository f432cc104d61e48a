/*
 * Keeps the list of cameras and the sublist drawn to by default, and runs update, drawing and
 * screen effects over them. For each frame lock prepares the cameras, render draws them and unlock
 * adds the effects, in that order. The defaults list is the same object FlxCamera holds
 * statically, so changes made here are seen there at once. Fade, flash and shake go through
 * startOnEvery, which joins the cameras' separate completions into one call of the caller's
 * callback.
 */
#include "engine/system/frontEnds/CameraFrontEnd.h"

#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/util/SignalField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::system::frontEnds {

using flixel::FlxCamera;
using flixel::FlxCameraList;
using flixel::FlxG;
using flixel::FlxGame;
using platform::rt::Callable;
using platform::rt::CallableKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::WeakRef;

namespace {

// Selects which of the camera's callback and progress fields stillRunning looks at.
enum class Effect { FLASH, FADE, SHAKE };

// Whether the camera will still finish the effect it was given with the
// callback of `key`: it runs that effect, with that callback, and is updated.
bool stillRunning(FlxCamera* camera, Effect effect, const CallableKey& key) {
  // CameraFrontEnd::update skips such cameras, so their effects do not advance; waiting for one
  // could hold the shared callback back indefinitely.
  if (!camera || !camera->get_exists() || !camera->get_active()) return false;
  const Callable* callback = nullptr;
  bool running = false;
  switch (effect) {
    case Effect::FLASH:
      callback = &camera->_fxFlashComplete;
      running = camera->_fxFlashAlpha > 0;
      break;
    case Effect::FADE:
      callback = &camera->_fxFadeComplete;
      running = !camera->_fxFadeCompleted;
      break;
    case Effect::SHAKE:
      callback = &camera->_fxShakeComplete;
      running = camera->_fxShakeDuration > 0;
      break;
  }
  // The key shows whether the camera still carries the callback handed out for this effect. If
  // another effect of the same kind has replaced it, the keys differ and the camera is no longer
  // waited for.
  return running && callback->key() && *callback->key() == key;
}

// One effect handed to every camera: each camera gets its own completion
// callback, and the caller's runs once, when the last camera still running
// the effect has finished it. (Running it per camera would, for example,
// reset the game once per camera after a fade.)
struct SharedEffect {
  // The callbacks stored in the cameras own this object jointly. cameras and keys run in parallel:
  // entry i of both belongs to the callback that reports index i.
  Effect effect = Effect::FLASH;
  Callable onComplete;
  // Weak references, because the cameras hold callbacks that hold this object; strong ones would
  // form a cycle and keep the cameras alive.
  std::vector<WeakRef<FlxCamera>> cameras;
  std::vector<CallableKey> keys;
  bool done = false;

  // With three cameras, the first to finish finds two running and returns, the second finds one
  // and returns, and the third runs the callback. The reporting camera is left out of the test, so
  // its own state at that moment does not matter.
  void finished(size_t index) {
    if (done) return;
    for (size_t i = 0; i < cameras.size(); ++i)
      if (i != index && stillRunning(cameras[i].get(), effect, keys[i])) return;
    // Set before the call, so a completion arriving from inside the callback is ignored.
    done = true;
    // The callback may drop the cameras and with them the last owner of this object. The local
    // copy stays valid, and no member is touched after the call.
    Callable callback = onComplete;
    callback();
  }
};

// Calls `start(camera, callback)` on every listed camera, in order.
template <class Start>
void startOnEvery(FlxCameraList& list, Effect effect, const Callable& onComplete, Start start) {
  // With nothing to report, each camera gets an empty callback and no shared state is built.
  if (!onComplete) {
    for (size_t i = 0; i < list.items.size(); ++i)
      if (Ref<FlxCamera> camera = list.items[i]) start(*camera, Callable());
    return;
  }
  auto shared = std::make_shared<SharedEffect>();
  shared->effect = effect;
  shared->onComplete = onComplete;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Ref<FlxCamera> camera = list.items[i];
    if (!camera) continue;
    // Counts recorded cameras rather than list positions, because null entries are skipped: in a
    // list of A, null, B the indices are 0 and 1.
    size_t index = shared->cameras.size();
    Callable callback = Callable::from([shared, index] { shared->finished(index); });
    // Camera and key are recorded before start, so a callback fired from within it already finds
    // its own entry.
    shared->cameras.push_back(WeakRef<FlxCamera>(camera.get()));
    shared->keys.push_back(*callback.key());
    start(*camera, callback);
  }
}

}  // namespace

// Handing over the reference rather than a copy is what keeps FlxCamera's default cameras in step
// with add, remove and setDefaultDrawTarget.
CameraFrontEnd::CameraFrontEnd() : list(make<FlxCameraList>()), defaults(make<FlxCameraList>()) {
  FlxCamera::_defaultCameras = defaults;
}

CameraFrontEnd::CameraRef CameraFrontEnd::add(CameraRef newCamera, bool defaultDrawTarget) {
  if (!newCamera) return newCamera;
  FlxGame* game = FlxG::game.get();
  // Inserting at the input container's index puts the camera directly beneath it, above the
  // cameras added before. If the container is not a child the index is -1, and max turns that into
  // 0.
  if (game && newCamera->flashSprite)
    game->addChildAt(newCamera->flashSprite, std::max(0, game->getChildIndex(game->_inputContainer)));
  list->push(newCamera);
  if (defaultDrawTarget) defaults->push(newCamera);
  // The ID is the camera's position in the list. It is set before the signal, so listeners see a
  // camera that is fully listed.
  newCamera->ID = list->get_length() - 1;
  cameraAdded.dispatch(newCamera);
  return newCamera;
}

// The camera is taken by value, so it stays alive after both lists have let go of it, even when
// the caller passed a list element, as reset does. A camera that is not listed is ignored and not
// destroyed.
void CameraFrontEnd::remove(CameraRef camera, bool destroy) {
  if (!camera || list->indexOf(camera) < 0) return;
  FlxGame* game = FlxG::game.get();
  if (game && camera->flashSprite) game->removeChild(camera->flashSprite);
  list->remove(camera);
  defaults->remove(camera);
  // Outside blit mode the IDs are renumbered to match positions: after removing camera 1 of 0, 1
  // and 2, the last one becomes 1. In blit mode the remaining cameras keep their IDs.
  if (!FlxG::renderBlit)
    for (int32_t i = 0; i < list->get_length(); ++i)
      if (list->items[i]) list->items[i]->ID = i;
  // Destruction comes before the signal, so by default listeners receive a camera that is already
  // destroyed and should use it only to identify it.
  if (destroy) camera->destroy();
  cameraRemoved.dispatch(camera);
}

void CameraFrontEnd::setDefaultDrawTarget(CameraRef camera, bool value) {
  if (!camera || list->indexOf(camera) < 0) return;
  bool isDefault = defaults->indexOf(camera) >= 0;
  if (value && !isDefault) defaults->push(camera);
  if (!value && isDefault) defaults->remove(camera);
}

// The lambda captures the arguments by reference, which is valid because startOnEvery calls it
// only before returning. Each camera receives its own callback object, so moving it on does not
// affect the others.
void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, Callable onComplete, bool force) {
  startOnEvery(*list, Effect::FADE, onComplete, [&](FlxCamera& camera, Callable callback) {
    camera.fade(color, duration, fadeIn, std::move(callback), force);
  });
}

void CameraFrontEnd::flash(uint32_t color, double duration, Callable onComplete, bool force) {
  startOnEvery(*list, Effect::FLASH, onComplete, [&](FlxCamera& camera, Callable callback) {
    camera.flash(color, duration, std::move(callback), force);
  });
}

void CameraFrontEnd::shake(double intensity, double duration, Callable onComplete, bool force,
                           flixel::util::FlxAxes axes) {
  startOnEvery(*list, Effect::SHAKE, onComplete, [&](FlxCamera& camera, Callable callback) {
    camera.shake(intensity, duration, std::move(callback), force, axes);
  });
}

void CameraFrontEnd::reset(CameraRef newCamera) {
  while (!list->empty()) remove(list->items[0]);
  // The default camera takes the game size at the time of the reset.
  if (!newCamera) newCamera = make<FlxCamera>(0, 0, FlxG::width, FlxG::height);
  FlxG::camera = add(newCamera);
  newCamera->ID = 0;
  FlxCamera::_defaultCameras = defaults;
}

// Each pass holds the camera it works on and re-reads the list length.
void CameraFrontEnd::update(double elapsed) {
  for (int32_t i = 0; i < list->get_length(); ++i) {
    CameraRef camera = list->items[i];
    if (camera && camera->get_exists() && camera->get_active()) camera->update(elapsed);
  }
}

// Cameras that do not exist or are invisible are skipped here and in unlock alike. For buffer
// locks to pair up, those states and useBufferLocking must not change between the two calls.
void CameraFrontEnd::lock() {
  for (int32_t i = 0; i < list->get_length(); ++i) {
    CameraRef camera = list->items[i];
    if (!camera || !camera->get_exists() || !camera->get_visible()) continue;
    if (FlxG::renderBlit) {
      camera->checkResize();
      if (useBufferLocking && camera->buffer) camera->buffer->lock();
      // The background only clears what the last frame painted.
      if (paintBuffers) camera->fill(camera->bgColor, camera->useBgAlphaBlending);
      if (camera->screen) camera->screen->dirty = true;
    } else {
      // Queued draws and canvas content from the last frame go first, so the background lies
      // beneath the new frame. Colour and opacity are passed to fill separately: 0x80FF0000
      // becomes 0xFF0000 with alpha 128 / 255, about 0.5.
      camera->clearDrawStack();
      if (camera->canvas) camera->canvas->get_graphics()->clear();
      // A fully transparent background draws nothing.
      camera->fill(camera->bgColor & 0xFFFFFF, camera->useBgAlphaBlending, ((camera->bgColor >> 24) & 0xFF) / 255.0);
    }
  }
}

void CameraFrontEnd::render() {
  for (int32_t i = 0; i < list->get_length(); ++i) {
    CameraRef camera = list->items[i];
    if (camera && camera->get_exists() && camera->get_visible()) camera->render();
  }
}

void CameraFrontEnd::unlock() {
  for (int32_t i = 0; i < list->get_length(); ++i) {
    CameraRef camera = list->items[i];
    if (!camera || !camera->get_exists() || !camera->get_visible()) continue;
    // Effects go on top of what render has drawn and, in blit mode, come before the buffer is
    // unlocked.
    camera->drawFX();
    if (FlxG::renderBlit) {
      if (useBufferLocking && camera->buffer) camera->buffer->unlock();
      if (camera->screen) camera->screen->dirty = true;
    }
  }
}

// Unlike the drawing passes this also reaches hidden and inactive cameras, so they have the right
// size when they are shown again.
void CameraFrontEnd::resize() {
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (CameraRef camera = list->items[i]) camera->onResize();
}

// Reads only the main camera and gives opaque black when there is none, whereas the setter writes
// to every listed camera.
uint32_t CameraFrontEnd::get_bgColor() const { return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000; }

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
  for (auto& camera : list->items)
    if (camera) camera->bgColor = color;
  return color;
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::CameraFrontEnd, "flixel.system.frontEnds.CameraFrontEnd") {
  c.constructor<>();
  c.field("list", &CameraFrontEnd::list);
  c.field("defaults", &CameraFrontEnd::defaults);
  c.property("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor);
  c.field("useBufferLocking", &CameraFrontEnd::useBufferLocking);
  c.field("paintBuffers", &CameraFrontEnd::paintBuffers);
  flixel::util::signalField(c, "cameraAdded", &CameraFrontEnd::cameraAdded);
  flixel::util::signalField(c, "cameraRemoved", &CameraFrontEnd::cameraRemoved);
  flixel::util::signalField(c, "cameraResized", &CameraFrontEnd::cameraResized);
  c.method("add", &CameraFrontEnd::add, {true});
  c.method("remove", &CameraFrontEnd::remove, {true});
  c.method("reset", &CameraFrontEnd::reset, {nullptr});
  c.method("setDefaultDrawTarget", &CameraFrontEnd::setDefaultDrawTarget);
  // Colours are passed as signed 32-bit values with the same bits, so opaque black is -16777216
  // here and the white of flash is -1.
  c.method("fade", &CameraFrontEnd::fade,
           {platform::rt::Value(static_cast<int32_t>(0xFF000000u)), 1.0, false, nullptr, false});
  c.method("flash", &CameraFrontEnd::flash,
           {platform::rt::Value(static_cast<int32_t>(0xFFFFFFFFu)), 1.0, nullptr, false});
  // Here force defaults to true, while fade and flash default to false.
  c.method("shake", &CameraFrontEnd::shake,
           {0.05, 0.5, nullptr, true, platform::rt::Value(static_cast<int32_t>(flixel::util::FlxAxes::XY))});
  c.method("update", &CameraFrontEnd::update);
  c.method("lock", &CameraFrontEnd::lock);
  c.method("render", &CameraFrontEnd::render);
  c.method("unlock", &CameraFrontEnd::unlock);
  c.method("resize", &CameraFrontEnd::resize);
}

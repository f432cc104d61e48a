#include "engine/system/frontEnds/CameraFrontEnd.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::frontEnds {

using flixel::FlxCamera;
using flixel::FlxCameraList;
using flixel::FlxG;
using flixel::FlxGame;
using platform::rt::make;
using platform::rt::Ref;

CameraFrontEnd::CameraFrontEnd() : list(make<FlxCameraList>()), defaults(make<FlxCameraList>()) {
  FlxCamera::_defaultCameras = defaults;
}

CameraFrontEnd::CameraRef CameraFrontEnd::add(CameraRef newCamera, bool defaultDrawTarget) {
  if (!newCamera) return newCamera;
  if (FlxGame* game = FlxG::game.get())
    game->addChildAt(newCamera->flashSprite, std::max(0, game->getChildIndex(game->_inputContainer)));
  list->push(newCamera);
  if (defaultDrawTarget) defaults->push(newCamera);
  newCamera->ID = list->get_length() - 1;
  cameraAdded.dispatch(newCamera);
  return newCamera;
}

void CameraFrontEnd::remove(CameraRef camera, bool destroy) {
  if (!camera || list->indexOf(camera) < 0) return;
  if (FlxGame* game = FlxG::game.get()) game->removeChild(camera->flashSprite);
  list->remove(camera);
  defaults->remove(camera);
  if (FlxG::renderTile)
    for (int32_t i = 0; i < list->get_length(); ++i) list->items[i]->ID = i;
  if (destroy) camera->destroy();
  cameraRemoved.dispatch(camera);
}

void CameraFrontEnd::reset(CameraRef newCamera) {
  while (!list->empty()) remove(list->items[0]);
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

void CameraFrontEnd::lock() {
  for (int32_t i = 0; i < list->get_length(); ++i) {
    CameraRef camera = list->items[i];
    if (!camera || !camera->get_exists() || !camera->get_visible()) continue;
    if (FlxG::renderBlit) {
      camera->checkResize();
      camera->fill(camera->bgColor, camera->useBgAlphaBlending);
    } else {
      camera->clearDrawStack();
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
    if (camera && camera->get_exists() && camera->get_visible()) camera->drawFX();
  }
}

void CameraFrontEnd::resize() {
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (CameraRef camera = list->items[i]) camera->onResize();
}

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
  c.method("add", &CameraFrontEnd::add, {true});
  c.method("remove", &CameraFrontEnd::remove, {true});
  c.method("reset", &CameraFrontEnd::reset, {nullptr});
  c.method("update", &CameraFrontEnd::update);
  c.method("lock", &CameraFrontEnd::lock);
  c.method("render", &CameraFrontEnd::render);
  c.method("unlock", &CameraFrontEnd::unlock);
  c.method("resize", &CameraFrontEnd::resize);
}

/*
 * Draws a background behind an overlay's members and lets the overlay ask its parent to close it.
 * The colour lives in _bgColor. Blit rendering fills the cameras with it, while tile rendering
 * draws _bgSprite, whose pixel set_bgColor keeps in step.
 */
#include "engine/core/FlxSubState.h"

#include "engine/core/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel {

FlxSubState::FlxSubState(uint32_t bgColor) : FlxState(0), _bgColor(bgColor) {}

void FlxSubState::constructed() {
  FlxState::constructed();
  if (FlxG::renderTile) _bgSprite = platform::rt::make<flixel::system::FlxBGSprite>();
  // The constructor only stored the colour; this puts it into the sprite that now exists.
  set_bgColor(_bgColor);
}

void FlxSubState::close() {
  platform::rt::Ref<FlxState> parent = _parentState.lock();
  // A substate that was already replaced fails this test and so cannot close its successor.
  if (parent && parent->get_subState().get() == this) parent->closeSubState();
}

void FlxSubState::draw() {
  if (FlxG::renderBlit) {
    if (platform::rt::Ref<FlxCameraList> list = get_cameras())
      for (size_t i = 0; i < list->items.size(); ++i)
        if (platform::rt::Ref<FlxCamera> camera = list->items[i]) camera->fill(_bgColor, true, 1.0);
  } else if (_bgSprite) {
    _bgSprite->draw();
  }
  // Members come after the background, which would otherwise be painted over them.
  FlxState::draw();
}

void FlxSubState::destroy() {
  FlxState::destroy();
  closeCallback = nullptr;
  openCallback = nullptr;
  _parentState = nullptr;
  // Its graphic is unique to this substate: destroying it lets the cache
  // free the graphic instead of keeping one per opened substate.
  if (_bgSprite) _bgSprite->destroy();
  _bgSprite = nullptr;
}

uint32_t FlxSubState::set_bgColor(uint32_t value) {
  if (FlxG::renderTile && _bgSprite)
    if (auto pixels = _bgSprite->get_pixels()) pixels->setPixel32(0, 0, value);
  // Unlike the base version, this leaves the cameras' own colour alone.
  return _bgColor = value;
}

}  // namespace flixel

RT_REFLECT(flixel::FlxSubState, "flixel.FlxSubState") {
  c.constructor<uint32_t>({0});
  c.field("openCallback", &FlxSubState::openCallback);
  c.field("closeCallback", &FlxSubState::closeCallback);
  c.field("_bgColor", &FlxSubState::_bgColor);
  c.field("_created", &FlxSubState::_created);
  c.field("_bgSprite", &FlxSubState::_bgSprite);
  c.method("close", &FlxSubState::close);
}

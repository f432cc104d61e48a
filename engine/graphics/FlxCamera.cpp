#include "engine/graphics/FlxCamera.h"

#include "engine/core/FlxG.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel {

using platform::rt::Ref;

double FlxCamera::defaultZoom = 1.0;
Ref<FlxCameraList> FlxCamera::_defaultCameras;

FlxCamera::FlxCamera(double x, double y, int32_t width, int32_t height, double zoom)
    : flashSprite(platform::rt::make<platform::display::Sprite>()),
      scroll(flixel::math::FlxPoint::get()),
      x(x),
      y(y),
      width(width == 0 ? FlxG::width : width),
      height(height == 0 ? FlxG::height : height) {
  bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000;
  pixelPerfectRender = FlxG::renderBlit;
  initialZoom = zoom == 0 ? defaultZoom : zoom;
  set_zoom(zoom);
}

void FlxCamera::update(double) {}

void FlxCamera::destroy() {
  scroll = flixel::util::FlxDestroyUtil::put(scroll);
  FlxBasic::destroy();
}

const Ref<flixel::math::FlxRect>& FlxCamera::transformRect(const Ref<flixel::math::FlxRect>& rect) {
  if (rect && FlxG::renderBlit) {
    rect->x -= viewOffsetX;
    rect->y -= viewOffsetY;
  }
  return rect;
}

void FlxCamera::fill(uint32_t, bool, double) {}

double FlxCamera::set_zoom(double value) {
  zoom = value == 0 ? defaultZoom : value;
  scaleX = scaleY = zoom;
  updateViewOffsets();
  return value;
}

void FlxCamera::updateViewOffsets() {
  viewOffsetX = scaleX == 0 ? 0 : 0.5 * width * (scaleX - initialZoom) / scaleX;
  viewOffsetY = scaleY == 0 ? 0 : 0.5 * height * (scaleY - initialZoom) / scaleY;
  viewOffsetWidth = width - viewOffsetX;
  viewOffsetHeight = height - viewOffsetY;
  viewWidth = width - 2 * viewOffsetX;
  viewHeight = height - 2 * viewOffsetY;
}

}  // namespace flixel

RT_REFLECT(flixel::FlxCamera, "flixel.FlxCamera") {
  c.constructor<double, double, int32_t, int32_t, double>({0.0, 0.0, 0, 0, 0.0});
  c.staticField("defaultZoom", &FlxCamera::defaultZoom);
  c.staticProperty("defaultCameras", &FlxCamera::get_defaultCameras, &FlxCamera::set_defaultCameras);
  c.staticField("_defaultCameras", &FlxCamera::_defaultCameras);
  c.field("flashSprite", &FlxCamera::flashSprite);
  c.field("scroll", &FlxCamera::scroll);
  c.field("x", &FlxCamera::x);
  c.field("y", &FlxCamera::y);
  c.field("width", &FlxCamera::width);
  c.field("height", &FlxCamera::height);
  c.property("zoom", &FlxCamera::get_zoom, &FlxCamera::set_zoom, &FlxCamera::zoom);
  c.field("bgColor", &FlxCamera::bgColor);
  c.field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending);
  c.field("pixelPerfectRender", &FlxCamera::pixelPerfectRender);
  c.field("initialZoom", &FlxCamera::initialZoom);
  c.field("viewOffsetX", &FlxCamera::viewOffsetX);
  c.field("viewOffsetY", &FlxCamera::viewOffsetY);
  c.field("viewOffsetWidth", &FlxCamera::viewOffsetWidth);
  c.field("viewOffsetHeight", &FlxCamera::viewOffsetHeight);
  c.field("viewWidth", &FlxCamera::viewWidth);
  c.field("viewHeight", &FlxCamera::viewHeight);
  c.method("update", &FlxCamera::update);
  c.method("checkResize", &FlxCamera::checkResize);
  c.method("clearDrawStack", &FlxCamera::clearDrawStack);
  c.method("fill", &FlxCamera::fill, {true, 1.0});
  c.method("render", &FlxCamera::render);
  c.method("drawFX", &FlxCamera::drawFX);
  c.method("onResize", &FlxCamera::onResize);
  c.method("transformRect", &FlxCamera::transformRect);
  c.method("destroy", &FlxCamera::destroy);
}

/*
 * Sorts a dynamic value into a key or an object, and turns a source back into a dynamic value or
 * text.
 */
#include "engine/system/FlxGraphicSource.h"

#include "engine/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::system {

using platform::rt::Ref;

FlxGraphicSource::FlxGraphicSource(const platform::rt::Value& value) {
  // Leaves every field at its default, which is what isNull tests for.
  if (value.isNull()) return;
  if (value.isString()) {
    _key = value.asString();
    _isKey = true;
  } else if (value.isObject()) {
    _object = value.asObject();
  } else {
    // The number 12, for example, becomes the key "12".
    _key = value.toString();
    _isKey = true;
  }
}

Ref<flixel::graphics::FlxGraphic> FlxGraphicSource::get_graphic() const {
  return _object.cast<flixel::graphics::FlxGraphic>();
}

Ref<platform::display::BitmapData> FlxGraphicSource::get_bitmapData() const {
  return _object.cast<platform::display::BitmapData>();
}

std::string FlxGraphicSource::toString() const {
  // Tested by the flag and not by the text, so an empty key gives an empty string, not "null".
  if (_isKey) return _key;
  if (_class) return _class->get_name();
  if (_object) return _object->get_class().get_name();
  return "null";
}

}  // namespace flixel::system

platform::rt::Value platform::rt::Conv<flixel::system::FlxGraphicSource>::to(
    const flixel::system::FlxGraphicSource& s) {
  // Graphics and bitmaps go back as the objects they are. A class goes out as its name, so
  // converting that value again gives a key source, not a class source.
  if (auto g = s.get_graphic()) return Value(g);
  if (auto b = s.get_bitmapData()) return Value(b);
  if (s.isNull()) return Value();
  return Value(s.toString());
}

RT_REFLECT(flixel::system::FlxGraphicSource, "flixel.system.FlxGraphicSource") {
  c.property("graphic", &FlxGraphicSource::get_graphic);
  c.property("bitmapData", &FlxGraphicSource::get_bitmapData);
  c.property("isKey", &FlxGraphicSource::get_isKey);
  c.property("key", &FlxGraphicSource::get_key);
  c.method("toString", &FlxGraphicSource::toString);
}

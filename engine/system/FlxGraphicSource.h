#pragma once
// What engine operations accept where an image is meant: a platform bitmap,
// a bitmap class (a registered class whose instances are bitmaps), an asset
// key, or a cached graphic. A plain value; converts from each of them.

#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Value.h"

namespace platform::display {
class BitmapData;
}
namespace platform::rt {
class ClassInfo;
}
namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::system {

class FlxGraphicSource : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGraphicSource, platform::rt::Object)
 public:
  FlxGraphicSource() = default;
  FlxGraphicSource(std::nullptr_t) {}
  FlxGraphicSource(const char* assetKey) : _key(assetKey ? assetKey : ""), _isKey(assetKey != nullptr) {}
  FlxGraphicSource(std::string assetKey) : _key(std::move(assetKey)), _isKey(true) {}
  FlxGraphicSource(const platform::rt::ClassInfo* bitmapClass) : _class(bitmapClass) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<platform::rt::Object, T>>>
  FlxGraphicSource(const platform::rt::Ref<T>& object) : _object(object) {}
  // Strings are keys, objects are bitmaps or graphics; anything else is its text.
  explicit FlxGraphicSource(const platform::rt::Value& value);
  FlxGraphicSource(const FlxGraphicSource& other)
      : Object(other), _object(other._object), _class(other._class), _key(other._key), _isKey(other._isKey) {}
  FlxGraphicSource& operator=(const FlxGraphicSource& other) {
    _object = other._object;
    _class = other._class;
    _key = other._key;
    _isKey = other._isKey;
    return *this;
  }

  bool isNull() const { return !_object && !_class && !_isKey; }
  // Each null unless the source is of that kind.
  platform::rt::Ref<flixel::graphics::FlxGraphic> get_graphic() const;
  platform::rt::Ref<platform::display::BitmapData> get_bitmapData() const;
  const platform::rt::ClassInfo* get_bitmapClass() const { return _class; }
  bool get_isKey() const { return _isKey; }
  const std::string& get_key() const { return _key; }
  // The text form: the key, a class's dotted name, an object's class name.
  std::string toString() const;

 private:
  platform::rt::Ref<platform::rt::Object> _object;
  const platform::rt::ClassInfo* _class = nullptr;
  std::string _key;
  bool _isKey = false;
};

}  // namespace flixel::system

// Scripts hand sources over as dynamic values.
template <>
struct platform::rt::Conv<flixel::system::FlxGraphicSource> {
  static Value to(const flixel::system::FlxGraphicSource& s);
  static flixel::system::FlxGraphicSource from(const Value& v) { return flixel::system::FlxGraphicSource(v); }
};

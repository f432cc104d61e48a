#pragma once
// Null-safe release operations: each releases its argument if there is one and
// yields null, so a `destroy` releases and clears a field in one statement:
//   _frames = FlxDestroyUtil::destroy(_frames);

#include <cstddef>
#include <vector>

#include "platform/runtime/Ref.h"

namespace flixel::util {

class FlxDestroyUtil {
 public:
  template <class T>
  static std::nullptr_t destroy(const platform::rt::Ref<T>& object) {
    if (object) object->destroy();
    return nullptr;
  }
  template <class T>
  static std::nullptr_t destroy(T* object) {
    if (object) object->destroy();
    return nullptr;
  }

  // Destroys every element (re-reading the length, so a destroy that removes
  // later elements shortens the walk), then empties the same array.
  template <class T>
  static std::nullptr_t destroyArray(std::vector<platform::rt::Ref<T>>* array) {
    if (!array) return nullptr;
    for (size_t i = 0; i < array->size(); ++i) {
      platform::rt::Ref<T> item = (*array)[i];
      if (item) item->destroy();
    }
    array->clear();
    return nullptr;
  }
  template <class T>
  static std::nullptr_t destroyArray(std::vector<platform::rt::Ref<T>>& array) {
    return destroyArray(&array);
  }

  template <class T>
  static std::nullptr_t put(const platform::rt::Ref<T>& object) {
    if (object) object->put();
    return nullptr;
  }

  template <class T>
  static std::nullptr_t putArray(std::vector<platform::rt::Ref<T>>* array) {
    if (!array) return nullptr;
    for (size_t i = 0; i < array->size(); ++i) {
      platform::rt::Ref<T> item = (*array)[i];
      if (item) item->put();
    }
    array->clear();
    return nullptr;
  }
  template <class T>
  static std::nullptr_t putArray(std::vector<platform::rt::Ref<T>>& array) {
    return putArray(&array);
  }

  template <class Bitmap>
  static std::nullptr_t dispose(const platform::rt::Ref<Bitmap>& bitmap) {
    if (bitmap) bitmap->dispose();
    return nullptr;
  }

  // Keeps a bitmap of exactly this size; disposes any other and yields null.
  template <class Bitmap>
  static platform::rt::Ref<Bitmap> disposeIfNotEqual(const platform::rt::Ref<Bitmap>& bitmap, double width,
                                                     double height) {
    if (!bitmap) return nullptr;
    if (bitmap->get_width() == width && bitmap->get_height() == height) return bitmap;
    bitmap->dispose();
    return nullptr;
  }

  template <class Parent, class Child>
  static std::nullptr_t removeChild(const platform::rt::Ref<Parent>& parent, const platform::rt::Ref<Child>& child) {
    if (parent && child && parent->contains(child.get())) parent->removeChild(child.get());
    return nullptr;
  }
};

}  // namespace flixel::util

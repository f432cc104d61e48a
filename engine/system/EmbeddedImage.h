#pragma once
// The base of the engine's embedded image classes (logo pictures, the
// virtual pad). Each subclass names a built-in PNG resource in its static
// `resourceName`; every construction decodes the resource that name holds
// at that moment into the new bitmap, which takes the picture's size
// whatever size was asked for. A name without a resource, or bytes that do
// not decode, leave a 0 x 0 bitmap and no error.

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixel::system {

class EmbeddedImage : public platform::display::BitmapData {
  RT_DECLARE_CLASS(EmbeddedImage, platform::display::BitmapData)
 public:
  void constructed() override;

 protected:
  // `resourceName` is the subclass's static, read when the object is built.
  EmbeddedImage(const std::string& resourceName, bool transparent, uint32_t fillColor);

 private:
  const std::string& _resourceName;
};

}  // namespace flixel::system

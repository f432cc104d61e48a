/*
 * Holds the pad's frame description as text and registers its bytes as a resource. The static
 * initialiser sets the resource name that constructed reads, so it has to run before an instance
 * is made.
 */
#include "engine/system/VirtualInputData.h"

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

std::string VirtualInputData::resourceName;

void VirtualInputData::constructed() {
  ByteArrayData::constructed();
  setBytes(platform::assets::EmbeddedResources::getBytes(resourceName));
}

// GraphicVirtualInput::draw parses this same text. It uses the width only for the discs and steps
// buttons by a fixed 44 pixels, so 132 is three cells; a rectangle beyond 399 x 183 would fall
// outside its bitmap.
std::string VirtualInputData::text() {
  // Rows of 45-pixel buttons 133 apart, the stick on the right.
  return "base = 266 46 84 84\n"
         "thumb = 266 131 52 52\n"
         "a = 0 0 132 45\n"
         "b = 0 46 132 45\n"
         "c = 0 92 132 45\n"
         "down = 0 138 132 45\n"
         "left = 133 0 132 45\n"
         "right = 133 46 132 45\n"
         "up = 133 92 132 45\n"
         "x = 266 0 132 45\n"
         "y = 133 138 132 45\n";
}

}  // namespace flixel::system

RT_STATIC_INIT(VirtualInputData_resource, -40) {
  using flixel::system::VirtualInputData;
  VirtualInputData::resourceName = VirtualInputData::RESOURCE;
  platform::assets::EmbeddedResources::add(VirtualInputData::RESOURCE, [] {
    std::string text = VirtualInputData::text();
    return std::vector<uint8_t>(text.begin(), text.end());
  });
}

RT_REFLECT(flixel::system::VirtualInputData, "flixel.system.VirtualInputData") {
  c.constructor<int32_t>({0});
  c.staticField("resourceName", &VirtualInputData::resourceName);
}

#pragma once
// The frame description of the engine's on-screen virtual pad: packer text
// naming the eleven pictures of GraphicVirtualInput. The bytes are the
// built-in resource named by `resourceName`, read in when constructed.

#include <cstdint>
#include <string>

#include "platform/utils/ByteArrayData.h"

namespace flixel::system {

class VirtualInputData : public platform::utils::ByteArrayData {
  RT_DECLARE_CLASS(VirtualInputData, platform::utils::ByteArrayData)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:file_flixel_system_VirtualInputData";
  static std::string resourceName;

  explicit VirtualInputData(int32_t length = 0) : ByteArrayData(length) {}
  void constructed() override;

  // The packer text itself (206 bytes, eleven lines).
  static std::string text();
};

}  // namespace flixel::system

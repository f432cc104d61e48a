#pragma once
// One mod folder's description for the mods menu: "mods/<folder>/pack.json"
// (name, description, colour, restart flag) and the frame count of its icon
// "pack.png" (150 x 150 frames in a grid). A pack file that is not valid
// JSON is traced with its path and the reason and counts as missing.

#include <cstdint>
#include <string>

#include "AttachedSprite.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class ModMetadata : public platform::rt::Object {
  RT_DECLARE_CLASS(ModMetadata, platform::rt::Object)
 public:
  // The mods menu's background when a mod names no colour.
  static constexpr uint32_t DEFAULT_COLOR = 0xFF665AFF;
  static constexpr int32_t ICON_FRAME_SIZE = 150;
  static constexpr const char* NO_DESCRIPTION = "No description provided.";

  explicit ModMetadata(const std::string& folder);

  std::string folder;
  std::string name;
  std::string description;
  uint32_t color = DEFAULT_COLOR;
  bool restart = false;
  // Set by the mods menu: the name line and the icon.
  platform::rt::Ref<platform::rt::Object> alphabet;
  platform::rt::Ref<AttachedSprite> icon;

  // The number of 150 x 150 frames of "mods/<folder>/pack.png": whole
  // columns times whole rows; 0 without a readable icon.
  static int32_t iconFrameCount(const std::string& folder);
  // The same for an image of that size.
  static int32_t frameCountOf(int32_t width, int32_t height);
};

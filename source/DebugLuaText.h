#pragma once
// One line of the on-screen script messages: top left, outlined, alive for
// six seconds (fading in the last), then it takes itself out of its group,
// leaving its place empty.

#include <string>

#include "engine/core/FlxTypedGroup.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/WeakRef.h"

class DebugLuaText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(DebugLuaText, flixel::text::FlxText)
 public:
  using Group = flixel::group::FlxTypedGroup<flixel::text::FlxText>;
  DebugLuaText(const std::string& text, platform::rt::Ref<Group> parentGroup);
  void constructed() override;
  void update(double elapsed) override;

  double disableTime = 6;
  platform::rt::WeakRef<Group> parentGroup;
};

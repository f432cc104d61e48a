#pragma once
// The speech-bubble dialogue box. For now the reader of its dialogue files,
// which song play's set-up and the scripts use; the box itself comes with
// the cut-scenes.

#include <string>

#include "engine/core/FlxTypedSpriteGroup.h"
#include "platform/runtime/Value.h"

class DialogueBoxVeltrum : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(DialogueBoxVeltrum, flixel::group::FlxSpriteGroup)
 public:
  DialogueBoxVeltrum() = default;

  // The parsed dialogue document at `path` (a file inside the content
  // folders, else the asset of that id); null, traced, when there is none
  // or it is not valid JSON.
  static platform::rt::Value parseDialogue(const std::string& path);
};

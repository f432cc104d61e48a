#pragma once
// The pixel dialogue cut-scene of "senpai", "roses" and "thorns". Song play
// builds one for every song; for any other song the box stops after storing
// its lines, holds no graphics or text and is never shown. The pixel box's
// graphics, typing and portraits come with the cut-scenes.

#include <string>
#include <vector>

#include "engine/core/FlxTypedSpriteGroup.h"
#include "platform/runtime/Callable.h"

class DialogueBox : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(DialogueBox, flixel::group::FlxSpriteGroup)
 public:
  // `talkingRight` has no effect.
  explicit DialogueBox(bool talkingRight = false, std::vector<std::string> dialogueList = {});
  void constructed() override;

  // The song (the chart's, lower case) has a pixel dialogue box.
  static bool isPixelDialogueSong(const std::string& song);

  std::string curCharacter;
  std::vector<std::string> dialogueList;
  platform::rt::Callable finishThing;
  platform::rt::Callable nextDialogueThing;
  platform::rt::Callable skipDialogueThing;
  bool dialogueOpened = false;
  bool dialogueStarted = false;
  bool dialogueEnded = false;
  bool isEnding = false;
};

#include "DialogueBox.h"

#include "PlayState.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

DialogueBox::DialogueBox(bool, std::vector<std::string> lines)
    : flixel::group::FlxSpriteGroup(0, 0, 0), dialogueList(std::move(lines)) {}

bool DialogueBox::isPixelDialogueSong(const std::string& song) {
  return song == "senpai" || song == "roses" || song == "thorns";
}

void DialogueBox::constructed() {
  flixel::group::FlxSpriteGroup::constructed();
  std::string song = PlayState::SONG.isRecord() ? PlayState::SONG.get("song").asString() : "";
  for (char& ch : song)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (!isPixelDialogueSong(song)) return;
  // The pixel box's pictures and text are the cut-scene's; until it lands
  // the box stays empty and song play goes straight to the countdown.
  RT_TRACE("The pixel dialogue box of \"" + song + "\" is not built yet");
}

RT_REFLECT(DialogueBox, "DialogueBox") {
  using T = DialogueBox;
  using platform::rt::Value;
  c.constructor<bool, std::vector<std::string>>({false, Value()});
  c.field("curCharacter", &T::curCharacter);
  c.field("dialogueList", &T::dialogueList);
  c.field("finishThing", &T::finishThing);
  c.field("nextDialogueThing", &T::nextDialogueThing);
  c.field("skipDialogueThing", &T::skipDialogueThing);
  c.field("dialogueOpened", &T::dialogueOpened);
  c.field("dialogueStarted", &T::dialogueStarted);
  c.field("dialogueEnded", &T::dialogueEnded);
  c.field("isEnding", &T::isEnding);
}

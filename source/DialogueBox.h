#pragma once
// The pixel dialogue cut-scene of "senpai", "roses" and "thorns". Song play
// builds one for every song; for any other song the box stops after storing
// its lines, holds no graphics or text and is never shown. Lines read
// ":speaker:text"; "dad" speaks on the left, "bf" on the right. The text
// types over an offset copy of itself; accept completes a line, moves on,
// and after the last line fades the box out before `finishThing`.

#include <string>
#include <vector>

#include "engine/addons/text/FlxTypeText.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/Callable.h"

class DialogueBox : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(DialogueBox, flixel::group::FlxSpriteGroup)
 public:
  // `talkingRight` has no effect.
  explicit DialogueBox(bool talkingRight = false, std::vector<std::string> dialogueList = {});
  void constructed() override;
  void destroy() override;
  void update(double elapsed) override;

  // The song (the chart's, lower case) has a pixel dialogue box.
  static bool isPixelDialogueSong(const std::string& song);

  // Splits the current line into its speaker and its text.
  void cleanDialog();
  // Starts typing the current line.
  void startDialogue();

  platform::rt::Ref<flixel::FlxSprite> box;
  std::string curCharacter;
  std::vector<std::string> dialogueList;
  platform::rt::Ref<flixel::addons::text::FlxTypeText> swagDialogue;
  platform::rt::Ref<flixel::text::FlxText> dropText;
  platform::rt::Callable finishThing;
  platform::rt::Callable nextDialogueThing;
  platform::rt::Callable skipDialogueThing;
  platform::rt::Ref<flixel::FlxSprite> portraitLeft;
  platform::rt::Ref<flixel::FlxSprite> portraitRight;
  platform::rt::Ref<flixel::FlxSprite> handSelect;
  platform::rt::Ref<flixel::FlxSprite> bgFade;
  bool dialogueOpened = false;
  bool dialogueStarted = false;
  bool dialogueEnded = false;
  bool isEnding = false;

 private:
  void buildBox();
  void buildPortraitsAndText();
  void onAccept();
  void startFadeOut();
  void fadeStep();
  std::string _song;
  bool _built = false;
};

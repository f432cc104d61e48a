#pragma once
// The speech-bubble dialogue cut-scene and its portraits. The box shows a
// dialogue document's lines one at a time in a speech bubble, typed in the
// sprite font beside the speaker's portrait; portraits slide in from their
// side while they speak. Accept completes a typing line, moves on, or after
// the last line closes the box: everything slides and fades out, then the
// owner's `finishThing` runs. The dialogue editors read the constants and
// `updateBoxOffsets`.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "DialogueDocument.h"
#include "PortraitDocument.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Value.h"

// A portrait from "images/dialogue/<name>.json": expressions, each with a
// talking animation (looping only for ghosts) and an idle one ("-IDLE").
class DialogueCharacter : public flixel::FlxSprite {
  RT_DECLARE_CLASS(DialogueCharacter, flixel::FlxSprite)
 public:
  static const std::string IDLE_SUFFIX;
  static const std::string DEFAULT_CHARACTER;
  static constexpr double DEFAULT_SCALE = 0.7;

  DialogueCharacter(double x = 0, double y = 0, const std::optional<std::string>& character = std::nullopt);
  void constructed() override;
  void destroy() override;

  // Reads the portrait file of that name (the mod folders, then the asset
  // tree, then the asset tree's default) into `jsonFile`. A name that would
  // leave the content folders counts as missing; a file that is missing or
  // not valid JSON gives a portrait without values (traced).
  void reloadCharacterJson(const std::string& character);
  void reloadAnimations();
  void playAnim(const std::optional<std::string>& animName = std::nullopt, bool playIdle = false);
  bool animationIsLoop() const;

  // The file's "dialogue_pos", "scale" and "position", as the box reads them.
  std::string dialoguePos() const { return jsonFile ? jsonFile->get_dialogue_pos() : "null"; }

  platform::rt::Ref<PortraitDocument> jsonFile;
  std::map<std::string, platform::rt::Ref<PortraitAnimEntry>> dialogueAnimations;
  double startingPos = 0;
  bool isGhost = false;
  std::string curCharacter = "bf";

 private:
  void loadFrames();
  std::optional<std::string> _requested;
};

class DialogueBoxVeltrum : public flixel::group::FlxSpriteGroup {
  RT_DECLARE_CLASS(DialogueBoxVeltrum, flixel::group::FlxSpriteGroup)
 public:
  static constexpr double LEFT_CHAR_X = -60;
  static constexpr double RIGHT_CHAR_X = -100;
  static constexpr double DEFAULT_CHAR_Y = 60;
  static constexpr int32_t DEFAULT_TEXT_X = 90;
  static constexpr int32_t DEFAULT_TEXT_Y = 430;

  // `dialogueList` is a dialogue document or its parsed tree; the owner
  // gives at least one line. A non-empty `song` names background music.
  explicit DialogueBoxVeltrum(platform::rt::Value dialogueList = platform::rt::Value(),
                              const std::optional<std::string>& song = std::nullopt);
  void constructed() override;
  void destroy() override;
  void update(double elapsed) override;

  // The parsed dialogue document at `path` (a file inside the content
  // folders, else the asset of that id). A missing or broken file gives an
  // object with an empty "dialogue" list, and null or non-object lines are
  // dropped, each with a trace, so the cut-scene leads on as for an empty
  // dialogue.
  static platform::rt::Value parseDialogue(const std::string& path);
  // Re-centres a bubble for its current animation.
  static void updateBoxOffsets(flixel::FlxSprite* box);

  void spawnCharacters();
  void startNextDialog();

  platform::rt::Ref<DialogueDocument> dialogueList;
  platform::rt::Callable finishThing;
  platform::rt::Callable nextDialogueThing;
  platform::rt::Callable skipDialogueThing;
  platform::rt::Ref<flixel::FlxSprite> bgFade;
  platform::rt::Ref<flixel::FlxSprite> box;
  std::string textToType;
  std::vector<platform::rt::Ref<DialogueCharacter>> arrayCharacters;
  int32_t currentText = 0;
  double offsetPos = -600;
  std::vector<std::string> textBoxTypes = {"normal", "angry"};
  bool dialogueEnded = false;
  int32_t scrollSpeed = 4500;
  platform::rt::Ref<Alphabet> daText;
  bool ignoreThisFrame = true;
  int32_t lastCharacter = -1;
  std::string lastBoxType;

 private:
  void runningUpdate(double elapsed);
  void closingUpdate(double elapsed);
  void completeTypingLine();
  void closeDialogue();
  void slidePortraits(double elapsed);
  void loopBubbleWhenOpened();
  void dropText();
  void dropMember(const platform::rt::Ref<flixel::FlxSprite>& member);
  DialogueCharacter* speaker() const;
  // The bubble's current animation is one of prefix + style (+ "Open").
  bool bubbleShows(const std::string& prefix, const std::string& style) const;
  std::optional<std::string> _song;
};

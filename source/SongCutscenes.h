#pragma once
// The scenes around a song's play: the scripted dialogue of a song's
// "dialogue.json", the pixel dialogue box of the school songs, the built-in
// story openings and the videos scripts start. Each scene leads on, when it
// is over, to the countdown, or to the song's end when the song was ending.
//
// It belongs to one song play and works on its screen: what it shows is
// added to that screen, and its timers and callbacks hold the song play
// only weakly, so a scene that outlives its song play does nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DialogueBox.h"
#include "DialogueBoxVeltrum.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class PlayState;

class SongCutscenes {
 public:
  template <class T>
  using R = platform::rt::Ref<T>;
  using Value = platform::rt::Value;

  explicit SongCutscenes(PlayState& play) : _play(play) {}
  SongCutscenes(const SongCutscenes&) = delete;
  SongCutscenes& operator=(const SongCutscenes&) = delete;

  // The lines of the pixel dialogue box.
  std::vector<std::string> dialogue = {"blah blah blah", "coolswag"};
  // The song's "dialogue.json", parsed; null without one.
  Value dialogueJson;
  int32_t dialogueCount = 0;
  // The scripted dialogue showing now, or null.
  R<DialogueBoxVeltrum> veltrumDialogue;
  // The pixel dialogue box made for every song (shown only for the pixel songs).
  R<DialogueBox> pixelDialogueBox;

  // Reads the song's dialogue files and makes the pixel box with their lines.
  void readDialogue(const std::string& songName);
  // A story song's opening the first time it is played, else the countdown.
  void startOpening();
  // The scripted dialogue of `dialogueFile`; with no lines it leads on at once.
  void startDialogue(const Value& dialogueFile, const std::optional<std::string>& song);
  void startNextDialogue();
  void skipDialogue();
  // The pixel school's intro before `dialogueBox` (or the countdown without one).
  void schoolIntro(const R<DialogueBox>& dialogueBox);
  // The named video over everything, then on with the song.
  void startVideo(const std::string& name);
  // After a scene: the end of the song when it was ending, else the countdown.
  void leadOn(bool ending);

 private:
  void thornsIntro(const R<DialogueBox>& dialogueBox, const R<flixel::FlxSprite>& red,
                   const R<flixel::FlxSprite>& senpaiEvil);
  // The built-in story openings of "monster" and "winter-horrorland".
  void monsterOpening();
  void lightsOnOpening();

  PlayState& _play;
};

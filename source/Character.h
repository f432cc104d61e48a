#pragma once
// A singer on the stage: an animated sprite whose image, animations,
// per-animation drawing offsets, sing duration, health icon, health-bar
// colour and placement come from its character file
// "characters/<name>.json" (the active mod first, then "assets/", then the
// default character's file). It dances in time ("idle", or "danceLeft" and
// "danceRight" in turn), plays sing, miss and special animations on
// request, returns to its dance by itself after singing (unless it is the
// player) and after special animations, and chains follow-up animations
// named "<name>-loop". Scripts read and write every field by name.
//
// Bad content never leaves a character without frames: an image that is
// missing, a texture-atlas export that gives no frames or a missing atlas
// description loads the default character instead, with a trace line. A
// malformed file throws an error naming it; the caller decides what to do.

#include <optional>
#include <string>
#include <vector>

#include "CharacterAnimationDefinition.h"
#include "CharacterDefinition.h"
#include "engine/core/FlxSprite.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class Character : public flixel::FlxSprite {
  RT_DECLARE_CLASS(Character, flixel::FlxSprite)
 public:
  using AnimationDefinitionRef = platform::rt::Ref<CharacterAnimationDefinition>;

  // The character used when none is named, whose file is the last fallback.
  static const std::string DEFAULT_CHARACTER;

  // A null name counts as DEFAULT_CHARACTER.
  Character(double x = 0, double y = 0, const std::optional<std::string>& character = DEFAULT_CHARACTER,
            bool isPlayer = false);
  void constructed() override;
  void destroy() override;

  void update(double elapsed) override;
  // A character kept for a "Change Character" event waits at alpha 0.00001:
  // drawing it would change no pixel of the screen (less than half a step
  // of eight bits), yet a chart naming a thousand of them spent the whole
  // frame on it. Such a character is not drawn, unless a shader or a
  // colour offset of its own could show it.
  void draw() override;
  static constexpr double UNSEEN_ALPHA = 0.5 / 255;

  // "idle", or "danceLeft"/"danceRight" in turn (each + idleSuffix); nothing
  // in debug mode or while a special animation plays.
  void dance();
  // Plays the animation with its drawing offset. A name without an
  // animation keeps the current one (the offset still changes).
  void playAnim(const std::string& animName, bool force = false, bool reversed = false, int32_t frame = 0);
  void addOffset(const std::string& animName, double x = 0, double y = 0);
  // A prefix animation at 24 frames per second, not looped.
  void quickAnimAdd(const std::string& animName, const std::string& prefix);
  void recalculateDanceIdle();

  // The file a character name loads: the active mod's, then "assets/",
  // then the default character's under "assets/".
  static std::string characterFile(const std::string& name);

  // While one lives, every character loads the default character's own file
  // under "assets/" whatever its name: the last fallback when even a mod's
  // file for the default character is broken.
  class BuiltInDefaultScope {
   public:
    BuiltInDefaultScope() { ++_builtInDefaultScopes; }
    ~BuiltInDefaultScope() { --_builtInDefaultScopes; }
    BuiltInDefaultScope(const BuiltInDefaultScope&) = delete;
    BuiltInDefaultScope& operator=(const BuiltInDefaultScope&) = delete;
  };
  // How the frames of "images/<image>" are described: "packer" (a ".txt"
  // beside it), "texture" (an "Animation.json" export folder, which wins)
  // or "sparrow".
  static std::string atlasKind(const std::string& image);
  // The pictures a character of this name will load, read from its file
  // without making it: its atlas image (a Sparrow or packer one; none for a
  // texture-atlas export) and its health icon's. Empty when the file cannot
  // be read: the character's own loading reports that.
  static std::vector<std::string> pictureKeysOf(const std::string& name);

  // Drawing offset per animation name: a map of two-number lists.
  platform::rt::Ref<platform::rt::Record> animOffsets;
  bool debugMode = false;
  bool isPlayer = false;
  std::string curCharacter = DEFAULT_CHARACTER;
  platform::rt::Ref<flixel::tweens::FlxTween> colorTween;
  double holdTimer = 0;
  double heyTimer = 0;
  bool specialAnim = false;
  std::vector<platform::rt::Value> animationNotes;
  bool stunned = false;
  double singDuration = 4;
  std::string idleSuffix;
  bool danceIdle = false;
  std::string healthIcon = "face";
  std::vector<AnimationDefinitionRef> animationsArray;
  std::vector<double> positionArray = {0, 0};
  std::vector<double> cameraPosition = {0, 0};
  bool hasMissAnimations = false;
  std::string imageFile;
  double jsonScale = 1;
  bool noAntialiasing = false;
  bool originalFlipX = false;
  std::vector<int32_t> healthColorArray = {255, 0, 0};
  bool danced = false;

 protected:
  // The name of the current animation, or null when none plays.
  const std::string* currentAnimName() const;
  bool currentAnimFinished() const;

 private:
  void load(const std::string& file, bool isFallback);
  void applyDefinition(const CharacterDefinition& definition, const std::string& file);
  // False when the frames cannot be had (no image, a refused texture-atlas
  // export, no description): the caller falls back to the default character.
  bool loadFrames(const std::string& image, const std::string& file);
  void addAnimations(const std::vector<AnimationDefinitionRef>& animations);
  void applyOffset(const std::string& animName);
  bool hasAnimation(const std::string& animName) const;

  static inline int _builtInDefaultScopes = 0;
  std::optional<std::string> _requested;
  // Scratch names reused every frame, so a warm update allocates nothing.
  std::string _scratchName;
  std::optional<std::string> _playName;
};

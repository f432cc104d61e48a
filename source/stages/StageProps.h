#pragma once
// The props of one built-in stage and what they do: the stage's part of
// song play's set-up, its reactions to beats, steps and frames, and to the
// chart events that reach the stage. Song play holds one for its stage and
// calls it at each of these moments; a stage without props (one built by
// its stage script) gets this base, which does nothing.
//
// The props themselves stay song play's fields: scripts and the chart
// events reach them there by name ("phillyTrain", "limoKillingState", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class BGSprite;
class PlayState;
namespace flixel {
class FlxBasic;
class FlxSprite;
}  // namespace flixel

class StageProps : public platform::rt::Object {
 public:
  explicit StageProps(PlayState& play) : _play(&play) {}

  // The stage of that name for `play`: a built-in one, else this base.
  static platform::rt::Ref<StageProps> of(const std::string& name, PlayState& play);
  // The pictures the built-in stage of that name loads at set-up (none for
  // any other), known before song play is made.
  static std::vector<std::string> picturesOf(const std::string& name, bool lowQuality);

  // -- Set-up, in the order song play calls them -------------------------------
  // The props behind the characters.
  virtual void create() {}
  // Props between the girlfriend and the opponent.
  virtual void addOverGirlfriend() {}
  // Props in front of the characters, and those the chart events show later.
  virtual void addOverCharacters() {}
  // What the chart events light, drawn just over the lights' black overlay; null for none.
  virtual platform::rt::Ref<flixel::FlxBasic> overBlackOverlay() const { return nullptr; }
  // Once the three characters stand in their groups.
  virtual void createPost() {}

  // -- Song play's clock ---------------------------------------------------------
  virtual void countdownTick() {}
  virtual void beatHit(int32_t /*beat*/) {}
  virtual void stepHit(int32_t /*step*/) {}
  virtual void update(double /*elapsed*/) {}

  // Where the camera aims at the player, from the player's midpoint.
  virtual std::pair<double, double> playerCameraShift() const { return {-100, -100}; }

  // -- Chart events ------------------------------------------------------------------
  // The lights' colour `id` (1 to 5) came on.
  virtual void lightsOn(int32_t /*id*/) {}
  // The lights went off; `shownId` is the colour that showed (0 for none).
  virtual void lightsOff(int32_t /*shownId*/) {}
  // The girlfriend's side cheers for `seconds`.
  virtual void cheer(double /*seconds*/) {}
  // "Trigger BG Ghouls".
  virtual void triggerGhouls() {}

 protected:
  PlayState& play() const { return *_play; }

  // A prop as the built-in stages make them (scroll 1, 1 and no animation unless given).
  static platform::rt::Ref<BGSprite> prop(const std::optional<std::string>& image, double x, double y,
                                          double scrollX = 1, double scrollY = 1,
                                          const std::optional<std::vector<std::string>>& animations = std::nullopt,
                                          bool loop = false);
  // Resized to the whole part of its width times `factor`, proportional height, hit box updated.
  static void sizeBy(flixel::FlxSprite& sprite, double factor);
  static void playSound(const std::string& key, double volume);
  // The member's place in song play's draw order, -1 when it is not a member.
  int32_t indexOf(const flixel::FlxBasic* member) const;

 private:
  // Song play owns its stage: a plain back link.
  PlayState* _play;
};

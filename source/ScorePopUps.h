#pragma once
// The judgement and combo digits that fly up from each of the player's
// hits: their pictures packed into one texture, a pool of sprites made
// while the song loads, and the ones on screen, flying, then fading after
// a delay, back to the pool when done.
//
// It belongs to one song play and works on its screen: the pop-ups go into
// its draw order just below the receptors, on its HUD camera.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Note.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/Ref.h"

class PlayState;

class ScorePopUps {
 public:
  template <class T>
  using R = platform::rt::Ref<T>;

  explicit ScorePopUps(PlayState& play) : _play(play) {}
  ScorePopUps(const ScorePopUps&) = delete;
  ScorePopUps& operator=(const ScorePopUps&) = delete;

  // The judgement named `judgement` ("sick", ...) and, from a combo of 10,
  // the combo's digits, shown for a hit; the oldest on screen are retired
  // first when the screen holds PlayState::maxPopUps.
  void showHit(const std::string& judgement, int32_t combo);
  // Flies and fades the pop-ups on screen; done ones go back to the pool.
  void update(double elapsed);
  // Sprites for the busiest stretch of the player's hits among `notes`,
  // made while the song loads: a hit in play takes one from the pool, never
  // a new one.
  void prepare(const std::vector<R<Note>>& notes);
  // Lets the packed pictures go, with the pooled sprites showing them.
  void repack();

  // A sprite showing `image`, from the pool when one is free, centred on
  // the HUD camera.
  R<flixel::FlxSprite> sprite(const std::string& image);
  // Where the receptors stand in the draw order: pop-ups go just below them.
  int32_t anchor();
  // Shows a pop-up just below the receptors for `delay` seconds before it fades.
  void show(const R<flixel::FlxSprite>& sprite, double delay);
  // Out of the draw order and back to the pool.
  void retire(const R<flixel::FlxSprite>& sprite);

  size_t get_shown() const { return _shown.size(); }
  size_t get_pooled() const { return _free.size(); }

 private:
  struct PopUp {
    R<flixel::FlxSprite> sprite;
    double delay;
    double fade;
  };

  // Song play owns its pop-ups: a plain back link.
  PlayState& _play;
  // In the order shown, oldest first.
  std::vector<PopUp> _shown;
  std::vector<R<flixel::FlxSprite>> _free;
  // The receptors' slot in the draw order when last seen (checked before use).
  int32_t _strumSlot = 0;
  R<flixel::FlxCameraList> _hudCameras;
  std::vector<std::pair<std::string, R<flixel::graphics::FlxGraphic>>> _graphics;
};

#pragma once
// The delay and combo calibration: a screen of its own over the stage with
// the girlfriend and the player. In the combo mode the sample judgement
// image and three digits move with fixed keys (arrows, A/D/W/S; Shift for
// steps of 10) or with the mouse; in the delay mode the 128 bpm offset
// song loops, the characters dance every other beat, "Beat Hit!" jumps and
// the camera pulses every fourth, and left and right shift the note delay
// (0-500 ms) until what is seen matches what is heard. Accept switches
// modes; Back returns to the options screen, which saves the settings.

#include <cstdint>
#include <optional>

#include "Alphabet.h"
#include "Character.h"
#include "MusicBeatState.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/ui/FlxBar.h"
#include "platform/runtime/Ref.h"

namespace options {

class NoteOffsetState : public MusicBeatState {
  RT_DECLARE_CLASS(NoteOffsetState, MusicBeatState)
 public:
  // Held left or right runs the delay on after this many seconds, at this
  // many milliseconds per second.
  static constexpr double HOLD_DELAY = 0.5;
  static constexpr double HOLD_SPEED = 100;
  static constexpr double CALIBRATION_BPM = 128;

  explicit NoteOffsetState(platform::rt::Ref<TransitionData> transIn = nullptr,
                           platform::rt::Ref<TransitionData> transOut = nullptr);
  void create() override;
  void update(double elapsed) override;
  void beatHit() override;
  void destroy() override;

  void createTexts();
  void reloadTexts();
  void repositionCombo();
  void updateMode();
  void updateNoteDelay();

  platform::rt::Ref<Character> boyfriend;
  platform::rt::Ref<Character> gf;
  platform::rt::Ref<flixel::FlxCamera> camHUD;
  platform::rt::Ref<flixel::FlxCamera> camGame;
  platform::rt::Ref<flixel::FlxCamera> camOther;
  platform::rt::Ref<flixel::text::FlxText> coolText;
  platform::rt::Ref<flixel::FlxSprite> rating;
  platform::rt::Ref<flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>> comboNums;
  platform::rt::Ref<flixel::group::FlxTypedGroup<flixel::text::FlxText>> dumbTexts;
  double barPercent = 0;
  int32_t delayMin = 0;
  int32_t delayMax = 500;
  platform::rt::Ref<flixel::FlxSprite> timeBarBG;
  platform::rt::Ref<flixel::ui::FlxBar> timeBar;
  platform::rt::Ref<flixel::text::FlxText> timeTxt;
  platform::rt::Ref<Alphabet> beatText;
  platform::rt::Ref<flixel::tweens::FlxTween> beatTween;
  platform::rt::Ref<flixel::text::FlxText> changeModeText;
  double holdTime = 0;
  bool onComboMenu = true;
  // What the mouse drags: none, true the digits, false the judgement image.
  std::optional<bool> holdingObjectType;
  platform::rt::Ref<flixel::math::FlxPoint> startMousePos;
  platform::rt::Ref<flixel::math::FlxPoint> startComboOffset;
  platform::rt::Ref<flixel::tweens::FlxTween> zoomTween;
  int32_t lastBeatHit = -1;

 private:
  // Offset `index` of the setting; 0 where the stored list is short.
  static int32_t comboOffsetAt(size_t index);
  static void setComboOffset(size_t index, int32_t value);
  void buildCameras();
  void buildStage();
  void buildCharacters();
  void buildCombo();
  void buildDelayBar();
  void buildModeTitle();
  void comboInput();
  void dragInput();
  void delayInput(double elapsed);
  void leave();
  void pulse();
  // `kept` started again when it is still in its manager, else a new
  // persistent tween of `field` to `to`.
  static platform::rt::Ref<flixel::tweens::FlxTween> restartedTween(
      const platform::rt::Ref<flixel::tweens::FlxTween>& kept, const platform::rt::Value& target, const char* field,
      double to, double (*ease)(double));
  // The pointer in camHUD, into the kept point.
  flixel::math::FlxPoint& pointerInHud();
  static bool contains(flixel::FlxSprite& sprite, const flixel::math::FlxPoint& at);

  platform::rt::Ref<flixel::math::FlxPoint> _pointer;
  platform::rt::Ref<flixel::FlxCameraList> _hudCameras;
};

}  // namespace options

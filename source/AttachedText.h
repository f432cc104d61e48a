#pragma once
// Sprite-font text stuck to another sprite at an offset (an option row's
// value beside its name): it follows the tracked sprite every frame and,
// on request, its visibility and transparency.

#include "Alphabet.h"

class AttachedText : public Alphabet {
  RT_DECLARE_CLASS(AttachedText, Alphabet)
 public:
  AttachedText(const std::optional<std::string>& text = std::string(), double offsetX = 0, double offsetY = 0,
               bool bold = false, double scale = 1);
  void destroy() override;
  void update(double elapsed) override;
  // Stands `gap` right of a menu line's `label` and, with it, fits the
  // line's room on screen: the label keeps at most LABEL_SHARE of the room
  // (shrunk when longer), this value what is left.
  void fitBeside(Alphabet& label, double gap);
  static constexpr double LABEL_SHARE = 0.55;

  double offsetX = 0;
  double offsetY = 0;
  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  bool copyVisible = true;
  bool copyAlpha = false;
};

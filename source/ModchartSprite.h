#pragma once
// A sprite made by a script, kept by tag in PlayState::modchartSprites.
// `wasAdded` is true while the script functions have put it into a state's
// member list; `addedTo` is that list, so the sprite leaves the list it
// joined even when the script's base object changed meanwhile.
// `budgetShare` is the sprite's part of its script's budget, given back
// when the sprite is destroyed.

#include "ScriptBudget.h"
#include "engine/core/FlxGroup.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/WeakRef.h"

class ModchartSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(ModchartSprite, flixel::FlxSprite)
 public:
  explicit ModchartSprite(double x = 0, double y = 0) : flixel::FlxSprite(x, y) {}
  void destroy() override;

  bool wasAdded = false;
  platform::rt::WeakRef<flixel::group::FlxGroup> addedTo;
  ScriptBudget::ShareRef budgetShare;
};

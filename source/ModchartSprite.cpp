/*
 * Drops a script sprite's budget share before the base teardown, and registers the class.
 */
#include "ModchartSprite.h"

#include "platform/runtime/ClassBuilder.h"

void ModchartSprite::destroy() {
  budgetShare = nullptr;
  flixel::FlxSprite::destroy();
}

RT_REFLECT(ModchartSprite, "ModchartSprite") {
  c.constructor<double, double>({0.0, 0.0});
  c.field("wasAdded", &ModchartSprite::wasAdded);
}

#include "ModchartSprite.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(ModchartSprite, "ModchartSprite") {
  c.constructor<double, double>({0.0, 0.0});
  c.field("wasAdded", &ModchartSprite::wasAdded);
}

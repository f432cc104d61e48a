/*
 * Exposes the two flags and a constructor that needs both of them to the reflection system.
 */
#include "engine/input/actions/DigitalActionData.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::actions::DigitalActionData, "flixel.input.actions.DigitalActionData") {
  c.constructor<bool, bool>();
  c.field("bActive", &DigitalActionData::bActive);
  c.field("bState", &DigitalActionData::bState);
}

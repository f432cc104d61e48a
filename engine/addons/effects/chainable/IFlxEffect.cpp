/*
 * Describes the effect interface to reflection: `active` has a getter and a setter, `offset` a
 * getter alone, and `render` is not registered.
 */
#include "engine/addons/effects/chainable/IFlxEffect.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::addons::effects::chainable::IFlxEffect, "flixel.addons.effects.chainable.IFlxEffect") {
  using T = flixel::addons::effects::chainable::IFlxEffect;
  c.property("active", &T::get_active, &T::set_active);
  c.property("offset", &T::get_offset);
  c.method("update", &T::update);
  c.method("apply", &T::apply);
}

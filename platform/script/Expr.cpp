/*
 * Registers part of an Expr for access by name; kind, children and keys stay unregistered.
 */
#include "platform/script/Expr.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::script::Expr, "platform.script.Expr") {
  using T = platform::script::Expr;
  c.field("position", &T::position);
  c.field("name", &T::name);
  c.field("value", &T::value);
}

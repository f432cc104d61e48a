/*
 * Turns each arity's typed dispatch call into one call on the base signal. A constructor binds its
 * own dispatch method into `dispatch`, and that method packs its arguments, in order, into a local
 * array that goes to `dispatchValues`. The reflection blocks at the end expose the numbered
 * methods by name.
 */
#include "engine/util/FlxSignal.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Value;

FlxSignal0::FlxSignal0() { dispatch = Callable::bind(this, &FlxSignal0::dispatch0); }
// No arguments: the base gets an empty list.
void FlxSignal0::dispatch0() { dispatchValues({}); }

FlxSignal1::FlxSignal1() { dispatch = Callable::bind(this, &FlxSignal1::dispatch1); }
void FlxSignal1::dispatch1(Value value1) {
  // The array lives in this stack frame, so it is valid only until `dispatchValues` returns.
  Value args[] = {std::move(value1)};
  dispatchValues(args);
}

FlxSignal2::FlxSignal2() { dispatch = Callable::bind(this, &FlxSignal2::dispatch2); }
void FlxSignal2::dispatch2(Value value1, Value value2) {
  // Order matters here: `value1` must stay first, since position is all that tells the values
  // apart.
  Value args[] = {std::move(value1), std::move(value2)};
  dispatchValues(args);
}

FlxSignal3::FlxSignal3() { dispatch = Callable::bind(this, &FlxSignal3::dispatch3); }
void FlxSignal3::dispatch3(Value value1, Value value2, Value value3) {
  Value args[] = {std::move(value1), std::move(value2), std::move(value3)};
  dispatchValues(args);
}

FlxSignal4::FlxSignal4() { dispatch = Callable::bind(this, &FlxSignal4::dispatch4); }
void FlxSignal4::dispatch4(Value value1, Value value2, Value value3, Value value4) {
  Value args[] = {std::move(value1), std::move(value2), std::move(value3), std::move(value4)};
  dispatchValues(args);
}

}  // namespace flixel::util

// Registers the numbered method; `dispatch` itself is not registered here.
RT_REFLECT(flixel::util::FlxSignal0, "flixel.util._FlxSignal.FlxSignal0") {
  c.constructor<>();
  c.method("dispatch0", &FlxSignal0::dispatch0);
}
RT_REFLECT(flixel::util::FlxSignal1, "flixel.util._FlxSignal.FlxSignal1") {
  c.constructor<>();
  c.method("dispatch1", &FlxSignal1::dispatch1);
}
RT_REFLECT(flixel::util::FlxSignal2, "flixel.util._FlxSignal.FlxSignal2") {
  c.constructor<>();
  c.method("dispatch2", &FlxSignal2::dispatch2);
}
RT_REFLECT(flixel::util::FlxSignal3, "flixel.util._FlxSignal.FlxSignal3") {
  c.constructor<>();
  c.method("dispatch3", &FlxSignal3::dispatch3);
}
RT_REFLECT(flixel::util::FlxSignal4, "flixel.util._FlxSignal.FlxSignal4") {
  c.constructor<>();
  c.method("dispatch4", &FlxSignal4::dispatch4);
}

/*
 * Setting up resolves each dotted path once to the object that holds the last field, and updates
 * then work on that list. The start values are filled in by a later update, once the delay is
 * over, so changes made to the target in the meantime count. After that a step writes start plus
 * distance times scale to every listed field.
 */
#include "engine/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

namespace flixel::tweens::misc {

using platform::rt::Error;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {
bool holdsFields(const Value& v) { return v.isObject() || v.isRecord(); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

Value VarTween::readField(const Value& holder, std::string_view name) {
  if (auto record = holder.asRecord()) return record->get(name);
  if (auto object = holder.asObject()) return platform::rt::Reflection::getField(*object, name);
  return Value();
}

void VarTween::writeField(const Value& holder, std::string_view name, double value) {
  if (auto record = holder.asRecord()) record->set(name, Value(value));
  else if (auto object = holder.asObject()) platform::rt::Reflection::setField(*object, name, Value(value));
}

VarTween* VarTween::tween(Value object, Ref<Record> properties, double tweenDuration) {
  _object = std::move(object);
  _properties = std::move(properties);
  _propertyInfos.clear();
  duration = tweenDuration;
  start();
  initializeVars();
  return this;
}

void VarTween::initializeVars() {
  if (!_properties)
    throw Error("Unsupported properties container - use an object containing key/value pairs.");
  for (const auto& [name, end] : _properties->fields()) {
    Value target = _object;
    size_t begin = 0;
    for (size_t dot; (dot = name.find('.', begin)) != std::string::npos; begin = dot + 1) {
      std::string_view part = std::string_view(name).substr(begin, dot - begin);
      // For scale.x this steps from the object to its scale, which becomes the holder, and leaves
      // x as the field. The last name is not looked up here; setStartValues finds out whether it
      // exists.
      target = holdsFields(target) ? readField(target, part) : Value();
      if (!holdsFields(target))
        throw Error("The object does not have the property " + quoted(part) + " in " + quoted(name));
    }
    // Still the end value at this point, with null counted as 0.
    double range = end.isNull() ? 0 : end.asFloat();
    _propertyInfos.push_back({std::move(target), name.substr(begin), std::numeric_limits<double>::quiet_NaN(), range});
  }
}

void VarTween::setStartValues() {
  for (PropertyInfo& info : _propertyInfos) {
    Value current = readField(info.object, info.field);
    if (current.isNull()) throw Error("The object does not have the property " + quoted(info.field));
    double value = current.asFloat();
    if (std::isnan(value)) throw Error("The property " + quoted(info.field) + " is not numeric.");
    info.startValue = value;
    // An end of 100 and a current value of 40 leave 60 to cover. A second call would subtract
    // again, so update calls this only while the first start value is NaN.
    info.range -= value;
  }
}

void VarTween::update(double elapsed) {
  // No field is read or written during the delay, but the base still has to count the time.
  if (_secondsSinceStart < currentDelay()) {
    FlxTween::update(elapsed);
    return;
  }
  if (!_propertyInfos.empty() && std::isnan(_propertyInfos.front().startValue)) setStartValues();
  FlxTween::update(elapsed);
  if (!active) return;
  for (const PropertyInfo& info : _propertyInfos)
    writeField(info.object, info.field, info.startValue + info.range * scale);
}

void VarTween::destroy() {
  FlxTween::destroy();
  _object = nullptr;
  _properties = nullptr;
  _propertyInfos.clear();
}

bool VarTween::isTweenOf(const Value& object, const std::string* field) {
  // A tween on scale.x answers for the outer object only when no field is asked for; with a field,
  // the object compared is the inner scale and the name is x.
  if (object == _object && !field) return true;
  for (const PropertyInfo& info : _propertyInfos)
    if (object == info.object && (!field || *field == info.field)) return true;
  return false;
}

}  // namespace flixel::tweens::misc

RT_REFLECT(flixel::tweens::misc::VarTween, "flixel.tweens.misc.VarTween") {
  using platform::rt::Value;
  c.constructor<flixel::tweens::TweenOptions, platform::rt::Ref<flixel::tweens::FlxTweenManager>>({Value(), Value()});
  c.method("tween", &VarTween::tween);
  c.method("initializeVars", &VarTween::initializeVars);
  c.method("setStartValues", &VarTween::setStartValues);
}

/*
 * Gives typed access to one animation entry while the record itself stays the only store: a getter
 * reads it anew and a setter writes straight into it, so anyone else holding the record sees the
 * change. The getters are lenient and turn a missing field into an empty text, zero, false or an
 * empty list. The strict check is separate: fault() looks over a raw value and describes the first
 * field of a wrong type.
 */
#include "CharacterAnimationDefinition.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Numbers.h"

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Null and missing alike mean "not given".
bool given(const Value& v) { return !v.isNull(); }

}  // namespace

// An empty list passes; a single entry that is not a number fails the whole list.
bool CharacterAnimationDefinition::isNumberList(const Value& v) {
  auto list = v.asIArray();
  if (!list) return false;
  for (int32_t i = 0; i < list->get_length(); ++i)
    if (!list->read(i).isNumber()) return false;
  return true;
}

// A null record is replaced by a new empty one, so the accessors can use _entry without a check.
CharacterAnimationDefinition::CharacterAnimationDefinition(Ref<Record> entry)
    : _entry(entry ? std::move(entry) : make<Record>()) {}

std::string CharacterAnimationDefinition::get_anim() const {
  Value v = _entry->get("anim");
  return v.isString() ? v.asString() : "";
}

std::string CharacterAnimationDefinition::set_anim(std::string value) {
  _entry->set("anim", Value(value));
  return value;
}

std::string CharacterAnimationDefinition::get_name() const {
  Value v = _entry->get("name");
  return v.isString() ? v.asString() : "";
}

std::string CharacterAnimationDefinition::set_name(std::string value) {
  _entry->set("name", Value(value));
  return value;
}

int32_t CharacterAnimationDefinition::get_fps() const {
  Value v = _entry->get("fps");
  // A missing or non-numeric rate reads as 0; no default rate is filled in here.
  return v.isNumber() ? platform::rt::toInt32(v.asFloat()) : 0;
}

int32_t CharacterAnimationDefinition::set_fps(int32_t value) {
  _entry->set("fps", Value(value));
  return value;
}

bool CharacterAnimationDefinition::get_loop() const {
  Value v = _entry->get("loop");
  // A number is accepted as well: 1 reads as true and 0 as false. A text reads as false.
  if (v.isBool()) return v.asBool();
  return v.isNumber() && v.asFloat() != 0;
}

bool CharacterAnimationDefinition::set_loop(bool value) {
  _entry->set("loop", Value(value));
  return value;
}

std::vector<int32_t> CharacterAnimationDefinition::get_indices() const {
  std::vector<int32_t> out;
  if (auto list = _entry->get("indices").asIArray()) {
    out.reserve(static_cast<size_t>(list->get_length()));
    // Entries are converted without a type test of their own; isNumberList() is the test for that.
    for (int32_t i = 0; i < list->get_length(); ++i) out.push_back(platform::rt::toInt32(list->read(i).asFloat()));
  }
  return out;
}

std::vector<int32_t> CharacterAnimationDefinition::set_indices(std::vector<int32_t> value) {
  // A new list replaces the stored one. Editing the vector from get_indices() therefore changes
  // nothing in the record until it is passed back through here.
  auto list = make<Array>();
  for (int32_t index : value) list->push(Value(index));
  _entry->set("indices", Value(list));
  return value;
}

std::vector<double> CharacterAnimationDefinition::get_offsets() const {
  std::vector<double> out;
  if (auto list = _entry->get("offsets").asIArray()) {
    out.reserve(static_cast<size_t>(list->get_length()));
    for (int32_t i = 0; i < list->get_length(); ++i) out.push_back(list->read(i).asFloat());
  }
  return out;
}

std::vector<double> CharacterAnimationDefinition::set_offsets(std::vector<double> value) {
  auto list = make<Array>();
  for (double offset : value) list->push(Value(offset));
  _entry->set("offsets", Value(list));
  return value;
}

// An empty text means no fault was found. Absent and null fields pass, so an entry without any
// fields is accepted, while one whose "fps" is the text "24" is reported as not a number. Checking
// stops at the first fault.
std::string CharacterAnimationDefinition::fault(const Value& entry) {
  auto record = entry.asRecord();
  if (!record) return "an animation entry is not an object";
  for (const char* key : {"anim", "name"}) {
    Value v = record->get(key);
    if (given(v) && !v.isString()) return std::string("an animation's \"") + key + "\" is not a text";
  }
  Value fps = record->get("fps");
  if (given(fps) && !fps.isNumber()) return "an animation's \"fps\" is not a number";
  Value loop = record->get("loop");
  // Numbers pass here too, in step with what get_loop() can read.
  if (given(loop) && !loop.isBool() && !loop.isNumber()) return "an animation's \"loop\" is not a bool";
  for (const char* key : {"indices", "offsets"}) {
    Value v = record->get(key);
    if (given(v) && !isNumberList(v)) return std::string("an animation's \"") + key + "\" is not a list of numbers";
  }
  return "";
}

RT_REFLECT(CharacterAnimationDefinition, "CharacterAnimationDefinition") {
  using T = CharacterAnimationDefinition;
  c.constructor<Ref<Record>>({Value()});
  c.property("anim", &T::get_anim, &T::set_anim);
  c.property("name", &T::get_name, &T::set_name);
  c.property("fps", &T::get_fps, &T::set_fps);
  c.property("loop", &T::get_loop, &T::set_loop);
  c.property("indices", &T::get_indices, &T::set_indices);
  c.property("offsets", &T::get_offsets, &T::set_offsets);
  // Registered with a getter alone: the fields can be set by name, but the record cannot be
  // exchanged for another.
  c.property("record", &T::get_record);
}

/*
 * Turns the text of a character file into a checked view that is read key by key. Parsing goes
 * through the JSON reader, then a check of the whole object, and only then is the view made, so a
 * parsed file with a wrong kind of value never becomes a definition. Nothing is cached: each
 * getter looks its key up in the shared record and converts it on the spot, so a later change to
 * the record shows in the next read.
 */
#include "CharacterDefinition.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"

using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// An empty list gives an empty vector, which is not the same as none: none means that the value is
// missing or not a list. The elements are converted without a check, because parse has already
// refused lists that hold anything but numbers.
std::optional<std::vector<double>> numbers(const Value& v) {
  auto list = v.asIArray();
  if (!list) return std::nullopt;
  std::vector<double> out;
  out.reserve(static_cast<size_t>(list->get_length()));
  for (int32_t i = 0; i < list->get_length(); ++i) out.push_back(list->read(i).asFloat());
  return out;
}

std::optional<std::string> text(const Value& v) {
  if (!v.isString()) return std::nullopt;
  return v.asString();
}

// A value of another kind reads as none rather than being converted, which matters for a record
// that did not come through parse.
std::optional<double> number(const Value& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asFloat();
}

// For example true and 0.5 give true, while 0, a missing key and a text give false.
bool flag(const Value& v) {
  if (v.isBool()) return v.asBool();
  return v.isNumber() && v.asFloat() != 0;
}

// What is wrong with the file's object, or empty when it can be used.
std::string fault(const Value& root) {
  auto record = root.asRecord();
  if (!record) return "it is not a JSON object";
  // Each of these loops lets a null through, so a missing key is no fault. The first fault found
  // ends the check, and only that one is reported.
  for (const char* key : {"image", "healthicon"}) {
    Value v = record->get(key);
    if (!v.isNull() && !v.isString()) return std::string("\"") + key + "\" is not a text";
  }
  for (const char* key : {"scale", "sing_duration"}) {
    Value v = record->get(key);
    if (!v.isNull() && !v.isNumber()) return std::string("\"") + key + "\" is not a number";
  }
  // Numbers pass here because flag reads them as on or off; the two must accept the same kinds.
  for (const char* key : {"flip_x", "no_antialiasing"}) {
    Value v = record->get(key);
    if (!v.isNull() && !v.isBool() && !v.isNumber()) return std::string("\"") + key + "\" is not a bool";
  }
  for (const char* key : {"position", "camera_position", "healthbar_colors"}) {
    Value v = record->get(key);
    if (!v.isNull() && !CharacterAnimationDefinition::isNumberList(v)) return std::string("\"") + key + "\" is not a list of numbers";
  }
  Value animations = record->get("animations");
  if (animations.isNull()) return "";
  auto list = animations.asIArray();
  if (!list) return "\"animations\" is not a list";
  for (int32_t i = 0; i < list->get_length(); ++i) {
    // The index counts from 0, so a fault in the third animation ends in "(entry 2)".
    std::string entryFault = CharacterAnimationDefinition::fault(list->read(i));
    if (!entryFault.empty()) return entryFault + " (entry " + std::to_string(i) + ")";
  }
  return "";
}

}  // namespace

// The root is never null after this, which is why the getters use it without a check.
CharacterDefinition::CharacterDefinition(Ref<Record> root) : _root(root ? std::move(root) : make<Record>()) {}

Ref<CharacterDefinition> CharacterDefinition::parse(const std::string& source, const std::string& file) {
  Value root;
  try {
    // The parser's own error does not know the file, so it is caught and thrown again with the
    // file's name in front.
    root = platform::rt::Json::parse(source);
  } catch (const platform::rt::Error& e) {
    throw platform::rt::Error("Character file \"" + file + "\" is not valid JSON: " + e.get_message());
  }
  std::string problem = fault(root);
  if (!problem.empty()) throw platform::rt::Error("Character file \"" + file + "\" is malformed: " + problem);
  return make<CharacterDefinition>(root.asRecord());
}

std::optional<std::string> CharacterDefinition::get_image() const { return text(_root->get("image")); }
std::optional<double> CharacterDefinition::get_scale() const { return number(_root->get("scale")); }
std::optional<double> CharacterDefinition::get_sing_duration() const { return number(_root->get("sing_duration")); }
std::optional<std::string> CharacterDefinition::get_healthicon() const { return text(_root->get("healthicon")); }
std::optional<std::vector<double>> CharacterDefinition::get_position() const {
  return numbers(_root->get("position"));
}
std::optional<std::vector<double>> CharacterDefinition::get_camera_position() const {
  return numbers(_root->get("camera_position"));
}
bool CharacterDefinition::get_flip_x() const { return flag(_root->get("flip_x")); }
bool CharacterDefinition::get_no_antialiasing() const { return flag(_root->get("no_antialiasing")); }

// Goes through numbers first, so missing stays none, and then turns each channel into a whole
// number. The count is not checked: a list of two gives two.
std::optional<std::vector<int32_t>> CharacterDefinition::get_healthbar_colors() const {
  auto list = numbers(_root->get("healthbar_colors"));
  if (!list) return std::nullopt;
  std::vector<int32_t> out;
  out.reserve(list->size());
  for (double channel : *list) out.push_back(platform::rt::toInt32(channel));
  return out;
}

// Every call makes new view objects, but over the same entries, so a change made through one of
// them is kept in the record. An element that is not an object would get a view over a new empty
// record, apart from the file; parse refuses such files beforehand.
std::vector<CharacterDefinition::AnimationRef> CharacterDefinition::get_animations() const {
  std::vector<AnimationRef> out;
  if (auto list = _root->get("animations").asIArray()) {
    out.reserve(static_cast<size_t>(list->get_length()));
    for (int32_t i = 0; i < list->get_length(); ++i)
      out.push_back(make<CharacterAnimationDefinition>(list->read(i).asRecord()));
  }
  return out;
}

RT_REFLECT(CharacterDefinition, "CharacterDefinition") {
  using T = CharacterDefinition;
  // The null default lets scripts create a definition without arguments, which then starts from an
  // empty record.
  c.constructor<Ref<Record>>({Value()});
  c.property("image", &T::get_image);
  c.property("scale", &T::get_scale);
  c.property("sing_duration", &T::get_sing_duration);
  c.property("healthicon", &T::get_healthicon);
  c.property("position", &T::get_position);
  c.property("camera_position", &T::get_camera_position);
  c.property("flip_x", &T::get_flip_x);
  c.property("no_antialiasing", &T::get_no_antialiasing);
  c.property("healthbar_colors", &T::get_healthbar_colors);
  c.property("animations", &T::get_animations);
  c.property("record", &T::get_record);
  c.staticMethod("parse", &T::parse);
}

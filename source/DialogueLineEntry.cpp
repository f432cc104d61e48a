/*
 * Reads a line's fields from its record on every call, replacing unusable values with defaults on
 * the way out, so the record itself changes only through `fillDefaults`.
 */
#include "DialogueLineEntry.h"

#include "platform/runtime/ClassBuilder.h"

using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace dialogue_line_entry {

std::string textOrNull(const Value& v) {
  if (v.isNull()) return "null";
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace dialogue_line_entry

// A null entry gets a fresh record, so the getters can use `_entry` unchecked.
DialogueLineEntry::DialogueLineEntry(Ref<Record> entry) : _entry(entry ? std::move(entry) : platform::rt::make<Record>()) {}

std::string DialogueLineEntry::get_portrait() const { return dialogue_line_entry::textOrNull(_entry->get("portrait")); }

std::string DialogueLineEntry::get_expression() const {
  return dialogue_line_entry::textOrNull(_entry->get("expression"));
}

std::string DialogueLineEntry::get_text() const {
  Value v = _entry->get("text");
  // A single space stands in for null, and below for empty text, so callers never receive an empty
  // line.
  if (v.isNull()) return " ";
  std::string text = v.isString() ? v.asString() : v.toString();
  return text.empty() ? " " : text;
}

std::string DialogueLineEntry::get_boxState() const {
  Value v = _entry->get("boxState");
  if (v.isNull()) return "normal";
  return v.isString() ? v.asString() : v.toString();
}

double DialogueLineEntry::get_speed() const {
  Value v = _entry->get("speed");
  // Any number passes unchanged, zero and negatives included; there is no range check.
  return v.isNumber() ? v.asFloat() : DEFAULT_SPEED;
}

void DialogueLineEntry::fillDefaults() {
  // Going through the getters also turns non-text values into text for good. Portrait and
  // expression are left as they were.
  _entry->set("text", Value(get_text()));
  _entry->set("boxState", Value(get_boxState()));
  Value speed = _entry->get("speed");
  if (!speed.isNumber()) _entry->set("speed", Value(DEFAULT_SPEED));
}

RT_REFLECT(DialogueLineEntry, "DialogueLineEntry") {
  using T = DialogueLineEntry;
  c.constructor<Ref<Record>>({Value()});
  c.property("portrait", &T::get_portrait);
  c.property("expression", &T::get_expression);
  c.property("text", &T::get_text);
  c.property("boxState", &T::get_boxState);
  c.property("speed", &T::get_speed);
  c.property("record", &T::get_record);
  c.method("fillDefaults", &T::fillDefaults);
}

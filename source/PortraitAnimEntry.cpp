/*
 * Looks values up in the JSON record at each call and converts them, caching nothing. Texts go
 * through textOrNull and offsets through pairOf, which is static so that other views can use it
 * too; alwaysIdle builds on the two name getters.
 */
#include "PortraitAnimEntry.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"

using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace portrait_anim_entry {

std::string textOrNull(const Value& v) {
  if (v.isNull()) return "null";
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace portrait_anim_entry

// A null entry becomes an empty record, so the getters use _entry without a check.
PortraitAnimEntry::PortraitAnimEntry(Ref<Record> entry) : _entry(entry ? std::move(entry) : platform::rt::make<Record>()) {}

std::string PortraitAnimEntry::get_anim() const { return portrait_anim_entry::textOrNull(_entry->get("anim")); }

std::string PortraitAnimEntry::get_loop_name() const {
  Value v = _entry->get("loop_name");
  // Null must be caught before textOrNull, whose "null" would look like a real name to alwaysIdle.
  return v.isNull() ? "" : portrait_anim_entry::textOrNull(v);
}

std::string PortraitAnimEntry::get_idle_name() const { return portrait_anim_entry::textOrNull(_entry->get("idle_name")); }

std::vector<double> PortraitAnimEntry::get_loop_offsets() const { return pairOf(_entry->get("loop_offsets")); }

std::vector<double> PortraitAnimEntry::get_idle_offsets() const { return pairOf(_entry->get("idle_offsets")); }

bool PortraitAnimEntry::alwaysIdle() const {
  std::string loop = get_loop_name();
  // A loop name equal to the idle name counts as well: "a" with "a" is true, "a" without an idle
  // name compares with "null" and is false.
  return loop.empty() || loop == get_idle_name();
}

std::vector<double> PortraitAnimEntry::pairOf(const Value& value) {
  std::vector<double> out = {0, 0};
  // Without an array both zeros stay; [12] gives {12, 0}, and elements past the second are
  // ignored.
  if (Ref<platform::rt::IArray> list = value.asIArray())
    for (int32_t i = 0; i < 2 && i < list->get_length(); ++i) {
      Value v = list->read(i);
      out[static_cast<size_t>(i)] = v.isNumber() ? v.asFloat() : 0;
    }
  return out;
}

RT_REFLECT(PortraitAnimEntry, "PortraitAnimEntry") {
  using T = PortraitAnimEntry;
  c.constructor<Ref<Record>>({Value()});
  c.property("anim", &T::get_anim);
  c.property("loop_name", &T::get_loop_name);
  c.property("idle_name", &T::get_idle_name);
  c.property("loop_offsets", &T::get_loop_offsets);
  c.property("idle_offsets", &T::get_idle_offsets);
  c.property("record", &T::get_record);
  c.method("alwaysIdle", &T::alwaysIdle);
}

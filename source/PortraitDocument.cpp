/*
 * Converts the tree's values afresh at each call, with fallbacks in place of errors. The position
 * shares PortraitAnimEntry's pair reading, and each animation record is wrapped in a
 * PortraitAnimEntry made anew per call, so callers should not compare entries by identity between
 * calls.
 */
#include "PortraitDocument.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Record.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace portrait_document {

std::string textOrNull(const Value& v) {
  if (v.isNull()) return "null";
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace portrait_document

// A tree that is not a record is replaced by a null value, so lookups start from a record or from
// null, never from an array or a text.
PortraitDocument::PortraitDocument(Value tree) : _tree(tree.isRecord() ? std::move(tree) : Value()) {}

std::string PortraitDocument::get_image() const { return portrait_document::textOrNull(_tree.get("image")); }

std::string PortraitDocument::get_dialogue_pos() const {
  return portrait_document::textOrNull(_tree.get("dialogue_pos"));
}

double PortraitDocument::get_scale() const {
  Value v = _tree.get("scale");
  return v.isNumber() ? v.asFloat() : 0;
}

std::vector<double> PortraitDocument::get_position() const { return PortraitAnimEntry::pairOf(_tree.get("position")); }

std::vector<Ref<PortraitAnimEntry>> PortraitDocument::get_animations() const {
  std::vector<Ref<PortraitAnimEntry>> out;
  // Elements that are not records are skipped, so positions can shift: [a, null, b] gives a at 0
  // and b at 1.
  if (Ref<platform::rt::IArray> list = _tree.get("animations").asIArray())
    for (int32_t i = 0; i < list->get_length(); ++i)
      if (auto record = list->read(i).asRecord()) out.push_back(platform::rt::make<PortraitAnimEntry>(record));
  return out;
}

RT_REFLECT(PortraitDocument, "PortraitDocument") {
  using T = PortraitDocument;
  c.constructor<Value>({Value()});
  c.property("image", &T::get_image);
  c.property("dialogue_pos", &T::get_dialogue_pos);
  c.property("scale", &T::get_scale);
  c.property("position", &T::get_position);
  c.property("animations", &T::get_animations);
  c.property("tree", &T::get_tree);
}

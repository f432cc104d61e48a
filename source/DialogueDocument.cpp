/*
 * Builds a dialogue's lines once, at construction: the tree is checked from the outside in, each
 * object entry is wrapped in a line view, and what does not fit is traced and passed over.
 */
#include "DialogueDocument.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using platform::rt::Ref;
using platform::rt::Value;

DialogueDocument::DialogueDocument(Value tree, const std::string& source) : _tree(std::move(tree)) {
  const std::string named = source.empty() ? "A dialogue document" : "The dialogue file \"" + source + "\"";
  if (!_tree.isRecord()) {
    // Null is the default argument, so it gives an empty document silently; only another
    // non-object is traced.
    if (!_tree.isNull()) RT_TRACE(named + " is not a JSON object: it has no lines");
    return;
  }
  Ref<platform::rt::IArray> list = _tree.get("dialogue").asIArray();
  if (!list) {
    RT_TRACE(named + " has no \"dialogue\" list: it has no lines");
    return;
  }
  for (int32_t i = 0; i < list->get_length(); ++i) {
    Value entry = list->read(i);
    if (auto record = entry.asRecord())
      _lines.push_back(platform::rt::make<DialogueLineEntry>(record));
    else
      RT_TRACE(named + " holds a line that is not an object at " + std::to_string(i) + ": it is skipped");
  }
}

Ref<DialogueDocument> DialogueDocument::fromValue(const Value& value) {
  if (auto document = value.as<DialogueDocument>()) return document;
  return platform::rt::make<DialogueDocument>(value);
}

RT_REFLECT(DialogueDocument, "DialogueDocument") {
  using T = DialogueDocument;
  c.constructor<Value, std::string>({Value(), Value("")});
  c.property("dialogue", &T::get_dialogue);
  c.property("tree", &T::get_tree);
  c.staticMethod("fromValue", &T::fromValue);
}

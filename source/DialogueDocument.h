#pragma once
// A speech-bubble dialogue file ({"dialogue": [line, ...]}) as a view over
// its parsed tree. Only object entries are lines: a null or other entry is
// left out of `get_dialogue` (with a trace when the document is read), so
// the box never meets one.

#include <string>
#include <vector>

#include "DialogueLineEntry.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class DialogueDocument : public platform::rt::Object {
  RT_DECLARE_CLASS(DialogueDocument, platform::rt::Object)
 public:
  // A view over `tree`; anything but an object with a "dialogue" array
  // gives a document without lines. `source` names it in traces.
  explicit DialogueDocument(platform::rt::Value tree = platform::rt::Value(), const std::string& source = "");

  // The document a script or the set-up hands over: a document as it is,
  // else a view over the given tree.
  static platform::rt::Ref<DialogueDocument> fromValue(const platform::rt::Value& value);

  const std::vector<platform::rt::Ref<DialogueLineEntry>>& get_dialogue() const { return _lines; }
  const platform::rt::Value& get_tree() const { return _tree; }

 private:
  platform::rt::Value _tree;
  std::vector<platform::rt::Ref<DialogueLineEntry>> _lines;
};

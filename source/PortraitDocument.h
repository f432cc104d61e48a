#pragma once
// A dialogue portrait file ("images/dialogue/<name>.json") as a view over
// its parsed tree. Anything missing reads so that the dialogue still runs:
// "position" [0, 0], "scale" 0 (the natural size), texts "null", and only
// object entries of "animations".

#include <string>
#include <vector>

#include "PortraitAnimEntry.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class PortraitDocument : public platform::rt::Object {
  RT_DECLARE_CLASS(PortraitDocument, platform::rt::Object)
 public:
  explicit PortraitDocument(platform::rt::Value tree = platform::rt::Value());

  std::string get_image() const;
  std::string get_dialogue_pos() const;
  double get_scale() const;
  std::vector<double> get_position() const;
  std::vector<platform::rt::Ref<PortraitAnimEntry>> get_animations() const;

  // The parsed tree, read by key (null for a portrait without a file).
  const platform::rt::Value& get_tree() const { return _tree; }

 private:
  platform::rt::Value _tree;
};

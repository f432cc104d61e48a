#pragma once
// A pooled (label, value) pair: the pieces of every engine debug text. The
// debug-text builder formats the pairs it is given and puts each one back.

#include <string>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Value.h"

namespace flixel::util {

class LabelValuePair : public IFlxDestroyable {
  RT_DECLARE_CLASS(LabelValuePair, IFlxDestroyable)
 public:
  LabelValuePair() = default;

  // A pair from the pool holding these two.
  static platform::rt::Ref<LabelValuePair> weak(const std::string& label, const platform::rt::Value& value);

  LabelValuePair* create(const std::string& labelA, const platform::rt::Value& valueA);
  // Back to the pool (a pair already there stays there once).
  void put();
  void destroy() override;

  static platform::rt::Ref<FlxPool<LabelValuePair>> _pool;

  // Empty once destroyed (no label).
  std::string label;
  platform::rt::Value value;
};

}  // namespace flixel::util

#include "engine/util/LabelValuePair.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::rt::Ref;
using platform::rt::Value;

Ref<FlxPool<LabelValuePair>> LabelValuePair::_pool;

Ref<LabelValuePair> LabelValuePair::weak(const std::string& label, const Value& value) {
  Ref<LabelValuePair> pair = _pool->get();
  pair->create(label, value);
  return pair;
}

LabelValuePair* LabelValuePair::create(const std::string& labelA, const Value& valueA) {
  label = labelA;
  value = valueA;
  return this;
}

void LabelValuePair::put() { _pool->put(Ref<LabelValuePair>(this)); }

void LabelValuePair::destroy() {
  label.clear();
  value = Value();
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::LabelValuePair, "flixel.util.LabelValuePair") {
  c.constructor<>();
  c.field("label", &LabelValuePair::label);
  c.field("value", &LabelValuePair::value);
  c.method("create", &LabelValuePair::create);
  c.method("put", &LabelValuePair::put);
  c.method("destroy", &LabelValuePair::destroy);
  c.staticMethod("weak", &LabelValuePair::weak);
  c.staticProperty("_pool", [] { return LabelValuePair::_pool; });
}

// Early: any later start-up step may build a debug text.
RT_STATIC_INIT(LabelValuePair_pool, -50) {
  using flixel::util::FlxPool;
  using flixel::util::LabelValuePair;
  platform::rt::registerClass<FlxPool<LabelValuePair>>();
  LabelValuePair::_pool = platform::rt::make<FlxPool<LabelValuePair>>(&LabelValuePair::static_class());
}

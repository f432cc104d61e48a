#include "engine/util/LabelValuePair.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::rt::Ref;
using platform::rt::Value;

Ref<FlxPool<LabelValuePair>> LabelValuePair::_pool;

namespace {
// The pool get and put use, made once and never freed. `_pool`, the handle
// scripts and tests see, is a static object: it is destroyed at exit before
// statics of other files (the engine's caches among them), and those still
// hand LabelValuePair objects back while they are torn down.
FlxPool<LabelValuePair>* livePairPool = nullptr;
}  // namespace

Ref<LabelValuePair> LabelValuePair::weak(const std::string& label, const Value& value) {
  Ref<LabelValuePair> pair = livePairPool->get();
  pair->create(label, value);
  return pair;
}

LabelValuePair* LabelValuePair::create(const std::string& labelA, const Value& valueA) {
  label = labelA;
  value = valueA;
  return this;
}

void LabelValuePair::put() { livePairPool->put(Ref<LabelValuePair>(this)); }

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
  flixel::util::livePairPool = platform::rt::make<FlxPool<LabelValuePair>>(&LabelValuePair::static_class()).detach();
  LabelValuePair::_pool = platform::rt::Ref(flixel::util::livePairPool);
}

#include "SongEventGroup.h"

#include "CoolUtil.h"
#include "platform/runtime/IArray.h"

using platform::rt::IArray;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

Value element(const Value& list, int32_t index) {
  Ref<IArray> fields = list.asIArray();
  return fields ? fields->read(index) : Value();
}

}  // namespace

double SongEventGroup::strumTime() const {
  Value v = element(_group, 0);
  return v.isNumber() ? v.asFloat() : 0;
}

int32_t SongEventGroup::eventCount() const {
  Ref<IArray> events = element(_group, 1).asIArray();
  return events ? events->get_length() : 0;
}

SongEventGroup::Event SongEventGroup::event(int32_t index) const {
  Value triple = element(element(_group, 1), index);
  return {CoolUtil::textOf(element(triple, 0)), CoolUtil::textOf(element(triple, 1)), CoolUtil::textOf(element(triple, 2))};
}

#pragma once
// Walks a group's member list once, skipping holes and members the filter
// rejects; entries beyond the size seen at creation are ignored.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxGroupMembers.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::group {

template <class T>
class FlxTypedGroupIterator : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(FlxTypedGroupIterator, platform::rt::Object, iteratorClassName())
 public:
  using Members = FlxGroupMembers<T>;

  // `owner` keeps the list's holder alive while the iterator lives.
  FlxTypedGroupIterator(const Members* groupMembers, platform::rt::Ref<platform::rt::Object> owner,
                        std::function<bool(T*)> filter = nullptr)
      : _groupMembers(groupMembers),
        _owner(std::move(owner)),
        _filter(std::move(filter)),
        _length(groupMembers ? static_cast<int32_t>(groupMembers->size()) : 0) {}

  bool hasNext() {
    while (_cursor < _length) {
      T* entry = at(_cursor);
      if (entry && (!_filter || _filter(entry))) break;
      _cursor++;
    }
    return _cursor < _length;
  }

  platform::rt::Ref<T> next() { return hasNext() ? platform::rt::Ref<T>(at(_cursor++)) : nullptr; }

  static void rt_reflect(platform::rt::ClassBuilder<FlxTypedGroupIterator>& c) {
    c.method("hasNext", &FlxTypedGroupIterator::hasNext);
    c.method("next", &FlxTypedGroupIterator::next);
    c.field("_cursor", &FlxTypedGroupIterator::_cursor);
    c.field("_length", &FlxTypedGroupIterator::_length);
  }

 private:
  static std::string iteratorClassName() {
    std::string element = T::static_class().get_name();
    std::replace(element.begin(), element.end(), '.', '_');
    return element == "flixel_FlxBasic" ? "flixel.group.FlxTypedGroupIterator"
                                        : "flixel.group.FlxTypedGroupIterator_" + element;
  }

  // The list may have shrunk since the iterator was made.
  T* at(int32_t index) const {
    return index < static_cast<int32_t>(_groupMembers->size()) ? (*_groupMembers)[index].get() : nullptr;
  }

  const Members* _groupMembers;
  platform::rt::Ref<platform::rt::Object> _owner;
  std::function<bool(T*)> _filter;
  int32_t _cursor = 0;
  int32_t _length;
};

}  // namespace flixel::group

#pragma once
// A group's member list: the plain vector of members that callers index,
// walk, sort and change, with one addition. The group cuts a member out of
// the middle (a removal with splice) by emptying its slot and marking it;
// the marked slots close up, all together and in order, the next time the
// list is looked at or changed any other way. A burst of removals (the
// sprites of a script, the notes hit in a frame) then costs one pass over
// the list instead of one pass per removal.
//
// Everything reached through this class sees the list with its cuts closed,
// exactly as the vector would be after erasing each in turn; only the group
// itself looks at the slots as they lie (`slots`, `cut`). Each member
// remembers the slot it was last put in, counted from the start and from
// the end (`FlxBasic::groupSlotHint`), which the closing brings up to date:
// additions at the end keep the first right, insertions in front the
// second, so the group finds a member to remove without searching the list.
// A hint is only a hint: it is checked, and a member moved by a caller's
// own writes to the list is searched for from there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Ref.h"

namespace flixel::group {

template <class T>
class FlxGroupMembers {
 public:
  using Member = platform::rt::Ref<T>;
  using Vector = std::vector<Member>;
  using value_type = Member;
  using size_type = typename Vector::size_type;
  using difference_type = typename Vector::difference_type;
  using reference = Member&;
  using const_reference = const Member&;
  using iterator = typename Vector::iterator;
  using const_iterator = typename Vector::const_iterator;
  // Read by name, the list is a live array over this (VectorView.h).
  using ViewedAsVector = Vector;

  FlxGroupMembers() = default;
  FlxGroupMembers(Vector members) : _slots(std::move(members)) {}
  FlxGroupMembers(std::initializer_list<Member> members) : _slots(members) {}
  FlxGroupMembers& operator=(Vector members) {
    _slots = std::move(members);
    _cut.clear();
    _cuts = 0;
    return *this;
  }

  // The list with its cuts closed.
  Vector& get() {
    if (_cuts) close();
    return _slots;
  }
  const Vector& get() const {
    if (_cuts) close();
    return _slots;
  }
  operator Vector&() { return get(); }
  operator const Vector&() const { return get(); }

  // -- The vector's own operations, on the closed list ---------------------------------

  size_type size() const noexcept { return _slots.size() - _cuts; }
  bool empty() const noexcept { return size() == 0; }
  size_type capacity() const noexcept { return _slots.capacity(); }
  Member& operator[](size_type i) { return get()[i]; }
  const Member& operator[](size_type i) const { return get()[i]; }
  Member& at(size_type i) { return get().at(i); }
  const Member& at(size_type i) const { return get().at(i); }
  Member& front() { return get().front(); }
  const Member& front() const { return get().front(); }
  Member& back() { return get().back(); }
  const Member& back() const { return get().back(); }
  Member* data() { return get().data(); }
  iterator begin() { return get().begin(); }
  iterator end() { return get().end(); }
  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }
  const_iterator cbegin() const { return get().cbegin(); }
  const_iterator cend() const { return get().cend(); }

  void push_back(const Member& m) { get().push_back(m); }
  void push_back(Member&& m) { get().push_back(std::move(m)); }
  template <class... A>
  Member& emplace_back(A&&... args) {
    return get().emplace_back(std::forward<A>(args)...);
  }
  void pop_back() { get().pop_back(); }
  iterator insert(const_iterator at, const Member& m) { return get().insert(at, m); }
  iterator erase(const_iterator at) { return get().erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return get().erase(first, last); }
  void resize(size_type n) { get().resize(n); }
  void resize(size_type n, const Member& m) { get().resize(n, m); }
  void reserve(size_type n) { _slots.reserve(n); }
  void shrink_to_fit() { get().shrink_to_fit(); }
  void clear() noexcept {
    _slots.clear();
    _cut.clear();
    _cuts = 0;
  }

  // -- For the group: the slots as they lie ----------------------------------------------

  // Cut slots among them, empty.
  const Vector& slots() const noexcept { return _slots; }
  // A slot may be emptied or filled in place (its member leaving without
  // splice, or taking a hole): that moves nothing.
  Member& slot(size_type i) noexcept { return _slots[i]; }

  // The slot `object` lies in, cut slots counted, or -1: where one of its
  // hints says, else searched outwards from there.
  int32_t slotOf(const FlxBasic* object) const noexcept {
    if (!object) return -1;
    const int32_t size = static_cast<int32_t>(_slots.size());
    const int32_t fromStart = object->groupSlotHint, fromEnd = size - 1 - object->groupSlotHintFromEnd;
    if (holds(fromStart, object)) return fromStart;
    if (holds(fromEnd, object)) return fromEnd;
    const int32_t near = std::clamp(fromStart, 0, std::max(size - 1, 0));
    for (int32_t d = 0; near - d >= 0 || near + d < size; ++d) {
      if (holds(near + d, object)) return near + d;
      if (d > 0 && holds(near - d, object)) return near - d;
    }
    return -1;
  }

  // Both hints of the member in slot `i` (cut slots counted).
  void hint(size_type i) {
    if (const Member& m = _slots[i]) {
      m->groupSlotHint = static_cast<int32_t>(i);
      m->groupSlotHintFromEnd = static_cast<int32_t>(_slots.size() - 1 - i);
    }
  }

  // Cuts the member in slot `i` out; later members move down by one as far
  // as anyone looking can tell.
  void cut(size_type i) {
    _slots[i] = nullptr;
    if (_cut.size() < _slots.size()) _cut.resize(_slots.size(), false);
    _cut[i] = true;
    ++_cuts;
  }

 private:
  bool holds(int32_t i, const FlxBasic* object) const noexcept {
    return i >= 0 && static_cast<size_type>(i) < _slots.size() && _slots[static_cast<size_type>(i)].get() == object;
  }

  // Moves the members left over the cut slots, in order, and gives every
  // member its new hints (its distance to the end has changed too).
  void close() const {
    size_type kept = 0;
    for (size_type i = 0; i < _slots.size(); ++i) {
      if (i < _cut.size() && _cut[i]) continue;
      if (kept != i) _slots[kept] = std::move(_slots[i]);
      ++kept;
    }
    _slots.resize(kept);
    for (size_type i = 0; i < kept; ++i)
      if (const Member& m = _slots[i]) {
        m->groupSlotHint = static_cast<int32_t>(i);
        m->groupSlotHintFromEnd = static_cast<int32_t>(kept - 1 - i);
      }
    _cut.clear();
    _cuts = 0;
  }

  // Mutable: looking at a list with cuts closes them first.
  mutable Vector _slots;
  mutable std::vector<bool> _cut;
  mutable size_type _cuts = 0;
};

}  // namespace flixel::group

namespace platform::rt {

// Written by name, the list takes the array's members as its own.
template <class T>
struct Conv<flixel::group::FlxGroupMembers<T>> {
  static Value to(const flixel::group::FlxGroupMembers<T>& members) { return Conv<std::vector<Ref<T>>>::to(members.get()); }
  static flixel::group::FlxGroupMembers<T> from(const Value& v) {
    return flixel::group::FlxGroupMembers<T>(Conv<std::vector<Ref<T>>>::from(v));
  }
};

}  // namespace platform::rt

#pragma once
// The engine's ordered container: members of one element type, forwarded
// update, draw, kill, revive and destroy, reuse of members that no longer
// exist, and optional signals for additions and removals.
//
// Member lists tolerate holes: removing without splicing leaves a null slot
// that the next addition fills; every walk goes by index up to `length`,
// re-reading it, and skips null slots. Removing with splicing costs the same
// whatever the number of members: the list closes its gaps in one pass when
// it is next looked at (FlxGroupMembers.h).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FlxGroupMembers.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/core/FlxTypedGroupIterator.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

namespace flixel::group {

namespace detail {
// Picks, through FlxG.random, one of the slots from start to end (both
// included, bounded to the list) that holds a member; -1 when none does.
int32_t randomSlot(const std::function<bool(int32_t)>& isMember, int32_t size, int32_t start, int32_t end);
}  // namespace detail

template <class T>
class FlxTypedGroup : public FlxTypedGroupBase {
  static_assert(std::is_base_of_v<FlxBasic, T>, "group members are basic objects");
  RT_DECLARE_TEMPLATE_CLASS(FlxTypedGroup, FlxTypedGroupBase, groupClassName())
 public:
  using Member = platform::rt::Ref<T>;
  using Members = FlxGroupMembers<T>;
  // Members travel as references: a raw pointer would not survive the trip.
  using Signal = flixel::util::FlxTypedSignal<void(platform::rt::Ref<T>)>;
  using Factory = std::function<Member()>;
  using Comparator = std::function<int32_t(int32_t, const Member&, const Member&)>;

  explicit FlxTypedGroup(int32_t maxSize = 0) {
    set_maxSize(maxSize);
    flixelType = GROUP;
  }

  FlxBasic* memberAt(int32_t index) const final {
    return index >= 0 && index < static_cast<int32_t>(members.size()) ? members[index].get() : nullptr;
  }

  // -- Adding and removing ------------------------------------------------

  Member add(const Member& object) {
    if (!object) return nullptr;
    if (contains(object)) return object;
    int32_t index = getFirstNull();
    if (index == -1) {
      if (maxSize > 0 && length >= maxSize) return object;
      members.push_back(object);
      index = static_cast<int32_t>(members.size()) - 1;
      length++;
    } else {
      members[index] = object;
      if (index >= length) length = index + 1;
    }
    members.hint(static_cast<size_t>(index));
    if (_memberAdded) _memberAdded->dispatch(object);
    return object;
  }

  // A negative position counts as 0; a position past the end appends.
  Member insert(int32_t position, const Member& object) {
    if (!object) return nullptr;
    if (contains(object)) return object;
    return insertNew(position, object);
  }

  Member recycle(const platform::rt::ClassInfo* objectClass = nullptr, const Factory& objectFactory = nullptr,
                 bool force = false, bool revive = true) {
    if (maxSize > 0) {
      if (length < maxSize) return recycleCreateObject(objectClass, objectFactory);
      // Full: slots are handed out in rotation, living or dead.
      Member basic = _marker < static_cast<int32_t>(members.size()) ? members[_marker] : nullptr;
      if (++_marker >= maxSize) _marker = 0;
      if (revive && basic) basic->revive();
      return basic;
    }
    Member candidate = getFirstAvailable(objectClass, force);
    if (candidate) {
      if (revive) candidate->revive();
      return candidate;
    }
    return recycleCreateObject(objectClass, objectFactory);
  }

  // The factory wins over the class; the new object is added as `add` does.
  Member recycleCreateObject(const platform::rt::ClassInfo* objectClass = nullptr,
                             const Factory& objectFactory = nullptr) {
    Member object;
    if (objectFactory)
      object = objectFactory();
    else if (objectClass)
      object = objectClass->create().template cast<T>();
    if (!object) return nullptr;
    add(object);
    return object;
  }

  // Found by the member's hint, and cut out without moving the others yet:
  // constant time however many members there are.
  Member remove(const Member& object, bool splice = false) {
    const int32_t slot = members.slotOf(object.get());
    if (slot < 0) return nullptr;
    if (splice) {
      members.cut(static_cast<size_t>(slot));
      length--;
    } else {
      members.slot(static_cast<size_t>(slot)) = nullptr;
    }
    if (_memberRemoved) _memberRemoved->dispatch(object);
    return object;
  }

  // Whether `object` is a member, found by its slot hint as remove finds it:
  // no pass over the list, which would close the gaps of earlier removals.
  bool contains(const Member& object) const { return members.slotOf(object.get()) >= 0; }

  // insert for an object the caller knows is no member yet (one it took out
  // itself): no search of the whole list first.
  Member insertNew(int32_t position, const Member& object) {
    if (!object) return nullptr;
    position = std::max(position, 0);
    if (position < length && !members[position]) {
      members[position] = object;
      members.hint(static_cast<size_t>(position));
      if (_memberAdded) _memberAdded->dispatch(object);
      return object;
    }
    if (maxSize > 0 && length >= maxSize) return object;
    size_t at = std::min(static_cast<size_t>(position), members.size());
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), object);
    members.hint(at);
    length++;
    if (_memberAdded) _memberAdded->dispatch(object);
    return object;
  }

  // The slot of `object`, searched outwards from `near`: as cheap as the
  // object is close to where the caller last saw it. -1 when absent.
  int32_t indexNear(const FlxBasic* object, int32_t near) const {
    const int32_t size = static_cast<int32_t>(members.size());
    if (!object || size == 0) return -1;
    near = std::clamp(near, 0, size - 1);
    for (int32_t d = 0; near - d >= 0 || near + d < size; ++d) {
      if (near + d < size && members[near + d].get() == object) return near + d;
      if (d > 0 && near - d >= 0 && members[near - d].get() == object) return near - d;
    }
    return -1;
  }

  // remove for a member whose slot the caller found.
  Member removeAt(int32_t index, bool splice = false) {
    if (index < 0 || index >= static_cast<int32_t>(members.size()) || !members[index]) return nullptr;
    Member object = members[index];
    if (splice) {
      members.cut(static_cast<size_t>(index));
      length--;
    } else {
      members[index] = nullptr;
    }
    if (_memberRemoved) _memberRemoved->dispatch(object);
    return object;
  }

  // A new object that is already a member is refused (returned unchanged),
  // so no object ever sits in two slots.
  Member replace(const Member& oldObject, const Member& newObject) {
    const int32_t slot = members.slotOf(oldObject.get());
    if (slot < 0) return nullptr;
    if (newObject && contains(newObject)) return newObject;
    members.slot(static_cast<size_t>(slot)) = newObject;
    members.hint(static_cast<size_t>(slot));
    if (_memberRemoved) _memberRemoved->dispatch(oldObject);
    if (_memberAdded && newObject) _memberAdded->dispatch(newObject);
    return newObject;
  }

  // Drops every member without destroying it.
  void clear() {
    length = 0;
    if (_memberRemoved)
      for (size_t i = 0; i < members.size(); ++i)
        if (Member m = members[i]) _memberRemoved->dispatch(m);
    flixel::util::FlxArrayUtil::clearArray(members.get());
  }

  // Stable, so equal members keep their order.
  void sort(const Comparator& function, int32_t order = -1) {
    std::stable_sort(members.begin(), members.end(),
                     [&](const Member& a, const Member& b) { return function(order, a, b) < 0; });
    for (size_t i = 0; i < members.size(); ++i) members.hint(i);
  }

  int32_t get_maxSize() const { return maxSize; }
  int32_t set_maxSize(int32_t size) {
    maxSize = static_cast<int32_t>(std::min<int64_t>(std::llabs(size), std::numeric_limits<int32_t>::max()));
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || maxSize >= length) return maxSize;
    for (int32_t i = maxSize; i < length && i < static_cast<int32_t>(members.size()); ++i) {
      Member m = members[i];
      if (!m) continue;
      if (_memberRemoved) _memberRemoved->dispatch(m);
      m->destroy();
    }
    flixel::util::FlxArrayUtil::setLength(members.get(), maxSize);
    length = static_cast<int32_t>(members.size());
    return maxSize;
  }

  // -- Queries ----------------------------------------------------------------

  int32_t getFirstNull() const {
    for (int32_t i = 0; i < length; ++i)
      if (!members[i]) return i;
    return -1;
  }

  // With force, only members of exactly that class qualify (so force with no class finds none).
  Member getFirstAvailable(const platform::rt::ClassInfo* objectClass = nullptr, bool force = false) const {
    for (int32_t i = 0; i < length; ++i) {
      const Member& m = members[i];
      if (!m || m->get_exists()) continue;
      if (objectClass && !m->get_class().isSubclassOf(*objectClass)) continue;
      if (force && (!objectClass || m->get_class().get_name() != objectClass->get_name())) continue;
      return m;
    }
    return nullptr;
  }

  Member getFirstExisting() const {
    return firstWhere([](T* m) { return m->get_exists(); });
  }
  Member getFirstAlive() const {
    return firstWhere([](T* m) { return m->get_exists() && m->get_alive(); });
  }
  Member getFirstDead() const {
    return firstWhere([](T* m) { return !m->get_alive(); });
  }

  // -1 when the group holds no member at all.
  int32_t countLiving() const {
    return countWhere([](T* m) { return m->get_exists() && m->get_alive(); });
  }
  int32_t countDead() const {
    return countWhere([](T* m) { return !m->get_alive(); });
  }

  // A uniformly chosen member of the slots from startIndex to endIndex, both
  // included and bounded to the list (endIndex 0 or less: up to the end).
  // Holes are skipped, so the result is null only when that range holds no member.
  Member getRandom(int32_t startIndex = 0, int32_t endIndex = 0) {
    startIndex = std::max(startIndex, 0);
    if (endIndex <= 0) endIndex = length;
    int32_t slot = detail::randomSlot([this](int32_t i) { return static_cast<bool>(members[i]); },
                                      static_cast<int32_t>(members.size()), startIndex, endIndex);
    return slot < 0 ? nullptr : members[slot];
  }

  platform::rt::Ref<FlxTypedGroupIterator<T>> iterator(std::function<bool(T*)> filter = nullptr) {
    return platform::rt::make<FlxTypedGroupIterator<T>>(&members, platform::rt::Ref<platform::rt::Object>(this),
                                                        std::move(filter));
  }

  // -- Iteration --------------------------------------------------------------
  // With recurse, a member that is a group has its own members visited first.

  template <class F>
  void forEach(F&& function, bool recurse = false) {
    walk(
        this, [](FlxBasic*) { return true; }, nullptr, function, recurse);
  }
  template <class F>
  void forEachAlive(F&& function, bool recurse = false) {
    walk(
        this, [](FlxBasic* m) { return m->get_exists() && m->get_alive(); }, nullptr, function, recurse);
  }
  template <class F>
  void forEachDead(F&& function, bool recurse = false) {
    walk(
        this, [](FlxBasic* m) { return !m->get_alive(); }, nullptr, function, recurse);
  }
  template <class F>
  void forEachExists(F&& function, bool recurse = false) {
    walk(
        this, [](FlxBasic* m) { return m->get_exists(); }, nullptr, function, recurse);
  }
  template <class F>
  void forEachOfType(const platform::rt::ClassInfo* objectClass, F&& function, bool recurse = false) {
    walk(
        this, [](FlxBasic*) { return true; }, objectClass, function, recurse);
  }

  // -- Frame work ---------------------------------------------------------------
  // The group's own flags are its owner's business; only members are tested.

  void update(double elapsed) override {
    for (int32_t i = 0; i < length && i < static_cast<int32_t>(members.size()); ++i) {
      if constexpr (requires(const T& t) { t.prefetchUpdateState(); }) prefetchAhead<&T::prefetchUpdateState>(i);
      Member m = members[i];  // held: an update may remove its own slot
      if (m && m->get_exists() && m->get_active()) m->update(elapsed);
    }
  }

  // Members without their own cameras draw to the group's cameras.
  void draw() override {
    platform::rt::Ref<FlxCameraList> oldDefaults = FlxCamera::_defaultCameras;
    if (platform::rt::Ref<FlxCameraList> own = get_cameras()) FlxCamera::_defaultCameras = std::move(own);
    for (int32_t i = 0; i < length && i < static_cast<int32_t>(members.size()); ++i) {
      if constexpr (requires(const T& t) { t.prefetchDrawState(); }) prefetchAhead<&T::prefetchDrawState>(i);
      Member m = members[i];
      if (m && m->get_exists() && m->get_visible()) m->draw();
    }
    FlxCamera::_defaultCameras = std::move(oldDefaults);
  }

  void kill() override {
    for (int32_t i = 0; i < length && i < static_cast<int32_t>(members.size()); ++i) {
      Member m = members[i];
      if (m && m->get_exists()) m->kill();
    }
    FlxBasic::kill();
  }

  void revive() override {
    for (int32_t i = 0; i < length && i < static_cast<int32_t>(members.size()); ++i) {
      Member m = members[i];
      if (m && !m->get_exists()) m->revive();
    }
    FlxBasic::revive();
  }

  void destroy() override {
    FlxBasic::destroy();
    if (_memberAdded) _memberAdded->destroy();
    if (_memberRemoved) _memberRemoved->destroy();
    _memberAdded.reset();
    _memberRemoved.reset();
    for (int32_t i = 0; i < length && i < static_cast<int32_t>(members.size()); ++i)
      if (Member m = members[i]) m->destroy();
    members.clear();
    members.shrink_to_fit();
    length = 0;
  }

  // -- Signals (created when first read) -----------------------------------------

  Signal& get_memberAdded() {
    if (!_memberAdded) _memberAdded = std::make_unique<Signal>();
    return *_memberAdded;
  }
  Signal& get_memberRemoved() {
    if (!_memberRemoved) _memberRemoved = std::make_unique<Signal>();
    return *_memberRemoved;
  }
  bool hasMemberAdded() const { return static_cast<bool>(_memberAdded); }
  bool hasMemberRemoved() const { return static_cast<bool>(_memberRemoved); }

  Members members;

  static void rt_reflect(platform::rt::ClassBuilder<FlxTypedGroup>& c) {
    using G = FlxTypedGroup;
    c.template constructor<int32_t>({0});
    c.field("members", &G::members);
    c.property("maxSize", &G::get_maxSize, &G::set_maxSize, &G::maxSize);
    c.field("_marker", &G::_marker);
    c.property("memberAdded", &G::rt_memberAdded);
    c.property("memberRemoved", &G::rt_memberRemoved);
    c.method("add", &G::add);
    c.method("insert", &G::insert);
    c.method("remove", &G::remove, {false});
    c.method("replace", &G::replace);
    c.method("clear", &G::clear);
    c.method("getFirstNull", &G::getFirstNull);
    c.method("getFirstExisting", &G::getFirstExisting);
    c.method("getFirstAlive", &G::getFirstAlive);
    c.method("getFirstDead", &G::getFirstDead);
    c.method("countLiving", &G::countLiving);
    c.method("countDead", &G::countDead);
    c.method("getRandom", &G::getRandom, {0, 0});
    c.method("recycle", &G::rt_recycle, {nullptr, nullptr, false, true});
    c.method("getFirstAvailable", &G::rt_getFirstAvailable, {nullptr, false});
    c.method("forEach", &G::rt_forEach, {false});
    c.method("forEachAlive", &G::rt_forEachAlive, {false});
    c.method("forEachDead", &G::rt_forEachDead, {false});
    c.method("forEachExists", &G::rt_forEachExists, {false});
    c.method("update", &G::update);
    c.method("draw", &G::draw);
    c.method("kill", &G::kill);
    c.method("revive", &G::revive);
    c.method("destroy", &G::destroy);
  }

 protected:
  int32_t maxSize = 0;
  int32_t _marker = 0;
  std::unique_ptr<Signal> _memberAdded;
  std::unique_ptr<Signal> _memberRemoved;

 private:
  // Eight members ahead of `i`, the member's own first lines are asked
  // for; four ahead, once those are in, the objects it points to
  // (`prefetchState`, a member's own prefetch of what the loop reads).
  template <auto prefetchState>
  void prefetchAhead(int32_t i) const noexcept {
    constexpr int32_t kOwnAhead = 8, kPointedAhead = 4, kOwnLines = 8;
    const int32_t count = std::min<int32_t>(length, static_cast<int32_t>(members.size()));
    if (i + kOwnAhead < count && members[i + kOwnAhead]) {
      const char* own = reinterpret_cast<const char*>(members[i + kOwnAhead].get());
      for (int32_t line = 0; line < kOwnLines; ++line) __builtin_prefetch(own + 64 * line);
    }
    if (i + kPointedAhead < count && members[i + kPointedAhead]) (members[i + kPointedAhead].get()->*prefetchState)();
  }

  static std::string groupClassName() {
    if constexpr (std::is_same_v<T, FlxBasic>) {
      return "flixel.group.FlxTypedGroup";
    } else {
      std::string element = T::static_class().get_name();
      std::replace(element.begin(), element.end(), '.', '_');
      return "flixel.group.FlxTypedGroup_" + element;
    }
  }

  template <class P>
  Member firstWhere(P&& predicate) const {
    for (int32_t i = 0; i < length; ++i)
      if (members[i] && predicate(members[i].get())) return members[i];
    return nullptr;
  }

  template <class P>
  int32_t countWhere(P&& predicate) const {
    int32_t count = -1;
    for (int32_t i = 0; i < length; ++i) {
      if (!members[i]) continue;
      if (count < 0) count = 0;
      if (predicate(members[i].get())) count++;
    }
    return count;
  }

  // Members of inner groups that are not of this group's element type are
  // recursed into but not handed to the function.
  template <class P, class F>
  static void walk(FlxTypedGroupBase* group, const P& filter, const platform::rt::ClassInfo* ofType, F& function,
                   bool recurse) {
    for (int32_t i = 0; i < group->get_length(); ++i) {
      platform::rt::Ref<FlxBasic> member(group->memberAt(i));
      if (!member || !filter(member.get())) continue;
      if (recurse)
        if (FlxTypedGroupBase* inner = resolveGroup(member.get())) {
          platform::rt::Ref<FlxTypedGroupBase> held(inner);
          walk(inner, filter, ofType, function, true);
        }
      if (ofType && !member->get_class().isSubclassOf(*ofType)) continue;
      if constexpr (std::is_same_v<T, FlxBasic>) {
        function(member.get());
      } else {
        if (T* typed = dynamic_cast<T*>(member.get())) function(typed);
      }
    }
  }

  platform::rt::Ref<flixel::util::FlxBaseSignal> rt_memberAdded() { return get_memberAdded().get_signal(); }
  platform::rt::Ref<flixel::util::FlxBaseSignal> rt_memberRemoved() { return get_memberRemoved().get_signal(); }

 public:
  // The dynamic forms scripts call (the sprite group forwards to them).
  // Classes travel by name in dynamic calls.
  static const platform::rt::ClassInfo* classOf(const platform::rt::Value& v) {
    return v.isString() ? platform::rt::Reflection::resolveClass(v.asString()) : nullptr;
  }
  Member rt_recycle(platform::rt::Value objectClass, platform::rt::Callable objectFactory, bool force, bool revive) {
    Factory factory;
    if (objectFactory) factory = [objectFactory] { return objectFactory().template as<T>(); };
    return recycle(classOf(objectClass), factory, force, revive);
  }
  Member rt_getFirstAvailable(platform::rt::Value objectClass, bool force) {
    return getFirstAvailable(classOf(objectClass), force);
  }
  void rt_forEach(platform::rt::Callable f, bool recurse) {
    forEach([&](T* m) { f(platform::rt::Ref<T>(m)); }, recurse);
  }
  void rt_forEachAlive(platform::rt::Callable f, bool recurse) {
    forEachAlive([&](T* m) { f(platform::rt::Ref<T>(m)); }, recurse);
  }
  void rt_forEachDead(platform::rt::Callable f, bool recurse) {
    forEachDead([&](T* m) { f(platform::rt::Ref<T>(m)); }, recurse);
  }
  void rt_forEachExists(platform::rt::Callable f, bool recurse) {
    forEachExists([&](T* m) { f(platform::rt::Ref<T>(m)); }, recurse);
  }
};

}  // namespace flixel::group

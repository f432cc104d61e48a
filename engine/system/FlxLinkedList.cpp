/*
 * Lends out list nodes from a static stack and takes whole chains back. `recycle` pops the head,
 * or makes a new node when the stack is empty; `destroy` walks a chain and pushes its nodes
 * through `park`; `clearCache` drops what is parked. A node's `next` links its list while in use
 * and the cache while parked, so it has to be emptied before parking.
 */
#include "engine/system/FlxLinkedList.h"

#include "engine/core/FlxObject.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using platform::rt::Ref;

Ref<FlxLinkedList> FlxLinkedList::_cachedListsHead;
int32_t FlxLinkedList::_NUM_CACHED_FLX_LIST = 0;

FlxLinkedList::~FlxLinkedList() {
  Ref<FlxLinkedList> node = std::move(next);
  // Only nodes held by this chain alone are unlinked; a shared one keeps its own.
  while (node && node->get_refCount() == 1) {
    // With `next` moved out first, the old node dies without a successor and its own destructor
    // has nothing to walk.
    Ref<FlxLinkedList> following = std::move(node->next);
    node = std::move(following);
  }
}

Ref<FlxLinkedList> FlxLinkedList::recycle() {
  if (!_cachedListsHead) return platform::rt::make<FlxLinkedList>();
  Ref<FlxLinkedList> node = std::move(_cachedListsHead);
  _cachedListsHead = std::move(node->next);
  _NUM_CACHED_FLX_LIST--;
  // Parked nodes carry false here, and `destroy` would skip a reused node left that way.
  node->exists = true;
  return node;
}

void FlxLinkedList::clearCache() {
  Ref<FlxLinkedList> node = std::move(_cachedListsHead);
  while (node) {
    node->object = nullptr;
    Ref<FlxLinkedList> following = std::move(node->next);
    node = std::move(following);
  }
  _NUM_CACHED_FLX_LIST = 0;
}

void FlxLinkedList::park() {
  next = std::move(_cachedListsHead);
  _cachedListsHead = Ref<FlxLinkedList>(this);
  _NUM_CACHED_FLX_LIST++;
}

void FlxLinkedList::destroy() {
  // Walked rather than recursed: a list may hold thousands of objects.
  Ref<FlxLinkedList> node(this);
  while (node && node->exists) {
    // Taken before `park`, which overwrites `next` with the old cache head.
    Ref<FlxLinkedList> following = std::move(node->next);
    node->object = nullptr;
    node->exists = false;
    node->park();
    node = std::move(following);
  }
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxLinkedList, "flixel.system.FlxLinkedList") {
  using L = flixel::system::FlxLinkedList;
  c.constructor<>();
  c.field("object", &L::object);
  c.field("next", &L::next);
  c.field("exists", &L::exists);
  c.staticField("_cachedListsHead", &L::_cachedListsHead);
  c.staticField("_NUM_CACHED_FLX_LIST", &L::_NUM_CACHED_FLX_LIST);
  c.staticMethod("recycle", &L::recycle);
  c.staticMethod("clearCache", &L::clearCache);
  c.method("destroy", &L::destroy);
}

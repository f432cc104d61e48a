#pragma once
// One node of the quad tree's object lists. Nodes are recycled through a
// static cache: `destroy` parks a node (and the rest of its chain) there,
// `recycle` takes one back, so a warm overlap test allocates none.

#include <cstdint>

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"

namespace flixel {
class FlxObject;
}

namespace flixel::system {

class FlxLinkedList : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxLinkedList, flixel::util::IFlxDestroyable)
 public:
  FlxLinkedList() = default;
  // Releases a long chain without one nested destructor per node.
  ~FlxLinkedList() override;

  static platform::rt::Ref<FlxLinkedList> recycle();
  static void clearCache();

  // Parks this node and every node after it; a parked node is left alone.
  void destroy() override;

  // Held: an object stays alive while a test that lists it runs.
  platform::rt::Ref<flixel::FlxObject> object;
  platform::rt::Ref<FlxLinkedList> next;
  bool exists = true;

  static platform::rt::Ref<FlxLinkedList> _cachedListsHead;
  static int32_t _NUM_CACHED_FLX_LIST;

 private:
  void park();
};

}  // namespace flixel::system

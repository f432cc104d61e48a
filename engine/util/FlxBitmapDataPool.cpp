/*
 * Keeps spare bitmaps in a doubly linked list held in static members. put adds a node at _head and
 * get searches from there, taking a match out of the list, so a bitmap handed out is no longer the
 * pool's. Nodes leave through unlink, whether matched, evicted or cleared, and it keeps _head,
 * _tail and _length in step.
 */
#include "engine/util/FlxBitmapDataPool.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::util {

using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

Ref<FlxBitmapDataPoolNode> FlxBitmapDataPool::_head;
FlxBitmapDataPoolNode* FlxBitmapDataPool::_tail = nullptr;
Ref<platform::geom::Rectangle> FlxBitmapDataPool::_rect;
int32_t FlxBitmapDataPool::_maxLength = 8;
int32_t FlxBitmapDataPool::_length = 0;

// keep holds a reference because resetting prev->next or _head can drop the last owner while node
// is still being written to.
void FlxBitmapDataPool::unlink(FlxBitmapDataPoolNode* node) {
  Ref<FlxBitmapDataPoolNode> keep(node);
  FlxBitmapDataPoolNode* prev = node->prev;
  Ref<FlxBitmapDataPoolNode> next = node->next;
  if (next) next->prev = prev;
  if (prev) prev->next = next;
  if (_head.get() == node) _head = next;
  if (_tail == node) _tail = prev;
  node->prev = nullptr;
  node->next = nullptr;
  _length--;
}

void FlxBitmapDataPool::evictTail() {
  Ref<FlxBitmapDataPoolNode> node(_tail);
  if (node->bmd) node->bmd->dispose();
  unlink(node.get());
}

Ref<BitmapData> FlxBitmapDataPool::get(int32_t w, int32_t h, bool transparent, std::optional<FlxColor> fillColor,
                                       bool exactSize) {
  Ref<BitmapData> result;
  for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
    BitmapData* bmd = node->bmd.get();
    if (!bmd || bmd->get_transparent() != transparent || bmd->get_width() < w || bmd->get_height() < h) continue;
    if (exactSize && (bmd->get_width() != w || bmd->get_height() != h)) continue;
    result = node->bmd;
    // node->next is cleared here, so the walk has to stop; result already holds the bitmap.
    unlink(node);
    break;
  }
  if (result) {
    if (fillColor) {
      if (!_rect) _rect = make<platform::geom::Rectangle>();
      _rect->setTo(0, 0, w, h);
      result->fillRect(_rect.get(), fillColor->bits());
    }
    return result;
  }
  return make<BitmapData>(w, h, transparent, fillColor ? fillColor->bits() : 0xFFFFFFFFu);
}

void FlxBitmapDataPool::put(Ref<BitmapData> bmd) {
  if (!bmd) return;
  if (_maxLength <= 0) {
    // A pool that may keep nothing: the bitmap is not wanted, and there is
    // no oldest node to make room.
    bmd->dispose();
    return;
  }
  // One eviction is enough, since set_maxLength trims the list whenever the limit drops.
  if (_length >= _maxLength && _tail) evictTail();
  auto node = make<FlxBitmapDataPoolNode>(std::move(bmd), nullptr, _head);
  if (_head)
    _head->prev = node.get();
  else
    _tail = node.get();
  _head = node;
  _length++;
}

void FlxBitmapDataPool::clear() {
  for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get())
    if (node->bmd) node->bmd->dispose();
  // Unlinked from the tail up, so dropping the list never recurses down it.
  while (_tail) unlink(_tail);
  _length = 0;
  _head = nullptr;
  _tail = nullptr;
}

// With 5 bitmaps pooled and a value of 2, three are evicted. A negative value empties the list,
// and the _tail check then ends the loop.
int32_t FlxBitmapDataPool::set_maxLength(int32_t value) {
  if (value != _maxLength) {
    while (_tail && _length > value) evictTail();
  }
  _maxLength = value;
  return value;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxBitmapDataPool, "flixel.util.FlxBitmapDataPool") {
  c.staticProperty("maxLength", &FlxBitmapDataPool::get_maxLength, &FlxBitmapDataPool::set_maxLength);
  c.staticProperty("length", &FlxBitmapDataPool::get_length);
  // Defaults for the last three parameters, the same as in the header.
  c.staticMethod("get", &FlxBitmapDataPool::get,
                 {platform::rt::Value(true), platform::rt::Value(), platform::rt::Value(false)});
  c.staticMethod("put", &FlxBitmapDataPool::put);
  c.staticMethod("clear", &FlxBitmapDataPool::clear);
  c.staticField("_head", &FlxBitmapDataPool::_head);
  c.staticField("_rect", &FlxBitmapDataPool::_rect);
}

// Makes the fill rectangle at start-up; get makes it itself if it is still null.
RT_STATIC_INIT(FlxBitmapDataPool, 0) {
  flixel::util::FlxBitmapDataPool::_rect = platform::rt::make<platform::geom::Rectangle>();
}

/*
 * Picks random filled slots for groups and registers the basic group and iterator classes.
 */
#include "engine/core/FlxTypedGroup.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGroup.h"
#include "engine/math/FlxRandom.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::group {

namespace detail {

int32_t randomSlot(const std::function<bool(int32_t)>& isMember, int32_t size, int32_t start, int32_t end) {
  if (size <= 0) return -1;
  start = std::clamp(start, 0, size - 1);
  // Brings an end equal to length, getRandom's default, back to the last slot.
  end = std::clamp(end, 0, size - 1);
  if (end < start) std::swap(start, end);
  int32_t count = 0;
  for (int32_t i = start; i <= end; ++i)
    if (isMember(i)) count++;
  if (count == 0) return -1;
  flixel::math::FlxRandom& random = *flixel::FlxG::random;
  // Without holes this is the uniform weighted pick over the whole range.
  if (count == end - start + 1) return start + random.weightedPick(std::vector<double>(count, 1.0));
  int32_t pick = random.int_(0, count - 1);
  // Only filled slots use up the pick: with slots A, empty, B and pick 1, A lowers it to 0 and
  // index 2 is returned.
  for (int32_t i = start; i <= end; ++i)
    if (isMember(i) && pick-- == 0) return i;
  return -1;
}

}  // namespace detail

}  // namespace flixel::group

RT_STATIC_INIT(FlxTypedGroup, 0) {
  platform::rt::registerClass<flixel::group::FlxGroup>();
  platform::rt::registerClass<flixel::group::FlxTypedGroupIterator<flixel::FlxBasic>>();
}

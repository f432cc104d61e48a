/*
 * Gives the filter base class a copy operation that returns a new plain filter, and registers
 * construction and cloning for reflection.
 */
#include "platform/display/BitmapFilter.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

platform::rt::Ref<BitmapFilter> BitmapFilter::clone() const { return platform::rt::make<BitmapFilter>(); }

}  // namespace platform::display

RT_REFLECT(platform::display::BitmapFilter, "openfl.filters.BitmapFilter") {
  c.constructor<>();
  c.method("clone", &BitmapFilter::clone);
}

/*
 * Counts the frames of the last second in a ring of timestamps and shows the smoothed rate as
 * text. Each "enterFrame" event reaches frameAt, which pushes the new time before dropping old
 * ones.
 */
#include "platform/display/FPS.h"


#include "platform/app/Lib.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/text/TextFieldAutoSize.h"

namespace platform::display {

FPS::FPS(double x, double y, uint32_t color) {
  set_x(x);
  set_y(y);
  set_selectable(false);
  set_autoSize(platform::text::TextFieldAutoSize::LEFT);
  set_defaultTextFormat(platform::rt::make<platform::text::TextFormat>("_sans", 12.0, color));
  set_text("FPS: ");
  // The ring must not be empty: push takes positions modulo its size and grows it by doubling.
  _times.resize(64);
  _listener = platform::rt::Callable::bind(this, &FPS::onEnterFrame);
  addEventListener(Event::ENTER_FRAME, _listener);
}

FPS::~FPS() = default;

void FPS::onEnterFrame(platform::rt::Ref<Event>) { frameAt(platform::app::Lib::getTimer()); }

void FPS::push(int32_t now) {
  if (_count == _times.size()) {
    // Grows only past the highest rate seen so far: a steady rate allocates nothing.
    std::vector<int32_t> grown(_times.size() * 2);
    // Unrolled oldest first, because positions taken modulo the old size would not hold for the
    // doubled one.
    for (size_t i = 0; i < _count; ++i) grown[i] = _times[(_first + i) % _times.size()];
    _times.swap(grown);
    _first = 0;
  }
  _times[(_first + _count) % _times.size()] = now;
  ++_count;
}

void FPS::dropBefore(int32_t cutoff) {
  // The comparison is strict: at time 5000 a frame at 4000 still counts and one at 3999 does not.
  while (_count > 0 && _times[_first] < cutoff) {
    _first = (_first + 1) % _times.size();
    --_count;
  }
}

void FPS::frameAt(int32_t now) {
  push(now);
  dropBefore(now - 1000);
  const auto currentCount = static_cast<int32_t>(_count);
  // A count of 60 followed by 58 gives (58 + 60) / 2 = 59.
  _currentFPS = platform::rt::roundToInt((currentCount + _cacheCount) / 2.0);
  if (currentCount != _cacheCount) set_text("FPS: " + std::to_string(_currentFPS));
  _cacheCount = currentCount;
}

}  // namespace platform::display

RT_REFLECT(platform::display::FPS, "openfl.display.FPS") {
  using platform::rt::Value;
  c.constructor<double, double, uint32_t>({Value(10.0), Value(10.0), Value(0)});
  c.property("currentFPS", &FPS::get_currentFPS);
}

#pragma once
// How far a load has come: bytes loaded of the total (0 when unknown).

#include <string>

#include "platform/display/Event.h"

namespace platform::display {

class ProgressEvent : public Event {
  RT_DECLARE_CLASS(ProgressEvent, Event)
 public:
  static constexpr const char* PROGRESS = "progress";

  explicit ProgressEvent(std::string type = PROGRESS, bool bubbles = false, bool cancelable = false,
                         double bytesLoaded = 0, double bytesTotal = 0)
      : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

  platform::rt::Ref<Event> clone() const override;

  double bytesLoaded;
  double bytesTotal;
};

}  // namespace platform::display

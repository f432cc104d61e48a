#pragma once
// Replay control: the frame loop holds while paused, one frame at a time on
// request. Nothing in the game pauses it.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class VCRFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(VCRFrontEnd, platform::rt::Object)
 public:
  VCRFrontEnd() = default;

  // While paused the system cursor shows, unless the mouse uses it anyway.
  void pause();
  void resume();

  bool paused = false;
  bool stepRequested = false;
};

}  // namespace flixel::system::frontEnds

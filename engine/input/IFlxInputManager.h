#pragma once
// What the input registry drives in every input manager.

#include "engine/util/IFlxDestroyable.h"

namespace flixel::input {

class IFlxInputManager : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(IFlxInputManager, flixel::util::IFlxDestroyable)
 public:
  // On state switches (when the registry resets on switch) and on game resets.
  virtual void reset() = 0;
  // Once per step, before sound and plug-ins.
  virtual void update() = 0;
  // Window focus changes while auto-pause is on.
  virtual void onFocus() = 0;
  virtual void onFocusLost() = 0;
};

}  // namespace flixel::input

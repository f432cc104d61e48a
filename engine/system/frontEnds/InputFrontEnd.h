#pragma once
// The registry of input managers, in the order they are updated each step.

#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel::system::frontEnds {

class InputFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(InputFrontEnd, platform::rt::Object)
 public:
  using Manager = platform::rt::Ref<flixel::input::IFlxInputManager>;

  InputFrontEnd() = default;

  // Appends unless a manager of the same simple class name is registered;
  // returns the argument either way.
  template <class M>
  platform::rt::Ref<M> add(const platform::rt::Ref<M>& manager) {
    addManager(manager);
    return manager;
  }
  Manager addManager(const Manager& manager);

  // The new manager takes the old one's slot; null when the old one is not
  // registered. The old manager is not destroyed here.
  template <class M>
  platform::rt::Ref<M> replace(const Manager& oldManager, const platform::rt::Ref<M>& newManager) {
    return replaceManager(oldManager, newManager) ? newManager : nullptr;
  }
  Manager replaceManager(const Manager& oldManager, const Manager& newManager);

  void reset();
  void update();
  void onFocus();
  void onFocusLost();
  void onStateSwitch();
  // Destroys every manager; the list keeps its entries.
  void destroy();

  std::vector<Manager> list;
  bool resetOnStateSwitch = true;
};

}  // namespace flixel::system::frontEnds

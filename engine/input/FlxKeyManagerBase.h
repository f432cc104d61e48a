#pragma once
// What every key manager does, whatever its key and list types: it listens
// to the stage's "keyDown"/"keyUp", keeps one input per known key code,
// advances them once per step and answers queries by code and state.
// `FlxKeyManager<TKey, TList>` adds the typed status lists.
//
// Listeners are added when the manager is made, before any screen adds its
// own, so a key listed in `preventDefaultKeys` never reaches the screens'
// listeners; `destroy` removes them again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/FlxInput.h"
#include "engine/input/IFlxInputManager.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Stage;
}

namespace flixel::input {

class FlxBaseKeyList;

class FlxKeyManagerBase : public IFlxInputManager {
  RT_DECLARE_CLASS(FlxKeyManagerBase, IFlxInputManager)
 public:
  using Input = FlxInput<int32_t>;
  using InputRef = platform::rt::Ref<Input>;
  using KeyEvent = platform::rt::Ref<platform::app::KeyboardEvent>;

  static constexpr int32_t ANY = -2;
  static constexpr int32_t NONE = -1;

  FlxKeyManagerBase();

  virtual void onKeyUp(KeyEvent event);
  virtual void onKeyDown(KeyEvent event);
  virtual int32_t resolveKeyCode(const KeyEvent& event) { return event ? event->keyCode : 0; }

  void handlePreventDefaultKeys(int32_t keyCode, const KeyEvent& event);
  void updateKeyStates(int32_t keyCode, bool down);

  bool checkStatus(int32_t keyCode, int32_t state) const;
  bool checkKeyArrayState(const std::vector<int32_t>* keys, int32_t state) const;
  bool checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const {
    return checkKeyArrayState(&keys, state);
  }
  bool anyPressed(const std::vector<int32_t>& keys) const { return checkKeyArrayState(keys, FlxInputState::PRESSED); }
  bool anyJustPressed(const std::vector<int32_t>& keys) const {
    return checkKeyArrayState(keys, FlxInputState::JUST_PRESSED);
  }
  bool anyJustReleased(const std::vector<int32_t>& keys) const {
    return checkKeyArrayState(keys, FlxInputState::JUST_RELEASED);
  }
  int32_t firstPressed() const;
  int32_t firstJustPressed() const;
  int32_t firstJustReleased() const;
  std::vector<InputRef> getIsDown() const;
  InputRef getKey(int32_t keyCode) const;
  bool inKeyArray(const std::vector<int32_t>& keys, const KeyEvent& event);

  void update() override;
  // releaseInput(), not reset(): a held key shows one JUST_RELEASED step.
  void reset() override;
  void onFocus() override {}
  void onFocusLost() override { reset(); }
  void destroy() override;

  // The list answering for a state; null for any other value.
  virtual FlxBaseKeyList* statusList(int32_t state) const = 0;
  // The inputs in key-list order (empty once destroyed).
  const std::vector<InputRef>& keyListArray() const { return _keyListArray; }

  bool enabled = true;
  std::vector<int32_t> preventDefaultKeys;

 protected:
  // Subclasses fill both containers.
  void addKey(int32_t code);
  Input* find(int32_t code) const;

  std::vector<InputRef> _keyListArray;
  std::unordered_map<int32_t, InputRef> _keyListMap;

 private:
  void listen(bool on);
  int32_t firstWith(bool (Input::*test)() const) const;

  platform::rt::WeakRef<platform::display::Stage> _stage;
  platform::rt::Callable _onKeyDown;
  platform::rt::Callable _onKeyUp;
};

}  // namespace flixel::input

#pragma once
// A named, device-independent input query (accept, move) answered from any
// number of bindings. An action is evaluated at most once per engine step:
// every further check in the same step reads the cached answer, so any
// number of queries cost one pass over the bindings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionInput.h"
#include "engine/input/actions/FlxInputType.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"

namespace flixel::input::actions {

class FlxAction : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxAction, flixel::util::IFlxDestroyable)
 public:
  FlxAction(FlxInputType type, std::string name) : _type(type), _name(std::move(name)) {}

  // Evaluates the bindings, last first, once per step; see FlxAction.cpp.
  virtual bool check();
  virtual void update() { check(); }
  // Destroys every binding; the action answers false afterwards.
  void destroy() override;

  FlxAction* addGenericInput(const platform::rt::Ref<FlxActionInput>& input);
  // Destroys the input when asked, even when it was not bound here.
  void remove(const platform::rt::Ref<FlxActionInput>& input, bool destroy = false);
  void removeAll(bool destroy = true);
  bool match(const FlxAction* other) const;
  bool checkExists(const platform::rt::Ref<FlxActionInput>& input) const;
  // No Steam interface is present: the origins pass through unchanged.
  std::optional<std::vector<int32_t>> getSteamOrigins(std::optional<std::vector<int32_t>> origins) const {
    return origins;
  }
  int32_t getFirstSteamOrigin() const { return 0; }

  // "FlxAction(DIGITAL) name:accept"
  virtual std::string toString() const;

  FlxInputType get_type() const { return _type; }
  const std::string& get_name() const { return _name; }

  // The value of the engine's step counter that actions compare with their
  // last evaluation; 0 without a game.
  static int32_t currentStamp();

  int32_t steamHandle = -1;
  bool triggered = false;
  // Null after destroy.
  std::optional<std::vector<platform::rt::Ref<FlxActionInput>>> inputs{std::in_place};
  // Values collected during the latest evaluation; unset reads as 0.
  std::optional<double> _x;
  std::optional<double> _y;
  // Starts below every step number, so the first check always evaluates.
  int32_t _timestamp = -1;
  bool _checked = false;
  bool steamOriginsChanged = false;

 protected:
  // Whether this check evaluated the bindings (false when it read the cache).
  bool _evaluated = false;

 private:
  FlxInputType _type;
  std::string _name;
};

}  // namespace flixel::input::actions

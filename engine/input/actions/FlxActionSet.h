#pragma once
// A named group of actions that are live together (the controls of one
// screen), updated as a unit while active. It writes itself as JSON and is
// built from the manager's JSON form.

#include <string>
#include <vector>

#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace flixel::input::actions {

class FlxActionSet : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxActionSet, flixel::util::IFlxDestroyable)
 public:
  explicit FlxActionSet(std::string name, std::vector<platform::rt::Ref<FlxActionDigital>> digitalActions = {},
                        std::vector<platform::rt::Ref<FlxActionAnalog>> analogActions = {})
      : digitalActions(std::move(digitalActions)), analogActions(std::move(analogActions)), _name(std::move(name)) {}

  // False for an action already held or of neither type.
  bool add(const platform::rt::Ref<FlxAction>& action);
  // Whether it was removed; a removed action is destroyed unless told otherwise.
  bool remove(const platform::rt::Ref<FlxAction>& action, bool destroy = true);
  // Digital actions first, then analog ones; nothing while inactive.
  virtual void update();
  void destroy() override;

  // Tab-indented: "name", "digitalActions", "analogActions", "active".
  std::string toJson() const;
  // From {"name": ..., "digitalActions": [names], "analogActions": [names]};
  // null without a name.
  static platform::rt::Ref<FlxActionSet> fromJson(const platform::rt::Value& data,
                                                  platform::rt::Callable callbackDigital = nullptr,
                                                  platform::rt::Callable callbackAnalog = nullptr);

  void attachSteamController(int32_t handle, bool attach = true);
  void attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType,
                                const std::vector<platform::rt::Ref<FlxActionDigital>>* digital,
                                const std::vector<platform::rt::Ref<FlxActionAnalog>>* analog);

  const std::string& get_name() const { return _name; }

  std::vector<platform::rt::Ref<FlxActionDigital>> digitalActions;
  std::vector<platform::rt::Ref<FlxActionAnalog>> analogActions;
  bool active = true;

 private:
  std::string _name;
};

}  // namespace flixel::input::actions

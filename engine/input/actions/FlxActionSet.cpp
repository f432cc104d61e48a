/*
 * Holds digital and analog actions in two typed lists and picks the list from an action's own type
 * when adding or removing. The set owns its actions: destroying it destroys them. There are two
 * JSON forms: toJson() writes an object for each action, while fromJson() reads lists of plain
 * names. Steam bindings are attached to or detached from the actions one controller handle at a
 * time.
 */
#include "engine/input/actions/FlxActionSet.h"

#include <algorithm>

#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

namespace flixel::input::actions {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The cast gives null when the action is not of the list's class, so a wrong reported type cannot
// put a foreign object in the list. Duplicates are found by identity, not by name.
template <class A>
bool addTo(std::vector<Ref<A>>& list, const Ref<FlxAction>& action) {
  Ref<A> typed = action.template cast<A>();
  if (!typed || std::find(list.begin(), list.end(), typed) != list.end()) return false;
  list.push_back(typed);
  return true;
}

template <class A>
bool removeFrom(std::vector<Ref<A>>& list, const Ref<FlxAction>& action) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<A>& a) { return a.get() == action.get(); });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Null entries are skipped, and the type is written as its number: 0 for digital, 1 for analog.
template <class A>
Ref<Array> actionObjects(const std::vector<Ref<A>>& list) {
  auto out = make<Array>();
  for (auto& action : list) {
    if (!action) continue;
    out->push(Value(Record::of({{"steamHandle", action->steamHandle},
                                {"name", action->get_name()},
                                {"type", static_cast<int32_t>(action->get_type())}})));
  }
  return out;
}

// The names of an optional array of the data; anything but an array gives none.
std::vector<std::string> namesIn(const Record& data, const char* key) {
  std::vector<std::string> names;
  const Value* list = data.find(key);
  if (!list || !list->isArray()) return names;
  auto array = list->asIArray();
  for (int32_t i = 0; i < array->get_length(); ++i) names.push_back(array->read(i).toString());
  return names;
}

}  // namespace

bool FlxActionSet::add(const Ref<FlxAction>& action) {
  if (!action) return false;
  switch (action->get_type()) {
    case FlxInputType::DIGITAL: return addTo(digitalActions, action);
    case FlxInputType::ANALOG: return addTo(analogActions, action);
  }
  // Reached only when the type is neither of the two enumerators.
  return false;
}

bool FlxActionSet::remove(const Ref<FlxAction>& action, bool destroy) {
  if (!action) return false;
  bool removed = action->get_type() == FlxInputType::DIGITAL ? removeFrom(digitalActions, action)
                                                             : removeFrom(analogActions, action);
  // Destroys only what was found in this set, so a failed removal leaves an action held elsewhere
  // intact.
  if (removed && destroy) action->destroy();
  return removed;
}

void FlxActionSet::update() {
  if (!active) return;
  // By index: an action's callback may change the lists.
  for (size_t i = 0; i < digitalActions.size(); ++i) Ref<FlxActionDigital>(digitalActions[i])->update();
  // The temporary Ref keeps an action alive even if its own callback takes it out of the list. The
  // size is read again on each pass, so the index stays in range when the list shrinks.
  for (size_t i = 0; i < analogActions.size(); ++i) Ref<FlxActionAnalog>(analogActions[i])->update();
}

void FlxActionSet::destroy() {
  flixel::util::FlxDestroyUtil::destroyArray(digitalActions);
  flixel::util::FlxDestroyUtil::destroyArray(analogActions);
}

std::string FlxActionSet::toJson() const {
  auto root = Record::of({{"name", _name},
                          {"digitalActions", actionObjects(digitalActions)},
                          {"analogActions", actionObjects(analogActions)},
                          {"active", active}});
  return platform::rt::Json::stringify(Value(root), "\t");
}

// Gives null unless the data is a record with a name that is not null; a missing action list
// counts as empty. For example, a record with the name "menu" and digitalActions ["ok", "back"]
// gives a set with two digital actions sharing callbackDigital and no analog ones.
Ref<FlxActionSet> FlxActionSet::fromJson(const Value& data, platform::rt::Callable callbackDigital,
                                         platform::rt::Callable callbackAnalog) {
  Ref<Record> record = data.isRecord() ? data.asRecord() : nullptr;
  if (!record) return nullptr;
  const Value* name = record->find("name");
  if (!name || name->isNull()) return nullptr;
  std::vector<Ref<FlxActionDigital>> digital;
  for (auto& n : namesIn(*record, "digitalActions")) digital.push_back(make<FlxActionDigital>(n, callbackDigital));
  std::vector<Ref<FlxActionAnalog>> analog;
  for (auto& n : namesIn(*record, "analogActions")) analog.push_back(make<FlxActionAnalog>(n, callbackAnalog));
  return make<FlxActionSet>(name->toString(), std::move(digital), std::move(analog));
}

void FlxActionSet::attachSteamController(int32_t handle, bool attach) {
  attachSteamControllerSub(handle, attach, FlxInputType::DIGITAL, &digitalActions, nullptr);
  attachSteamControllerSub(handle, attach, FlxInputType::ANALOG, nullptr, &analogActions);
}

void FlxActionSet::attachSteamControllerSub(int32_t handle, bool attach, FlxInputType inputType,
                                            const std::vector<Ref<FlxActionDigital>>* digital,
                                            const std::vector<Ref<FlxActionAnalog>>* analog) {
  // One generic walk serves both lists; makeBinding supplies the part that differs by type. A null
  // list is skipped.
  auto walk = [&](const auto* list, auto makeBinding) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      auto action = (*list)[i];
      // A steamHandle of -1 marks an action with no Steam counterpart, so there is nothing to
      // bind.
      if (!action || action->steamHandle == -1) continue;
      Ref<FlxActionInput> found;
      // Only an exact match of deviceID counts, so a binding made for ALL (-1) is not taken for
      // one of handle 0. The match is kept in found and used after the loop, because changing the
      // inputs while iterating over them could invalidate the iteration.
      if (action->inputs)
        for (auto& input : *action->inputs)
          if (input && input->device == FlxInputDevice::STEAM_CONTROLLER && input->deviceID == handle) found = input;
      // Attaching adds a binding only when none was found, and detaching acts only on one that
      // was, so repeating either call is harmless to the bindings.
      if (attach && !found) action->add(makeBinding(action->steamHandle));
      else if (!attach && found) action->remove(found, false);
    }
  };
  using flixel::input::FlxInputState;
  if (inputType == FlxInputType::DIGITAL) {
    // Digital bindings answer only at the moment of the press, while the analog ones below answer
    // for as long as the state is PRESSED, on either axis.
    walk(digital, [&](int32_t steam) { return make<FlxActionInputDigitalSteam>(steam, FlxInputState::JUST_PRESSED, handle); });
  } else {
    walk(analog, [&](int32_t steam) {
      return make<FlxActionInputAnalogSteam>(steam, FlxInputState::PRESSED, FlxActionAxis::EITHER_AXIS, handle);
    });
  }
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxActionSet, "flixel.input.actions.FlxActionSet") {
  using platform::rt::Value;
  c.constructor<std::string, std::vector<Ref<FlxActionDigital>>, std::vector<Ref<FlxActionAnalog>>>(
      {Value(), Value()});
  // Only a getter is given, as the name is private and set by the constructor alone.
  c.property("name", &FlxActionSet::get_name);
  c.field("digitalActions", &FlxActionSet::digitalActions);
  c.field("analogActions", &FlxActionSet::analogActions);
  c.field("active", &FlxActionSet::active);
  c.method("add", &FlxActionSet::add);
  c.method("remove", &FlxActionSet::remove, {Value(true)});
  c.method("update", &FlxActionSet::update);
  c.method("destroy", &FlxActionSet::destroy);
  c.method("toJson", &FlxActionSet::toJson);
  c.method("attachSteamController", &FlxActionSet::attachSteamController, {Value(true)});
  c.staticMethod("fromJson", &FlxActionSet::fromJson, {Value(), Value()});
}

/*
 * Evaluates an action by asking its bindings and keeps the answer for the rest of the engine step.
 * check does the work: it compares step stamps, then updates and tests each binding, dropping the
 * destroyed ones on the way. The analog and digital actions build on it and read _evaluated
 * afterwards to tell a fresh answer from a cached one. The remaining methods edit the binding
 * list, which may be null after destroy.
 */
#include "engine/input/actions/FlxAction.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

using platform::rt::Ref;

int32_t FlxAction::currentStamp() { return FlxG::game ? FlxG::game->get_stepCount() : 0; }

// Keyed on the engine's step counter rather than the frame clock: a press
// seen before the first frame is not lost, and when one frame runs several
// steps, a just-pressed answer belongs to one step only.
bool FlxAction::check() {
  int32_t stamp = currentStamp();
  _evaluated = false;
  // The cached path sets triggered again from _checked, because triggered is a public field that
  // may have been written since.
  if (_timestamp == stamp) {
    triggered = _checked;
    return _checked;
  }
  // Stamped before the bindings run, so a binding that checks this same action again gets the
  // answer so far instead of recursing without end.
  _timestamp = stamp;
  _checked = false;
  // Cleared here so that values from an earlier step do not remain when no binding passes now.
  _x.reset();
  _y.reset();
  _evaluated = true;
  if (inputs) {
    // Walks backwards so that erasing an entry moves only those already visited: removing index 1
    // of three leaves index 0 where it was.
    for (size_t i = inputs->size(); i-- > 0;) {
      if (i >= inputs->size()) continue;  // a binding's own check shortened the list
      // The copied Ref keeps the binding alive even if its own check removes it from the list.
      Ref<FlxActionInput> input = (*inputs)[i];
      if (!input) continue;
      if (input->destroyed) {
        inputs->erase(inputs->begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // No early exit: every live binding advances its own state.
      input->update();
      if (input->check(this)) _checked = true;
    }
  }
  triggered = _checked;
  return _checked;
}

void FlxAction::destroy() {
  if (inputs) flixel::util::FlxDestroyUtil::destroyArray(*inputs);
  inputs.reset();
}

// Makes a new list when destroy has dropped the old one. A binding already present is not added
// again, since it would then be updated twice per evaluation.
FlxAction* FlxAction::addGenericInput(const Ref<FlxActionInput>& input) {
  if (!inputs) inputs.emplace();
  if (!checkExists(input)) inputs->push_back(input);
  return this;
}

void FlxAction::remove(const Ref<FlxActionInput>& input, bool destroy) {
  if (!input) return;
  if (inputs) {
    auto it = std::find(inputs->begin(), inputs->end(), input);
    if (it != inputs->end()) inputs->erase(it);
  }
  if (destroy) input->destroy();
}

// With destroy false the bindings are only unbound and can serve another action.
void FlxAction::removeAll(bool destroy) {
  if (!inputs) return;
  for (size_t i = inputs->size(); i-- > 0;) {
    // Destroying one binding may remove others, so the index is tested again before use.
    if (i >= inputs->size()) continue;
    Ref<FlxActionInput> input = (*inputs)[i];
    if (input) {
      remove(input, destroy);
    } else {
      inputs->erase(inputs->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Drops whatever was added during the loop. The list stays present but empty, unlike after
  // destroy.
  inputs->clear();
}

// Compares by value, so two separate action objects can match; null does not.
bool FlxAction::match(const FlxAction* other) const {
  return other && _name == other->_name && steamHandle == other->steamHandle;
}

bool FlxAction::checkExists(const Ref<FlxActionInput>& input) const {
  return inputs && std::find(inputs->begin(), inputs->end(), input) != inputs->end();
}

std::string FlxAction::toString() const {
  return "FlxAction(" + std::string(flixel::util::FlxEnumValues<FlxInputType>::nameOf(_type)) + ") name:" + _name;
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxAction, "flixel.input.actions.FlxAction") {
  // Type and name are registered with getters alone, as both are fixed at construction.
  c.property("type", &FlxAction::get_type);
  c.property("name", &FlxAction::get_name);
  c.field("steamHandle", &FlxAction::steamHandle);
  c.field("triggered", &FlxAction::triggered);
  c.field("inputs", &FlxAction::inputs);
  c.field("_x", &FlxAction::_x);
  c.field("_y", &FlxAction::_y);
  c.field("_timestamp", &FlxAction::_timestamp);
  c.field("_checked", &FlxAction::_checked);
  c.field("steamOriginsChanged", &FlxAction::steamOriginsChanged);
  c.method("check", &FlxAction::check);
  c.method("update", &FlxAction::update);
  c.method("destroy", &FlxAction::destroy);
  c.method("addGenericInput", &FlxAction::addGenericInput);
  // The defaults differ on purpose to keep in mind: remove leaves the binding alive, removeAll
  // destroys its bindings.
  c.method("remove", &FlxAction::remove, {platform::rt::Value(false)});
  c.method("removeAll", &FlxAction::removeAll, {platform::rt::Value(true)});
  c.method("match", &FlxAction::match);
  c.method("checkExists", &FlxAction::checkExists);
  c.method("getSteamOrigins", &FlxAction::getSteamOrigins);
  c.method("getFirstSteamOrigin", &FlxAction::getFirstSteamOrigin);
  c.method("toString", &FlxAction::toString);
}

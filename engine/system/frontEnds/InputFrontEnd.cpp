/*
 * Keeps the input managers in one ordered list and passes each step, reset, focus change and
 * teardown to them in that order. Registration is keyed by simple class name, and slots may be
 * empty, so every walk skips nulls.
 */
#include "engine/system/frontEnds/InputFrontEnd.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::system::frontEnds {

InputFrontEnd::Manager InputFrontEnd::addManager(const Manager& manager) {
  if (!manager) return manager;
  // Only the simple name is compared, so two classes of that name in different packages count as
  // the same manager and the second is not listed.
  const std::string& name = manager->get_class().get_simpleName();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->get_class().get_simpleName() == name) return manager;
  list.push_back(manager);
  return manager;
}

InputFrontEnd::Manager InputFrontEnd::replaceManager(const Manager& oldManager, const Manager& newManager) {
  auto it = std::find(list.begin(), list.end(), oldManager);
  // The null test matters because a slot can itself be null: searching for a null oldManager could
  // otherwise match an empty slot and fill it.
  if (!oldManager || it == list.end()) return nullptr;
  *it = newManager;
  return newManager;
}

// The lists are walked by index with the length re-read, and each manager is
// held while it runs, so a manager may register or replace others.
#define DV_EACH_MANAGER(call)                \
  for (size_t i = 0; i < list.size(); ++i) { \
    Manager m = list[i];                     \
    if (m) m->call();                        \
  }

void InputFrontEnd::reset() { DV_EACH_MANAGER(reset) }
void InputFrontEnd::update() { DV_EACH_MANAGER(update) }
void InputFrontEnd::onFocus() { DV_EACH_MANAGER(onFocus) }
void InputFrontEnd::onFocusLost() { DV_EACH_MANAGER(onFocusLost) }
void InputFrontEnd::destroy() { DV_EACH_MANAGER(destroy) }

#undef DV_EACH_MANAGER

// With resetOnStateSwitch off, the managers keep their input state across the switch.
void InputFrontEnd::onStateSwitch() {
  if (resetOnStateSwitch) reset();
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::InputFrontEnd, "flixel.system.frontEnds.InputFrontEnd") {
  c.constructor<>();
  c.field("list", &InputFrontEnd::list);
  c.field("resetOnStateSwitch", &InputFrontEnd::resetOnStateSwitch);
  c.method("add", &InputFrontEnd::addManager);
  c.method("replace", &InputFrontEnd::replaceManager);
  c.method("reset", &InputFrontEnd::reset);
  c.method("update", &InputFrontEnd::update);
  c.method("onFocus", &InputFrontEnd::onFocus);
  c.method("onFocusLost", &InputFrontEnd::onFocusLost);
  c.method("onStateSwitch", &InputFrontEnd::onStateSwitch);
  c.method("destroy", &InputFrontEnd::destroy);
}

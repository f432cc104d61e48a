/*
 * Holds the plug-ins in one list and runs them in list order each frame, with updates and draws
 * filtered by the plug-in's own flags. Lookup and removal work by class, and the private rt_
 * wrappers let reflective callers name that class by a string.
 */
#include "engine/system/frontEnds/PluginFrontEnd.h"

#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

namespace flixel::system::frontEnds {

using platform::rt::make;

// Timers are added first, so they are updated before tweens in each pass. The globals and the list
// refer to the same managers; taking one out of the list stops its updates but leaves the global
// set.
PluginFrontEnd::PluginFrontEnd() {
  flixel::util::FlxTimer::globalManager = add(make<flixel::util::FlxTimerManager>());
  flixel::tweens::FlxTween::globalManager = add(make<flixel::tweens::FlxTweenManager>());
}

PluginFrontEnd::Plugin PluginFrontEnd::addPlugin(const Plugin& plugin) {
  if (!plugin) return plugin;
  // A second plug-in of the same simple class name is returned but not listed, so the return value
  // does not tell whether it was added.
  const std::string& name = plugin->get_class().get_simpleName();
  for (auto& listed : list)
    if (listed && listed->get_class().get_simpleName() == name) return plugin;
  list.push_back(plugin);
  return plugin;
}

PluginFrontEnd::Plugin PluginFrontEnd::get(const platform::rt::ClassInfo& objectClass) const {
  for (auto& plugin : list)
    if (plugin && plugin->get_class().isSubclassOf(objectClass)) return plugin;
  return nullptr;
}

PluginFrontEnd::Plugin PluginFrontEnd::remove(const Plugin& plugin) {
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] == plugin) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  return plugin;
}

bool PluginFrontEnd::removeType(const platform::rt::ClassInfo& objectClass) {
  bool removed = false;
  // Walking backwards means an erase shifts only entries already checked. The i-- > 0 test also
  // ends cleanly at zero with an unsigned index.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] && list[i]->get_class().isSubclassOf(objectClass)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  return removed;
}

void PluginFrontEnd::update(double elapsed) {
  for (size_t i = 0; i < list.size(); ++i) {
    // The local reference keeps the plug-in alive should it remove itself while running, and the
    // index loop tolerates the list growing.
    Plugin plugin = list[i];
    if (plugin && plugin->get_exists() && plugin->get_active()) plugin->update(elapsed);
  }
}

void PluginFrontEnd::draw() {
  for (size_t i = 0; i < list.size(); ++i) {
    Plugin plugin = list[i];
    if (plugin && plugin->get_exists() && plugin->get_visible()) plugin->draw();
  }
}

PluginFrontEnd::Plugin PluginFrontEnd::rt_get(const std::string& className) const {
  // A name that resolves to no class gives null, the same answer as a class with no plug-in
  // listed.
  auto* cls = platform::rt::Reflection::resolveClass(className);
  return cls ? get(*cls) : nullptr;
}

bool PluginFrontEnd::rt_removeType(const std::string& className) {
  auto* cls = platform::rt::Reflection::resolveClass(className);
  return cls && removeType(*cls);
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::PluginFrontEnd, "flixel.system.frontEnds.PluginFrontEnd") {
  c.field("list", &PluginFrontEnd::list);
  c.method("add", &PluginFrontEnd::addPlugin);
  c.method("get", &PluginFrontEnd::rt_get);
  c.method("remove", &PluginFrontEnd::remove);
  c.method("removeType", &PluginFrontEnd::rt_removeType);
  c.method("update", &PluginFrontEnd::update);
  c.method("draw", &PluginFrontEnd::draw);
}

#pragma once
// The plug-ins: engine objects updated and drawn every frame outside any
// state. Creating the front end installs the global timer and tween managers.

#include <vector>

#include "engine/core/FlxBasic.h"
#include "platform/runtime/ClassInfo.h"

namespace flixel::system::frontEnds {

class PluginFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(PluginFrontEnd, platform::rt::Object)
 public:
  using Plugin = platform::rt::Ref<flixel::FlxBasic>;

  PluginFrontEnd();

  // Appends unless a plug-in of the same simple class name is listed; returns the argument.
  template <class P>
  platform::rt::Ref<P> add(const platform::rt::Ref<P>& plugin) {
    addPlugin(plugin);
    return plugin;
  }
  Plugin addPlugin(const Plugin& plugin);
  // The first plug-in of that class or a subclass, else null.
  Plugin get(const platform::rt::ClassInfo& objectClass) const;
  // Removes the last occurrence; returns the argument either way.
  Plugin remove(const Plugin& plugin);
  // Removes every plug-in of that class or a subclass; true when any went.
  bool removeType(const platform::rt::ClassInfo& objectClass);

  void update(double elapsed);
  void draw();

  std::vector<Plugin> list;

 private:
  Plugin rt_get(const std::string& className) const;
  bool rt_removeType(const std::string& className);
};

}  // namespace flixel::system::frontEnds

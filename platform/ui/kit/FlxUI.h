#pragma once
// A tab page of the widget kit: a named group of widgets whose positions are
// relative to it (a tab menu shows the page whose name is the selected
// tab's). Its statics are the kit's dispatch: widgets report their events
// through `event` to the current screen, when it is a kit screen; and
// `forceFocus` locks clicks to one widget (an open drop-down list).

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"
#include "platform/ui/kit/FlxUIGroup.h"

namespace flixel::addons::ui {

class FlxUI : public FlxUIGroup {
  RT_DECLARE_CLASS(FlxUI, FlxUIGroup)
 public:
  // `data` is a layout the kit may read (none is used yet); `owner` is the
  // object that holds the page (its tab menu, usually).
  explicit FlxUI(platform::rt::Value data = platform::rt::Value(),
                 platform::rt::Ref<platform::rt::Object> owner = nullptr);
  void destroy() override;

  platform::rt::Ref<platform::rt::Object> get_owner() const { return _owner.lock(); }

  // Hands the event to the current state's getEvent; a current state that
  // is not a kit screen (or none at all) lets it go. Returns whether a
  // screen got it.
  static bool event(const std::string& name, const platform::rt::Ref<platform::rt::Object>& sender,
                    const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params = nullptr);

  // While on, only `widget` and its members take clicks; off releases the
  // lock whoever holds it. A destroyed widget releases its lock itself.
  static void forceFocus(bool on, const platform::rt::Ref<flixel::FlxBasic>& widget);
  static platform::rt::Ref<flixel::FlxBasic> get_focusLock();

 private:
  platform::rt::Value _data;
  platform::rt::WeakRef<platform::rt::Object> _owner;
};

}  // namespace flixel::addons::ui
